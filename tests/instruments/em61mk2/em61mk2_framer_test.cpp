/*
 * Drives Em61Mk2Framer one byte at a time through feed(), which gathers the events it returns: a
 * Frame with its collected bytes, a Rejected frame whose kind the reader does not take, or an
 * Overrun. Bytes before a frame's kind leave no event, the marker flag turns an accepted kind into
 * its marked form, and after a rejection or an overrun the next frame still arrives whole.
 */
#include "instruments/em61mk2/em61mk2_framer.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace zel {
namespace {

// A frame on the wire: kind, 12 data bytes, 0x7F 0x7F.
std::string wire(char kind, std::string data = std::string(12, '\x01')) {
    // 15 bytes in all, the count a frame needs before a terminator can end it.
    return std::string(1, kind) + data + "\x7F\x7F";
}

std::vector<Em61Mk2Framer::Event> feed(Em61Mk2Framer& framer, const std::string& bytes, bool marker = false) {
    std::vector<Em61Mk2Framer::Event> events;
    for (char c : bytes) {
        if (auto e = framer.feed(static_cast<std::uint8_t>(c), marker)) events.push_back(*e);
    }
    return events;
}

TEST(Em61Mk2Framer, AFrameKeepsEveryByteAndItsFirstTerminator) {
    Em61Mk2Framer framer(Em61Mk2Kinds::Paced);
    const std::string data("\x00\r\n\x7F\x80\xFF\x00\x01\x02\x03\x04\x05", 12);
    const auto events = feed(framer, "noise" + wire('D', data) + wire('T'));
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].outcome, Em61Mk2Framer::Outcome::Frame);
    const std::string got(events[0].frame.begin(), events[0].frame.end());
    // 14 bytes: a single 0x7F, the carriage return and the line feed inside the data do not end
    // it, and only the first of the two terminator bytes is kept.
    EXPECT_EQ(got, "D" + data + "\x7F");
    EXPECT_EQ(events[1].frame[0], 'T');
}

TEST(Em61Mk2Framer, KindsEachReaderTakesAndTheirMarkedForms) {
    struct Case {
        char kind;
        bool paced, free_running;
        char marked;
    };
    for (const Case& c : {Case{'T', true, true, 'M'}, Case{'D', true, true, 'N'}, Case{'E', true, true, 'P'},
                          Case{'F', true, true, 'Q'}, Case{'M', true, true, 'M'}, Case{'Q', true, true, 'Q'},
                          Case{'J', false, true, 'K'}, Case{'j', false, true, 'K'}, Case{'k', false, true, 'k'},
                          Case{'X', false, false, 'X'}}) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(em61mk2_kind_accepted(c.kind, Em61Mk2Kinds::Paced), c.paced);
        EXPECT_EQ(em61mk2_kind_accepted(c.kind, Em61Mk2Kinds::FreeRunning), c.free_running);
        Em61Mk2Framer framer(Em61Mk2Kinds::FreeRunning);
        // With the marker flag set, T, D, E and F become M, N, P and Q, J and j become K, and
        // kinds already marked stay as they are.
        const auto events = feed(framer, wire(c.kind), true);
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].outcome, c.free_running ? Em61Mk2Framer::Outcome::Frame : Em61Mk2Framer::Outcome::Rejected);
        if (c.free_running) {
            EXPECT_EQ(events[0].frame[0], c.marked);
        }
    }
}

// A rejected frame is not delivered and the next one still is; so many bytes without an end
// (more than 180) start the collection over.
TEST(Em61Mk2Framer, RejectedFramesAndOverrunsLoseOnlyThemselves) {
    Em61Mk2Framer framer(Em61Mk2Kinds::Paced);
    auto events = feed(framer, wire('J') + wire('E'));
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].outcome, Em61Mk2Framer::Outcome::Rejected);
    EXPECT_EQ(events[1].outcome, Em61Mk2Framer::Outcome::Frame);
    EXPECT_EQ(events[1].frame[0], 'E');

    // One Overrun event for the whole run, not one per extra byte.
    events = feed(framer, std::string(181, 'x'));  // more than 180
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].outcome, Em61Mk2Framer::Outcome::Overrun);
    events = feed(framer, wire('F'));
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].frame[0], 'F');

    // A terminator in the first bytes is no frame: fewer than 15 bytes collected.
    Em61Mk2Framer fresh(Em61Mk2Kinds::Paced);
    // Too short to be judged, it gives no event at all, not even a rejection.
    EXPECT_TRUE(feed(fresh, "T\x7F\x7F").empty());
}

}  // namespace
}  // namespace zel
