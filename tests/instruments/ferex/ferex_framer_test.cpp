// The Ferex framer on good, broken, cut, overlong and start-less frames, and the value conversion.
#include "instruments/ferex/ferex_framer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "instruments/ferex/ferex_frame.h"
#include "instruments/ferex/ferex_reading.h"

namespace zel {
namespace {

using Kind = FerexFramer::Event::Kind;

// One framer event cut down to its kind and a copy of its bytes, so that whole lists of events
// compare with the defaulted == in a single EXPECT_EQ.
struct Framed {
    Kind kind;
    std::string bytes;
    bool operator==(const Framed&) const = default;
};

// Lets gtest print a failing Framed with its bytes in hex, since frames hold 0x00, 0x03 and bytes
// above 0x7F that would not print readably as text.
void PrintTo(const Framed& f, std::ostream* os) {
    *os << (f.kind == Kind::Frame ? "frame" : "malformed") << " [";
    for (unsigned char c : f.bytes) *os << ' ' << std::hex << static_cast<int>(c);
    *os << " ]";
}

// Feeds the bytes one at a time to one new framer and copies each event's bytes as it comes; bytes
// that never complete an event give nothing, so a trailing start byte such as the 0x85 in the
// fourth case leaves no entry.
std::vector<Framed> frame_all(std::string_view bytes) {
    FerexFramer framer;
    std::vector<Framed> out;
    for (char c : bytes) {
        // The cast to uint8_t keeps bytes of 0x80 and above from reaching feed as negative chars.
        if (const auto event = framer.feed(static_cast<std::uint8_t>(c))) {
            const auto view = event->view();
            out.push_back({event->kind, std::string(view.begin(), view.end())});
        }
    }
    return out;
}

Framed frame(std::string bytes) {
    return {Kind::Frame, std::move(bytes)};
}
Framed malformed(std::string bytes) {
    return {Kind::Malformed, std::move(bytes)};
}

TEST(FerexFramer, FramesGoodBytesAndHandsOutWhatIsNoFrameWhole) {
    using namespace std::string_literals;
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<Framed> expected;
    };
    // Taken together the cases expect a frame to be four bytes from a start byte to 0x03 in the
    // fourth place, with 0x03 in the second or third place counting as a value byte. Two or more
    // bytes cut off by a start byte come out malformed. Four bytes without a good start or end
    // also come out malformed. A single leftover byte before a start byte (0x85, 0x03, 0x55 here)
    // is dropped without an event.
    const Case cases[] = {
        {"good frame", "\x85\x12\x34\x03"s, {frame("\x85\x12\x34\x03"s)}},
        {"value bytes of 0x00", "\x90\x00\x00\x03"s, {frame("\x90\x00\x00\x03"s)}},
        {"a value byte of 3 is no end", "\xA5\x03\x01\x03"s, {frame("\xA5\x03\x01\x03"s)}},
        {"end byte early, then a start byte", "\x90\x01\x03\x85"s, {malformed("\x90\x01\x03"s)}},
        {"frame cut short by a start byte",
         "\x90\x01\xB0\x01\x02\x03"s,
         {malformed("\x90\x01"s), frame("\xB0\x01\x02\x03"s)}},
        {"no start byte", "\x05\x12\x34\x03"s, {malformed("\x05\x12\x34\x03"s)}},
        {"too long",
         "\x85\x12\x34\x56\x03\x85\x00\x01\x03"s,
         {malformed("\x85\x12\x34\x56"s), frame("\x85\x00\x01\x03"s)}},
        {"a lone start byte is dropped", "\x85\x86\x01\x02\x03"s, {frame("\x86\x01\x02\x03"s)}},
        {"noise, then the next start byte restarts",
         "\x11\x22\x33\x44\x55\x96\x01\x02\x03"s,
         {malformed("\x11\x22\x33\x44"s), frame("\x96\x01\x02\x03"s)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(frame_all(c.bytes), c.expected);
    }
}

TEST(FerexFrame, ProbeAndReadingOfAFrame) {
    struct Case {
        std::vector<std::uint8_t> frame;
        int probe;
        double reading;
        const char* text;  // the status field's "%11.3f"
    };
    // The probe is bits 4 and 5 of the first byte plus one, e.g. 0xB4 gives 3 + 1 = 4. The counts
    // are the low four bits of the first byte over two seven-bit bytes: 0xB4 0x62 0x2D is 4 x
    // 16384 + 98 x 128 + 45 = 78125, and 78125 x 0.128 = 10000. For 78126, 78126 - 262143 =
    // -184017 counts, giving -23554.176.
    const Case cases[] = {
        // 84276 is above 78125: it counts down from 262143 to -177867.
        {{0x85, 0x12, 0x34, 0x03}, 1, -22766.976, " -22766.976"},
        {{0x90, 0x00, 0x00, 0x03}, 2, 0.0, "      0.000"},
        {{0x80, 0x00, 0x01, 0x03}, 1, 0.128, "      0.128"},
        {{0xB4, 0x62, 0x2D, 0x03}, 4, 10000.0, "  10000.000"},  // 78125, the largest positive value
        {{0xA4, 0x62, 0x2E, 0x03}, 3, -23554.176, " -23554.176"},
        {{0x8F, 0x7F, 0x7F, 0x03}, 1, 0.0, "      0.000"},  // 262143 wraps to 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ferex_probe(c.frame[0]), c.probe);
        // A tolerance, since the readings are products of doubles and need not equal the decimal
        // literals exactly.
        EXPECT_NEAR(ferex_reading(c.frame), c.reading, 1e-9);
        EXPECT_EQ(ferex_reading_text(ferex_reading(c.frame)), c.text);
    }
}

}  // namespace
}  // namespace zel
