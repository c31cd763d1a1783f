#pragma once

// The EM61 families' offset records and the offsets in force while a file is read forwards: the
// header's to begin with; each block of offset records (a line's start, a nulling) brings its
// channels' current offsets, one record per channel, channel 1 first.

#include <optional>
#include <span>
#include <string_view>

#include "core/run/em61_state.h"

namespace zel {

// "O", the current offset "%9.2f" in columns 1 to 9 and, except in the header, the previous one
// in columns 11 to 19.
//   O     1.25      0.00
struct OffsetRecord {
    std::optional<double> current;
    std::optional<double> previous;
};
OffsetRecord read_offset_record(std::string_view record);

class OffsetsInForce {
public:
    OffsetsInForce(std::span<const double> header_offsets, int channels);

    // One "O" record, for the channel after the one of the record before.
    void take(std::string_view record);
    const Em61Mk2Values& offsets() const { return m_offsets; }

private:
    Em61Mk2Values m_offsets{};
    int m_channels;
    int m_next = 0;  // the channel the next record stands for
};

}  // namespace zel
