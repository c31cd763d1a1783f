#include "instruments/em61mk2/em61mk2_handshake.h"

#include <string>

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace zel
