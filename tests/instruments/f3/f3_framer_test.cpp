// The F3 framer over byte streams: frames taken, 0x03 and 0x00 among the data, frames too long or
// cut, and noise.
#include "instruments/f3/f3_framer.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "instruments/f3/f3_decoder.h"

namespace zel {
namespace {

using Channels = std::array<std::int16_t, 2>;

std::vector<F3Frame> frames_of(const std::string& bytes) {
    F3Framer framer;
    std::vector<F3Frame> frames;
    for (const char c : bytes) {
        if (auto f = framer.feed(static_cast<std::uint8_t>(c))) frames.push_back(*f);
    }
    return frames;
}

TEST(F3Framer, FramesAndTheirChannels) {
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<Channels> channels;
    };
    const Case cases[] = {
        {"one frame, ended by the next start", std::string("\x03\x10\x20\x30\x40\x03", 6), {{8208, 16432}}},
        {"a 0x03 among the data", std::string("\x03\x03\x11\x00\xFF\x03", 6), {{4355, -256}}},
        {"data of 0x03 only", std::string(6, '\x03'), {{771, 771}}},
        {"NUL bytes and the lowest value", std::string("\x03\x00\x00\x00\x80\x03", 6), {{0, -32768}}},
        {"no end yet", std::string("\x03\x10\x20\x30\x40", 5), {}},
        {"a stream",
         std::string("\x03\x01\x00\x02\x00\x03\xFF\xFF\xFE\xFF\x03\x00\x01\x00\x02\x03", 16),
         {{1, 2}, {-1, -2}, {256, 512}}},
        {"five data bytes drop the frame",
         std::string("\x03\x01\x02\x03\x04\x05\x03\x10\x20\x30\x40\x03", 12),
         {{8208, 16432}}},
        {"noise before the first start", std::string("\xFF\x00\x12\x03\x10\x20\x30\x40\x03", 9), {{8208, 16432}}},
        // The cut frame's start is taken for the next frame's data: both are lost, the third is not.
        {"a cut frame", std::string("\x03\x01\x02\x03\x10\x20\x30\x40\x03\x50\x60\x70\x7F\x03", 14), {{24656, 32624}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<F3Frame> frames = frames_of(c.bytes);
        std::vector<Channels> got;
        for (const F3Frame& f : frames) {
            EXPECT_EQ(f[0], kF3Start);
            got.push_back(f3_channels(as_text(f3_sentence(f, false))));
        }
        EXPECT_EQ(got, c.channels);
    }
}

// The sentence is the frame's five bytes as they came, after the kind.
TEST(F3Framer, TheSentenceKeepsEveryByteAfterItsKind) {
    const std::string wire("\x03\x00\x03\x0A\x0D\x03", 6);
    const std::vector<F3Frame> frames = frames_of(wire);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(std::string(as_text(f3_sentence(frames[0], false))), "T" + wire.substr(0, 5));
    EXPECT_EQ(std::string(as_text(f3_sentence(frames[0], true))), "M" + wire.substr(0, 5));
}

}  // namespace
}  // namespace zel
