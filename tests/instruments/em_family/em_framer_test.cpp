// The EM family's framer: a frame is the last frame-length bytes before a carriage return that
// has at least that many before it; an earlier carriage return is a status byte of 13.
#include "instruments/em_family/em_frame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zel {
namespace {

// Feeds the bytes one at a time and collects each frame the framer returns.
std::vector<std::string> frames(EmFramer& framer, const std::string& bytes) {
    std::vector<std::string> out;
    for (const char c : bytes) {
        if (const auto f = framer.feed(static_cast<std::uint8_t>(c))) out.emplace_back(*f);
    }
    return out;
}

TEST(EmFramer, FramesOfEitherLengthFromTheBytes) {
    struct Case {
        const char* name;
        std::size_t length;
        std::string bytes;
        std::vector<std::string> frames;
    };
    // In "123456\r78901\r" the first CR has only six bytes before it, so it is kept as a byte. The
    // second CR has twelve before it, so the frame includes the earlier CR. After 181 bytes the
    // collection restarts, leaving only 11 before the CR, so no frame.
    const Case cases[] = {
        {"12 characters", kEmFrameLength, "T&  100-12.5\rT&  101-12.6\r", {"T&  100-12.5", "T&  101-12.6"}},
        {"7 characters", kEm38ShortFrameLength, "T'  100\rT' -2.5\r", {"T'  100", "T' -2.5"}},
        {"status byte 13", kEmFrameLength, "T\r  100-12.5\r", {"T\r  100-12.5"}},
        {"leading noise: the last 12 bytes", kEmFrameLength, "#~noise~T&  100-12.5\r", {"T&  100-12.5"}},
        {"a carriage return after too few bytes ends nothing", kEmFrameLength, "T&  100\r", {}},
        {"and is collected as a byte", kEmFrameLength, "123456\r78901\r", {"123456\r78901"}},
        {"the collection is cleared after a frame", kEmFrameLength, "T&  100-12.5\rabcdefghij\r", {"T&  100-12.5"}},
        {"180 bytes are kept", kEmFrameLength, std::string(180, 'x') + "\r", {std::string(12, 'x')}},
        {"beyond 180 the collection restarts", kEmFrameLength, std::string(181, 'x') + "12345678901\r", {}},
        {"and finds the next frame", kEmFrameLength, std::string(400, 'x') + "T&  100-12.5\r", {"T&  100-12.5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh framer per case, so no collected bytes carry over between cases.
        EmFramer framer(c.length);
        EXPECT_EQ(framer.frame_length(), c.length);
        EXPECT_EQ(frames(framer, c.bytes), c.frames);
    }
}

}  // namespace
}  // namespace zel
