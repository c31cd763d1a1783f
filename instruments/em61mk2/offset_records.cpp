/*
 * Reads the fixed-column offsets of "O" records and keeps the offsets in force while a file is
 * read forwards. take walks the channels in turn, wrapping after the last one.
 */
#include "instruments/em61mk2/offset_records.h"

#include <algorithm>

#include "instruments/family/record_number.h"

namespace zel {

namespace {

constexpr std::size_t kCurrentColumn = 1;
constexpr std::size_t kPreviousColumn = 11;
// Nine columns each, starting at column 1 and at column 11.
constexpr std::size_t kOffsetWidth = 9;

}  // namespace

OffsetRecord read_offset_record(std::string_view record) {
    return {record_number<double>(record, kCurrentColumn, kOffsetWidth),
            record_number<double>(record, kPreviousColumn, kOffsetWidth)};
}

OffsetsInForce::OffsetsInForce(std::span<const double> header_offsets, int channels)
    : m_channels(std::clamp(channels, 0, static_cast<int>(kEm61Mk2Channels))) {
    const std::size_t given = std::min(header_offsets.size(), static_cast<std::size_t>(m_channels));
    for (std::size_t i = 0; i < given; ++i) m_offsets[i] = static_cast<float>(header_offsets[i]);
}

void OffsetsInForce::take(std::string_view record) {
    // With no channels there is no channel to take, and the modulo below would divide by zero.
    if (m_channels == 0) return;
    const auto channel = static_cast<std::size_t>(m_next);
    // The channel advances even when the field is unreadable, so the next record still lands on
    // its own channel. With 4 channels, five records go to channels 0, 1, 2, 3, 0.
    m_next = (m_next + 1) % m_channels;
    // A field that does not read as a number leaves the channel as it was.
    if (const std::optional<double> current = read_offset_record(record).current)
        m_offsets[channel] = static_cast<float>(*current);
}

}  // namespace zel
