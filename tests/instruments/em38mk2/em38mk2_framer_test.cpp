// The EM38-MK2's frames found in the port's bytes: only a 0xFF 0xFF with "T" or "t" fifteen bytes
// before it ends a frame, whatever the data bytes hold and wherever the reader came in.
#include "instruments/em38mk2/em38mk2_frame.h"

#include <gtest/gtest.h>

#include <vector>

namespace zel {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// 14 data bytes: the kind, a status, then a count from `first` so each frame is told apart.
Bytes data(std::uint8_t kind, std::uint8_t first) {
    Bytes bytes{kind, 6};
    for (std::uint8_t i = 0; i < 12; ++i) bytes.push_back(static_cast<std::uint8_t>(first + i));
    return bytes;
}

Bytes wire(const Bytes& data) {
    return data + Bytes{0xFF, 0xFF};
}

Bytes junk(std::size_t n) {
    return Bytes(n, 0x00);
}

std::vector<Bytes> frames_of(const Bytes& stream) {
    Em38Mk2Framer framer;
    std::vector<Bytes> frames;
    for (std::uint8_t byte : stream)
        if (const auto frame = framer.feed(byte)) frames.emplace_back(frame->begin(), frame->end());
    return frames;
}

TEST(Em38Mk2Framer, DeliversWholeFramesOnly) {
    const Bytes a = data('T', 0x10);
    const Bytes b = data('t', 0x40);
    const Bytes wire_a = wire(a);
    // Data that holds 0xFF bytes, even a pair of them, is still data.
    const Bytes ff = Bytes{'T', 6, 0xFF, 0xFF, 0x80, 0x00, 0xFF, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x01};
    struct Case {
        const char* name;
        Bytes stream;
        std::vector<Bytes> frames;
    };
    const Case cases[] = {
        {"aligned", wire(a) + wire(b), {a, b}},
        {"from mid-frame", Bytes(wire_a.begin() + 5, wire_a.end()) + wire(b), {b}},
        {"0xFF in the data", wire(ff) + wire(a), {ff, a}},
        {"broken terminator", a + Bytes{0xFF, 0x00} + wire(b), {b}},
        {"single 0xFF", a + Bytes{0xFF} + wire(b), {b}},
        {"not T or t", wire(data('X', 0x10)) + wire(data('2', 0x10)) + wire(b), {b}},
        {"nothing yet", a + Bytes{0xFF}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(frames_of(c.stream), c.frames);
    }
}

// The collection holds 180 bytes; the 181st starts it over before it is looked at.
TEST(Em38Mk2Framer, StartsOverBeyond180Bytes) {
    const Bytes a = data('T', 0x10);
    const Bytes b = data('t', 0x40);
    // A frame whose last byte is the 180th collected still counts.
    EXPECT_EQ(frames_of(junk(164) + wire(a)), std::vector<Bytes>{a});
    // One byte later its end is the 181st: lost, and its tail is too short to be a frame; the next one comes.
    EXPECT_EQ(frames_of(junk(165) + wire(a) + wire(b)), std::vector<Bytes>{b});
    // After a frame the collection starts at 0 again: 16 + 150 + 16 bytes would be too many otherwise.
    EXPECT_EQ(frames_of(wire(a) + junk(150) + wire(b)), (std::vector<Bytes>{a, b}));
}

}  // namespace
}  // namespace zel
