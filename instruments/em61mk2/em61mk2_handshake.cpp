/*
 * Sends a two-character command and scans the reply bytes for "OK" or "OV", trying up to three
 * times. The scanner keeps one flag between bytes: an "O" arms it, and the next byte either
 * answers or disarms it.
 */
#include "instruments/em61mk2/em61mk2_handshake.h"

namespace zel {

std::optional<Em61Mk2Answer> Em61Mk2AnswerScanner::feed(std::uint8_t byte) {
    if (m_armed && byte == 'K') return Em61Mk2Answer::Ok;
    if (m_armed && byte == 'V') return Em61Mk2Answer::Ov;
    // A second "O" keeps the scanner armed, but any other byte disarms it: "OXK" gives no answer.
    m_armed = byte == 'O';
    return std::nullopt;
}

namespace {

constexpr int kAttempts = 3;
constexpr platform::Tick kBetweenCharactersMs = 40;
constexpr platform::Tick kAnswerWaitMs = 999;
// How long to let pass when no byte was there, so waiting for the answer costs no CPU.
constexpr platform::Tick kLookMs = 5;

}  // namespace

std::optional<Em61Mk2Answer> em61mk2_handshake(platform::SerialPort& port, const platform::Clock& clock, char first,
                                               char second) {
    // Frames already queued are dropped before the first command, so their bytes cannot be read as
    // an answer.
    port.purge();
    const platform::PortSession session = port.session();
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        if (!port.write_byte(static_cast<std::uint8_t>(first))) return std::nullopt;
        clock.wait(kBetweenCharactersMs);
        if (!port.write_byte(static_cast<std::uint8_t>(second))) return std::nullopt;
        // A fresh scanner for each attempt, so an "O" left from the last attempt's wait cannot
        // pair with the new reply.
        Em61Mk2AnswerScanner scanner;
        const platform::Tick start = clock.tick();
        while (clock.tick() - start < kAnswerWaitMs) {
            const std::optional<std::uint8_t> byte = port.read_byte(session);
            if (!byte) {
                // An empty read on a closed port ends the handshake at once instead of waiting out
                // the 999 ms of each attempt.
                if (!port.is_open(session)) return std::nullopt;
                clock.wait(kLookMs);
                continue;
            }
            if (const auto answer = scanner.feed(*byte)) return answer;
        }
    }
    return std::nullopt;
}

}  // namespace zel
