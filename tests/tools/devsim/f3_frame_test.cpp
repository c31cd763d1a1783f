// The simulated MineLab F3: frames the logger's framer reads back as the values sent, data bytes
// of 0x03 and 0x00 among them; its faults; its silence; and the options that set them.
#include "tools/devsim/f3_frame.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "instruments/f3/f3_decoder.h"
#include "instruments/f3/f3_framer.h"
#include "tools/devsim/options.h"

namespace zel::devsim {
namespace {

TEST(SimulatedF3, FramesReadBackAsTheValuesSentWithAwkwardBytesAmongThem) {
    // 8208 is 0x2010 and -256 is 0xFF00; after the 0x03 start byte each channel goes low byte
    // first, so both a NUL and 0xFF appear as data.
    EXPECT_EQ(f3_frame(8208, -256), std::string("\x03\x10\x20\x00\xFF", 5));
    F3Instrument device({}, 1, {});
    std::string stream;
    // Sixty-one frames at 0.05 s steps.
    for (int n = 0; n < 61; ++n) stream += device.next_frame(n * 0.05);
    F3Framer framer;
    std::vector<std::array<std::int16_t, 2>> read;
    for (const char c : stream) {
        // The framer hands a frame back only when the next start byte arrives, so the 61st stays
        // inside it.
        if (auto frame = framer.feed(static_cast<std::uint8_t>(c)))
            read.push_back(f3_channels(as_text(f3_sentence(*frame, false))));
    }
    ASSERT_EQ(read.size(), 60u) << "the last frame awaits the next start";
    int with_start_byte = 0;
    int with_nul = 0;
    for (unsigned long n = 0; n < read.size(); ++n) {
        EXPECT_EQ(read[n], f3_values(n)) << "frame " << n;
        // Frames are five bytes each, so frame n's four data bytes start at 5 * n + 1, past its
        // start byte.
        const std::string data = stream.substr(5 * n + 1, 4);
        with_start_byte += data.find('\x03') != std::string::npos;
        with_nul += data.find('\0') != std::string::npos;
    }
    // At least five frames must carry each awkward byte for the read-back check to cover them.
    EXPECT_GE(with_start_byte, 5);
    EXPECT_GE(with_nul, 5);
}

TEST(SimulatedF3, FaultsAndSilence) {
    Faults faults;
    faults.long_frame = *FaultRule::parse("every=3");
    faults.cut_frame = *FaultRule::parse("every=4");
    // Silence begins after the fifth frame, sent at 0.4 s, and lasts 0.55 s, so the ticks from 0.5
    // to 0.9 s send nothing.
    F3Instrument device({.silent_after = 5, .silent_for = 0.55}, 1, faults);
    // A tick each 0.1 s: the frame's length, "." for none.
    std::string lengths;
    for (int tick = 0; tick < 12; ++tick) {
        const std::string frame = device.next_frame(tick * 0.1);
        lengths += frame.empty() ? '.' : static_cast<char>('0' + frame.size());
    }
    // Faults count frames sent, not ticks: the tick at 1.0 s sends the sixth frame, six bytes
    // long, then the seventh, five; counted as the eleventh and twelfth ticks, both would be five.
    EXPECT_EQ(lengths, "55635.....65") << "too long on every third, cut on every fourth, silent after the fifth";

    const std::vector<std::string_view> args{"f3", "--link",       "/tmp/f", "--cut-frame", "every=2", "--silent-after",
                                             "3",  "--silent-for", "1.5"};
    const ParsedOptions parsed = parse_options(args);
    ASSERT_TRUE(parsed.options) << parsed.error;
    EXPECT_EQ(parsed.options->device, Device::F3);
    // 20 is the F3's rate when --rate is not given.
    EXPECT_DOUBLE_EQ(parsed.options->rate, 20.0);
    EXPECT_EQ(parsed.options->faults.cut_frame.every, 2u);
    EXPECT_EQ(parsed.options->f3.silent_after, 3u);
    EXPECT_DOUBLE_EQ(parsed.options->f3.silent_for, 1.5);
    const std::vector<std::string_view> not_an_f3{"em61mk2", "--link", "/tmp/e", "--long-frame", "every=2"};
    // --long-frame is an F3 fault, so another device refuses it.
    EXPECT_FALSE(parse_options(not_an_f3).options);
}

}  // namespace
}  // namespace zel::devsim
