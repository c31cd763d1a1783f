#include "instruments/em61mk2/em61mk2_handshake.h"

#include <atomic>
#include <chrono>
#include <future>
#include <thread>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/pseudo_terminal.h"

namespace zel {
namespace {

std::optional<Em61Mk2Answer> scan(const std::string& bytes) {
    Em61Mk2AnswerScanner scanner;
    for (char c : bytes) {
        if (auto answer = scanner.feed(static_cast<std::uint8_t>(c))) return answer;
    }
    return std::nullopt;
}

TEST(Em61Mk2Answer, AnOFollowedByKOrVAnswersAndEverythingElseIsPassedOver) {
    struct Case {
        const char* name;
        std::string bytes;
        std::optional<Em61Mk2Answer> answer;
    };
    const Case cases[] = {
        {"OK", "OK", Em61Mk2Answer::Ok},
        {"OV", "OV", Em61Mk2Answer::Ov},
        {"after a frame's bytes", std::string("T\x01\x7F\x7FOK", 6), Em61Mk2Answer::Ok},
        {"K without O", "KVK", std::nullopt},
        {"O then something else", "OxK", std::nullopt},
        {"O again re-arms", "OOV", Em61Mk2Answer::Ov},
        {"nothing", "", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(scan(c.bytes), c.answer);
    }
}

// A clock that runs five times as fast as real time: the handshake's waits shrink, while the
// instrument's thread still has real time to answer within them.
class FastClock final : public platform::Clock {
public:
    platform::Tick tick() const override { return m_tick.load(); }
    platform::LocalTime local_time() const override { return {}; }
    void wait(platform::Tick ms) const override {
        std::this_thread::sleep_for(std::chrono::milliseconds(ms / 5 + 1));
        m_tick.fetch_add(ms);
    }

private:
    mutable std::atomic<platform::Tick> m_tick{0};
};

// The handshake over a pseudo-terminal: an instrument that answers at the second attempt, one
// that runs freely, and one that never answers.
TEST(Em61Mk2Handshake, ThreeAttemptsOfTheTwoCharactersForAnAnswer) {
    struct Case {
        const char* name;
        int answer_at;  // attempt answered (1-based); 0: none
        const char* answer;
        std::optional<Em61Mk2Answer> expected;
        std::string heard;  // what the instrument received
    };
    const Case cases[] = {
        {"OK at the second attempt", 2, "junkOK", Em61Mk2Answer::Ok, "HXHX"},
        {"OV at once", 1, "OV", Em61Mk2Answer::Ov, "HX"},
        {"no answer", 0, "", std::nullopt, "HXHXHX"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::PseudoTerminal pty;
        ASSERT_TRUE(pty.ok());
        platform::SerialPort port;
        ASSERT_TRUE(port.open(pty.path()));
        platform::SerialConfig config;
        config.read_timeouts = {platform::kTimeoutMax, 0, 0};  // a read returns what is there
        port.configure(config);
        const FastClock clock;
        // The instrument: reads command pairs and answers the chosen one. An unanswered attempt
        // lasts some 400 ms of real time, longer on a loaded machine or under the sanitizers, so
        // the instrument waits for the next pair well beyond that.
        auto instrument = std::async(std::launch::async, [&] {
            std::string heard;
            for (int attempt = 1; attempt <= 3; ++attempt) {
                const std::string pair = pty.receive(2, 5000);
                if (pair.size() < 2) break;
                heard += pair;
                if (attempt == c.answer_at) {
                    pty.send(c.answer);
                    break;
                }
            }
            return heard;
        });
        EXPECT_EQ(em61mk2_handshake(port, clock, 'H', 'X'), c.expected);
        EXPECT_EQ(instrument.get(), c.heard);
    }
}

}  // namespace
}  // namespace zel
