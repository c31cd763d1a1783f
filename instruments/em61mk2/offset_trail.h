#pragma once

// The channel offsets in force while a rebuild reads a line backwards: at the end of the file the
// current ones; each block of offset records met (a nulling, or a line's start) brings back the
// offsets in force before it, for the older readings. A block holds one record per channel,
// channel 1 first, so read backwards the last channel comes first.

#include <array>
#include <string_view>

#include "core/run/em61_state.h"

namespace zel {

class OffsetTrail {
public:
    OffsetTrail(const Em61Mk2Values& current, int channels);

    // One "O" record: its previous offset (columns 11 to 19) for the channel it stands for.
    void take(std::string_view record);
    const Em61Mk2Values& offsets() const { return m_offsets; }

private:
    Em61Mk2Values m_offsets;
    int m_channels;
    int m_next;  // the channel the next record met stands for
};

}  // namespace zel
