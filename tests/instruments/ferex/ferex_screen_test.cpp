// The Ferex handler on the headless screen: each probe draws only its own profile segment, the
// picture moves on once per cycle of the probes, and each probe has its own bar.
#include <gtest/gtest.h>

#include <string>

#include "core/run/run_state.h"
#include "display/logging_screen/display_scales.h"
#include "tests/app/run/logging_screen_fixture.h"

namespace zel {
namespace {

using namespace platform;

constexpr Color kProbeColour[] = {rgb(0, 0, 255), rgb(0, 255, 0), rgb(255, 0, 0), rgb(255, 0, 255)};

class FerexScreen : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(s.started, std::nullopt);
        s.app().settings.channel_thickness.fill(1);
        ASSERT_TRUE(s.app().data_file.open_for_append(s.root.path() / "LINE.FRX"));
        s.app().run_status = {RunState::Logging, true};
    }

    // Probe p reporting counts x 0.128.
    void frame(int probe, std::uint32_t counts) {
        const std::string bytes{static_cast<char>(0x80 | (probe - 1) << 4 | (counts >> 14 & 0x0F)),
                                static_cast<char>(counts >> 7 & 0x7F), static_cast<char>(counts & 0x7F), 0x03};
        ASSERT_TRUE(s.app().run.instrument.try_push(bytes, s.program.clock.tick()));
        s.app().display.view.logging.post(device_message::FerexFrame);
        s.program.pump();
    }
    int row_of(double reading) {
        return static_cast<int>((s.app().settings.profile_max - reading) * s.app().derived.group1.profile_factor);
    }
    Color at(int x, int y) { return s.pixel(s.app().display.view.profile, {x, y}); }

    test::LoggingScreen s{{240, 320}, ViewMode::Profile, kFerexBuild};
    const int X = s.app().display.layout.sample_x;
};

TEST_F(FerexScreen, EachProbeDrawsItsSegmentAndThePictureMovesOnOncePerCycle) {
    // Readings 1024, 768, 512 and 256 nT for probes 1 to 4, twice.
    const std::uint32_t counts[] = {8000, 6000, 4000, 2000};
    for (int probe = 1; probe <= 4; ++probe) frame(probe, counts[probe - 1]);
    frame(1, counts[0]);
    // Probe 1 opened the second cycle: its segment ends at the sample column...
    EXPECT_EQ(at(X - 2, row_of(1024.0)), kProbeColour[0]);
    EXPECT_EQ(at(X - 1, row_of(1024.0)), kProbeColour[0]);
    for (int probe = 2; probe <= 4; ++probe) frame(probe, counts[probe - 1]);
    // ...and stays there while the other probes draw theirs beside it.
    for (int probe = 1; probe <= 4; ++probe) {
        SCOPED_TRACE(probe);
        const int y = row_of(counts[probe - 1] * 0.128);
        EXPECT_EQ(at(X - 2, y), kProbeColour[probe - 1]);
        EXPECT_EQ(at(X - 1, y), kProbeColour[probe - 1]);
        EXPECT_NE(at(X - 4, y), kProbeColour[probe - 1]) << "moved on more than once";
    }
    frame(1, counts[0]);
    EXPECT_EQ(at(X - 4, row_of(1024.0)), kProbeColour[0]) << "the third cycle moved the picture on";
}

TEST_F(FerexScreen, EachProbeHasItsOwnBar) {
    const Window bars = s.app().display.view.bars;
    const auto colour_share = [&](int probe) {
        const int x = current_bar_slots(s.app()).offsets[static_cast<std::size_t>(probe - 1)] + 1;
        int n = 0;
        for (int y = 0; y < bars.client_rect().height(); ++y) n += s.pixel(bars, {x, y}) == kProbeColour[probe - 1];
        return n;
    };
    frame(2, 8000);
    EXPECT_GT(colour_share(2), 0);
    EXPECT_EQ(colour_share(1), 0) << "probe 1 has not reported";
    frame(1, 8000);
    EXPECT_GT(colour_share(1), 0);
    // A probe's first bar clears the window; a repaint draws every probe read since.
    bars.invalidate();
    bars.update();
    EXPECT_GT(colour_share(1), 0);
    EXPECT_GT(colour_share(2), 0);
    EXPECT_EQ(colour_share(3), 0);
}

}  // namespace
}  // namespace zel
