/*
 * Builds the six-character F3 sentence from a frame and reads its two channels back, so reader and
 * rebuild use one layout.
 */
#include "instruments/f3/f3_decoder.h"

namespace zel {

F3Sentence f3_sentence(const F3Frame& frame, bool marked) {
    F3Sentence sentence{};
    sentence[0] = marked ? kF3MarkedReading : kF3Reading;
    // The kind letter takes index 0, so the frame's start byte lands at 1 and the channel bytes at
    // 2 to 5.
    for (std::size_t i = 0; i < frame.size(); ++i) sentence[i + 1] = static_cast<char>(frame[i]);
    return sentence;
}

std::array<std::int16_t, 2> f3_channels(std::string_view sentence) {
    std::array<std::int16_t, 2> channels{};
    for (std::size_t channel = 0; channel < channels.size(); ++channel) {
        const std::size_t column = 2 + 2 * channel;
        // A sentence too short for a channel leaves that channel, and any after it, at 0.
        if (sentence.size() < column + 2) break;
        const auto low = static_cast<std::uint8_t>(sentence[column]);
        const auto high = static_cast<std::uint8_t>(sentence[column + 1]);
        // Low 0x34 and high 0x12 give 0x1234; low 0xFE and high 0xFF give 0xFFFE, which reads as
        // -2.
        channels[channel] = static_cast<std::int16_t>(static_cast<std::uint16_t>(low | high << 8));
    }
    return channels;
}

}  // namespace zel
