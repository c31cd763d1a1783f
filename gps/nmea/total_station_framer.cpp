/*
 * Frames total-station bytes with a small state machine: feed routes each byte to start_block,
 * end_of_line or append. start_block hands out the previous block and resets the buffer to ">".
 * end_of_line turns each line feed into a comma and rescans the joined text until both labels are
 * found. append stops storing at the buffer's size and marks the block Overflowed.
 */
#include "gps/nmea/total_station_framer.h"

#include <cstring>

#include "core/fields/sentence_field.h"

namespace zel {

namespace {

constexpr std::uint8_t kLineFeed = 10;
constexpr std::uint8_t kCarriageReturn = 13;

// The value of "label=" at the start of a line of the joined block text.
std::optional<double> labelled_value(std::string_view block, std::string_view label) {
    // Every occurrence is tried, because an earlier one may sit in the middle of a line; each
    // search resumes one character past the last.
    for (std::size_t at = block.find(label); at != std::string_view::npos; at = block.find(label, at + 1)) {
        // Only a label right after the block's ">" or a line's comma counts, so "137=" is skipped.
        if (at == 0 || (block[at - 1] != ',' && block[at - 1] != '>')) continue;
        std::string_view value = block.substr(at + label.size());
        // The value ends at the next comma, which is the end of its line. If leading_number finds
        // no number, the search goes on to a later occurrence.
        value = value.substr(0, value.find(','));
        // The round trip through float keeps 5000.125 exact but turns 0.1 into 0.100000001490116.
        if (const std::optional<double> number = leading_number(value))
            return static_cast<double>(static_cast<float>(*number));
    }
    return std::nullopt;
}

}  // namespace

std::optional<TotalStationEvent> TotalStationFramer::feed(std::uint8_t byte, platform::Tick now) {
    // Carriage returns are dropped before anything else, so CR LF and bare LF line ends frame
    // alike.
    if (byte == kCarriageReturn) return std::nullopt;
    // The ">" test comes before the None test so that the first ">" can open the first block.
    if (byte == '>') return start_block(now);
    if (m_block == Block::None) return std::nullopt;
    if (byte == kLineFeed) return end_of_line();
    append(static_cast<char>(byte));
    return std::nullopt;
}

std::optional<TotalStationEvent> TotalStationFramer::start_block(platform::Tick now) {
    std::optional<TotalStationEvent> finished;
    if (m_block != Block::None) {
        // The comma added at the block's last line feed is not part of the record.
        const std::size_t length = m_length > 1 && m_buffer[m_length - 1] == ',' ? m_length - 1 : m_length;
        TotalStationBlock block;
        block.length = static_cast<std::uint32_t>(length);
        std::memcpy(block.text.data(), m_buffer.data(), length);
        block.text[length] = '\0';
        block.start_tick = m_block_tick;
        finished = block;
    }
    m_block = Block::Open;
    m_block_tick = now;
    m_labels = Labels::Waiting;
    m_buffer[0] = '>';
    m_length = 1;
    return finished;
}

std::optional<TotalStationEvent> TotalStationFramer::end_of_line() {
    append(',');
    // Once Overflowed, no label is read, and after Both the rest of the block is only collected,
    // so a block yields at most one position.
    if (m_block == Block::Overflowed || m_labels == Labels::Both) return std::nullopt;
    // The whole joined text is rescanned at each line end, so a label already taken would be found
    // again; each search is skipped once its label is held.
    if (m_labels != Labels::NorthingSeen) {
        if (const auto northing = labelled_value(text(), "37=")) {
            m_northing = *northing;
            // Lines "38=3000.5" then "37=5000.125" move the state from EastingSeen to Both on the
            // second line feed.
            m_labels = m_labels == Labels::EastingSeen ? Labels::Both : Labels::NorthingSeen;
        }
    }
    if (m_labels != Labels::EastingSeen && m_labels != Labels::Both) {
        if (const auto easting = labelled_value(text(), "38=")) {
            m_easting = *easting;
            m_labels = m_labels == Labels::NorthingSeen ? Labels::Both : Labels::EastingSeen;
        }
    }
    if (m_labels != Labels::Both) return std::nullopt;
    return GridPosition{m_northing, m_easting};
}

void TotalStationFramer::append(char c) {
    // Once the buffer is full, this byte and every later byte of the block are lost, the line-end
    // commas included, until the next ">" resets the state.
    if (m_length == m_buffer.size()) {
        m_block = Block::Overflowed;
        return;
    }
    m_buffer[m_length++] = c;
}

}  // namespace zel
