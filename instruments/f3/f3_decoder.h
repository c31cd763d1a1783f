#pragma once

// The F3 sentence the reader hands over and the data file records: "T" (or "M" when marked), the
// frame's 0x03, then channel 1 and channel 2, each a signed 16-bit value, least significant byte
// first. The same six bytes stand at the start of a reading record, so the handler and the
// profile rebuild decode them alike.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "instruments/f3/f3_framer.h"

namespace zel {

inline constexpr std::size_t kF3SentenceSize = 6;
using F3Sentence = std::array<char, kF3SentenceSize>;

inline constexpr char kF3Reading = 'T';
inline constexpr char kF3MarkedReading = 'M';

F3Sentence f3_sentence(const F3Frame& frame, bool marked);

inline std::string_view as_text(const F3Sentence& sentence) {
    return {sentence.data(), sentence.size()};
}

// Channels 1 and 2 of a sentence or record; a channel whose bytes are missing reads 0.
std::array<std::int16_t, 2> f3_channels(std::string_view sentence);

}  // namespace zel
