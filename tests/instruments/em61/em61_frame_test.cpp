#include "instruments/em61/em61_frame.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace zel {
namespace {

// A frame: kind, range code, A and B in five characters each, battery in tenths of a volt.
std::string frame(char kind, int range, const char* a, const char* b, const char* battery = "125") {
    return std::string(1, kind) + static_cast<char>(range) + a + b + battery;
}

TEST(Em61Decoder, RangeCodesSensorsAndOffsets) {
    struct Case {
        const char* name;
        int range;
        int sensor_size;
        char letter;
        float ch1, ch2;  // of A = 100 and B = 40
    };
    const Case cases[] = {
        {"low range", 2, 0, 'L', 75.0f, 30.0f},
        {"range 8: channel 1 times 20", 8, 0, 'L', 1500.0f, 30.0f},
        {"range 12: channel 2 times 20", 12, 0, 'L', 75.0f, 600.0f},
        {"range 4: both times 20", 4, 0, 'L', 1500.0f, 600.0f},
        {"range 21: high, 5 after the 16", 21, 0, 'H', 18.75f, 7.5f},
        {"range 20: high, then 4", 20, 0, 'H', 375.0f, 150.0f},
        {"1 x 1 m: channel 1 times 1.117", 2, 1, 'L', 83.775f, 30.0f},
        {"hand held: B is channel 1", 2, kEm61HandHeld, 'L', 30.0f, 75.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Em61Reading r = decode_em61(frame('T', c.range, "  100", "   40"), c.sensor_size, {});
        EXPECT_EQ(r.range, c.letter);
        EXPECT_FLOAT_EQ(r.channels[0], c.ch1);
        EXPECT_FLOAT_EQ(r.channels[1], c.ch2);
        EXPECT_FALSE(r.marked);
        EXPECT_EQ(r.battery_tenths, 125);
    }
    const Em61Reading offset = decode_em61(frame('M', 2, "-12.5", "  8.0"), 0, {1.0f, -2.0f});
    EXPECT_TRUE(offset.marked);
    EXPECT_FLOAT_EQ(offset.channels[0], -12.5f * 0.75f - 1.0f);
    EXPECT_FLOAT_EQ(offset.channels[1], 8.0f * 0.75f + 2.0f);
    // A stored record keeps the first 12 characters: no battery, the same channels.
    const Em61Reading stored = decode_em61(frame('T', 8, "  100", "   40").substr(0, 12), 0, {});
    EXPECT_FLOAT_EQ(stored.channels[0], 1500.0f);
    EXPECT_EQ(stored.battery_tenths, 0);
    // Text that is no number reads 0.
    EXPECT_FLOAT_EQ(decode_em61(frame('T', 2, "abcde", "   40"), 0, {}).channels[0], 0.0f);
}

std::vector<Em61Framer::Event> feed(Em61Framer& framer, const std::string& bytes) {
    std::vector<Em61Framer::Event> events;
    for (char c : bytes) {
        if (auto e = framer.feed(static_cast<std::uint8_t>(c))) events.push_back(*e);
    }
    return events;
}

TEST(Em61Framer, FramesBeforeACarriageReturnOfTAndMOnly) {
    Em61Framer framer;
    const std::string good = frame('T', 2, "  100", "   40");
    const auto events = feed(framer, "xx" + good + "\r" + frame('X', 2, "  100", "   40") + "\r" + "short\r" +
                                         frame('M', 21, "    1", "    2") + "\r");
    // A dropped frame stays collected, so the short line after it ends a 15-character frame too,
    // of no valid kind; the good frame after them is found all the same.
    using O = Em61Framer::Outcome;
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].outcome, O::Frame);
    EXPECT_EQ(std::string(events[0].frame.begin(), events[0].frame.end()), good);
    EXPECT_EQ(events[1].outcome, O::Rejected);
    EXPECT_EQ(events[2].outcome, O::Rejected);
    EXPECT_EQ(events[3].outcome, O::Frame);
    EXPECT_EQ(events[3].frame[0], 'M');

    const auto overrun = feed(framer, std::string(181, '7'));
    ASSERT_EQ(overrun.size(), 1u);
    EXPECT_EQ(overrun[0].outcome, Em61Framer::Outcome::Overrun);
    ASSERT_EQ(feed(framer, good + "\r").size(), 1u);
}

}  // namespace
}  // namespace zel
