// The simulated Ferex: frames as the probe array sends them, its faults, and its options.
#include "tools/devsim/ferex_frame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/devsim/options.h"

namespace zel::devsim {
namespace {

using namespace std::string_literals;

TEST(DevsimFerex, FramesCarryTheProbeAndTheCountInSevenBitBytes) {
    // 84276 splits into 5, 18 and 52 as four, seven and seven bits; the first byte adds the start
    // bit 0x80 and probe 1's zero from bit 4, then 0x03 ends the frame.
    EXPECT_EQ(ferex_frame(1, 84276), "\x85\x12\x34\x03"s);
    // Probe 2 sets 0x10 in the first byte, and a zero count gives two NUL data bytes.
    EXPECT_EQ(ferex_frame(2, 0), "\x90\x00\x00\x03"s);
    // 262142 sets all 18 data bits but the lowest; probe 4 sets 0x30.
    EXPECT_EQ(ferex_frame(4, 262143 - 1), "\xBF\x7F\x7E\x03"s) << "-1 counted down from 262143";
}

TEST(DevsimFerex, TheSwingHasZeroBytesAndNegativeValues) {
    const FerexSignal signal;
    bool zero_byte = false, negative = false;
    for (unsigned long cycle = 0; cycle < 200; ++cycle) {
        const std::uint32_t counts = ferex_counts(signal, 1, cycle, cycle * 0.2);
        // Counts stay within 18 bits.
        EXPECT_LT(counts, 262144u);
        zero_byte |= ferex_frame(1, counts).find('\0') != std::string::npos;
        // Counts above 78125 are taken as the negative side of the swing.
        negative |= counts > 78125;
    }
    EXPECT_TRUE(zero_byte);
    EXPECT_TRUE(negative);
}

TEST(DevsimFerex, EachFaultSpoilsTheFrameItsOwnWay) {
    const std::string frame = ferex_frame(3, 1000);
    const FaultRule always = *FaultRule::parse("every=1");
    struct Case {
        FerexFaults faults;
        std::string sent;
    };
    // Against a clean probe 3 frame: an early end keeps two bytes and ends; no start clears the
    // first byte's top bit; a long frame adds 0x55 before the end; a cut frame stops after two
    // bytes without an end; no fault leaves it unchanged.
    const Case cases[] = {
        {{.early_end = always}, frame.substr(0, 2) + "\x03"},
        {{.no_start = always}, std::string(1, static_cast<char>(frame[0] & 0x7F)) + frame.substr(1)},
        {{.long_frame = always}, frame.substr(0, 3) + "\x55\x03"},
        {{.cut_frame = always}, frame.substr(0, 2)},
        {{}, frame},
    };
    // A fixed seed keeps the run repeatable.
    std::mt19937 random(1);
    for (const Case& c : cases) EXPECT_EQ(with_ferex_faults(frame, c.faults, 0, random), c.sent);
}

TEST(DevsimFerex, OptionsBelongToTheFerex) {
    const std::vector<std::string_view> good{"ferex",   "--link",         "/tmp/f", "--probes",     "2", "--cut-frame",
                                             "every=3", "--silent-after", "10",     "--silent-for", "2"};
    const ParsedOptions parsed = parse_options(good);
    ASSERT_TRUE(parsed.options) << parsed.error;
    EXPECT_EQ(parsed.options->device, Device::Ferex);
    EXPECT_EQ(parsed.options->ferex.probes, 2);
    EXPECT_EQ(parsed.options->ferex_faults.cut_frame.every, 3u);
    // The Ferex's silence options land in the triggered settings that the EM61 devices also use.
    EXPECT_EQ(parsed.options->triggered.silent_after, 10u);

    // Five probes is too many, --probes belongs only to the Ferex, and --early-end only to its
    // faults.
    for (const std::vector<std::string_view>& bad :
         {std::vector<std::string_view>{"ferex", "--link", "/tmp/f", "--probes", "5"},
          std::vector<std::string_view>{"grad601", "--link", "/tmp/g", "--probes", "2"},
          std::vector<std::string_view>{"nmea", "--link", "/tmp/n", "--early-end", "every=2"}})
        EXPECT_FALSE(parse_options(bad).options) << bad[0] << " " << bad[3];
}

}  // namespace
}  // namespace zel::devsim
