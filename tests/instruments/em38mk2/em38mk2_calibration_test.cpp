// The two-orientation calibration driven frame by frame at the meter's own pace: what it shows,
// sounds and computes, and how each way of failing gives the old factors back.
#include "instruments/em38mk2/em38mk2_calibration.h"

#include <gtest/gtest.h>

#include <string>

namespace zel {
namespace {

using platform::Tick;

constexpr Tick kFramePeriod = 47;  // the meter's own rate

Em38Mk2Decoded reading(char dipole, float a, float b, float c, float d) {
    Em38Mk2Decoded r;
    r.dipole = dipole;
    r.horizontal = dipole == 'H';
    r.a = a;
    r.b = b;
    r.c = c;
    r.d = d;
    return r;
}

// Exact in single precision, so that the means come out exact; a frame that must not count
// carries values that would show in any mean.
const Em38Mk2Decoded kVertical = reading('V', 20.0f, 0.5f, 10.0f, 0.125f);
const Em38Mk2Decoded kHorizontal = reading('H', 8.0f, 0.25f, 4.5f, 0.0625f);
const Em38Mk2Decoded kStrayVertical = reading('V', 500.0f, 50.0f, 500.0f, 50.0f);
const Em38Mk2Decoded kStrayHorizontal = reading('H', 900.0f, 90.0f, 900.0f, 90.0f);

std::string text(const CalibrationStep& step) {
    return step.message ? std::string(*step.message) : std::string("(none)");
}

struct Sound {
    int beeps;
    unsigned sound;
    bool operator==(const Sound&) const = default;
};
Sound sound(const CalibrationStep& step) {
    return {step.beeps, step.beep_sound};
}
constexpr Sound kSilent{0, 0};
constexpr Sound kRotateBeeps{3, 48};
constexpr Sound kDoneBeeps{3, 16};

class Em38Mk2CalibrationTest : public ::testing::Test {
protected:
    CalibrationStep at(Tick t, const Em38Mk2Decoded& frame) {
        return calibration.on_frame(frame, t, orientation, factors);
    }

    // Frames every period from `from` (exclusive) while no later than `until`; each step must show `message`.
    Tick frames_until(Tick from, Tick until, const Em38Mk2Decoded& frame, const std::string& message,
                      bool values = false) {
        Tick t = from;
        while (t + kFramePeriod - from <= until - from) {
            t += kFramePeriod;
            const CalibrationStep step = at(t, frame);
            EXPECT_EQ(text(step), message) << "at " << t - from;
            EXPECT_EQ(step.show_values, values);
            EXPECT_FALSE(step.ended || step.completed || step.restore_saved);
        }
        return t;
    }

    // A vertical phase of exactly 30 frames, all at its last counted moment; returns the rotate prompt step.
    CalibrationStep through_vertical(Tick start) {
        calibration.start(start);
        for (int i = 0; i < 30; ++i) at(start + 2000, kVertical);
        return at(start + 2001, kStrayVertical);
    }

    CalibrationData data;
    Em38Mk2Calibration calibration{data};
    Em38Mk2Factors factors{};  // zeroed by the command before it starts the calibration
    Orientation orientation = Orientation::Landscape;
};

class Em38Mk2CalibrationSuccess : public Em38Mk2CalibrationTest, public ::testing::WithParamInterface<Tick> {};

// Right through, at the meter's rate, from an ordinary tick and from one just before the tick wraps.
TEST_P(Em38Mk2CalibrationSuccess, ComputesTheFactorsFromBothOrientations) {
    const Tick t0 = GetParam();
    calibration.start(t0);
    EXPECT_EQ(calibration.state(), CalibrationState::Vertical);

    // 43 frames within 2000 ms, the first at the start; a horizontal one among them is not counted.
    CalibrationStep step = at(t0, kVertical);
    EXPECT_EQ(text(step), "Vertical Calibration");
    EXPECT_TRUE(step.show_values);
    frames_until(t0, t0 + 6 * kFramePeriod, kVertical, "Vertical Calibration", true);
    at(t0 + 7 * kFramePeriod, kStrayHorizontal);
    Tick t = frames_until(t0 + 7 * kFramePeriod, t0 + 2000, kVertical, "Vertical Calibration", true);
    EXPECT_EQ(t - t0, 42 * kFramePeriod);

    step = at(t0 + 43 * kFramePeriod, kStrayVertical);  // past 2000 ms: not counted, ends the phase
    EXPECT_EQ(text(step), "Rotate to Horizontal Mode within 60 seconds");
    EXPECT_FALSE(step.show_values);
    EXPECT_EQ(sound(step), kRotateBeeps);
    EXPECT_EQ(calibration.state(), CalibrationState::Waiting);
    EXPECT_EQ(factors, (Em38Mk2Factors{0.5f, 0.125f, 0.0f, 0.0f, 0.0f, 0.0f}));

    // The prompt stays while the meter stays vertical; the first horizontal frame starts preparing.
    const Tick rotated = t0 + 15000;
    for (Tick w = 3000; w < 15000; w += 1000) EXPECT_EQ(text(at(t0 + w, kStrayVertical)), "(none)");
    EXPECT_EQ(text(at(rotated, kStrayHorizontal)), "(none)");
    EXPECT_EQ(calibration.state(), CalibrationState::Preparing);
    t = frames_until(rotated, rotated + 1000, kStrayHorizontal, "Preparing for Horizontal Calibration");
    EXPECT_EQ(text(at(rotated + 1000, kStrayHorizontal)), "Preparing for Horizontal Calibration");

    // The first frame after 1000 ms starts the horizontal phase without being counted.
    const Tick horizontal = rotated + 1001;
    EXPECT_EQ(text(at(horizontal, kStrayHorizontal)), "(none)");
    EXPECT_EQ(calibration.state(), CalibrationState::Horizontal);
    t = frames_until(horizontal, horizontal + 10 * kFramePeriod, kHorizontal, "Horizontal Calibration", true);
    at(t + 1, kStrayVertical);
    frames_until(t + 1, horizontal + 2000, kHorizontal, "Horizontal Calibration", true);

    step = at(horizontal + 2001, kStrayHorizontal);
    EXPECT_TRUE(step.completed);
    EXPECT_FALSE(step.ended || step.restore_saved);
    EXPECT_EQ(calibration.state(), CalibrationState::Completed);
    // c4 = 20 - 2 x 8, c5 = 10 - 2 x 4.5
    EXPECT_EQ(factors, (Em38Mk2Factors{0.5f, 0.125f, 0.25f, 0.0625f, 4.0f, 1.0f}));

    const Tick completed = horizontal + 2001;
    for (Tick c = 500; c < 3000; c += 500) {
        step = at(completed + c, kVertical);
        EXPECT_EQ(text(step), "Calibration Completed - Wait for Beep");
        EXPECT_EQ(sound(step), kDoneBeeps);
        EXPECT_FALSE(step.ended);
    }
    step = at(completed + 3000, kVertical);
    EXPECT_TRUE(step.ended);
    EXPECT_FALSE(step.restore_saved);
    EXPECT_EQ(sound(step), kDoneBeeps);
    EXPECT_FALSE(calibration.active());

    // Idle: frames ask nothing more, and the factors stay.
    step = at(completed + 4000, kHorizontal);
    EXPECT_FALSE(step.message || step.ended || step.completed || step.beeps);
    EXPECT_EQ(factors, (Em38Mk2Factors{0.5f, 0.125f, 0.25f, 0.0625f, 4.0f, 1.0f}));
}

INSTANTIATE_TEST_SUITE_P(StartTicks, Em38Mk2CalibrationSuccess, ::testing::Values(Tick{1000}, Tick{0xFFFFF000u}));

// 30 frames of the orientation within 2000 ms, the last at 2000 ms exactly, are enough; 29 are not.
TEST_F(Em38Mk2CalibrationTest, NeedsThirtyVerticalFramesWithinTwoSeconds) {
    for (const int frames : {29, 30}) {
        SCOPED_TRACE(frames);
        calibration.start(100);
        for (int i = 0; i < frames; ++i) at(2100, kVertical);
        at(2101, kVertical);
        EXPECT_EQ(calibration.state(), frames == 30 ? CalibrationState::Waiting : CalibrationState::VerticalFailed);
    }
}

// 25 vertical frames in the first 2000 ms: the failure shows for 3 s, then the old factors return.
TEST_F(Em38Mk2CalibrationTest, TooFewVerticalFramesFailAndRestore) {
    calibration.start(0);
    for (Tick t = 0; t < 2000; t += 80) EXPECT_EQ(text(at(t, kVertical)), "Vertical Calibration");
    CalibrationStep step = at(2080, kVertical);
    EXPECT_EQ(calibration.state(), CalibrationState::VerticalFailed);
    EXPECT_EQ(text(step), "(none)");
    EXPECT_EQ(sound(step), kSilent);
    for (const Tick t : {Tick{2080 + 1}, Tick{2080 + 2999}}) {
        step = at(t, kHorizontal);
        EXPECT_EQ(text(step), "Vertical Mode Failed - Wait for Beep");
        EXPECT_FALSE(step.ended);
    }
    step = at(2080 + 3000, kVertical);
    EXPECT_TRUE(step.ended);
    EXPECT_TRUE(step.restore_saved);
    EXPECT_FALSE(step.completed);
    EXPECT_EQ(sound(step), kDoneBeeps);
    EXPECT_EQ(factors, Em38Mk2Factors{});
    EXPECT_FALSE(calibration.active());
}

// The frame that finds the horizontal window short still counts and shows; the failure shows from the next.
TEST_F(Em38Mk2CalibrationTest, TooFewHorizontalFramesFailAndRestore) {
    through_vertical(0);
    at(3000, kHorizontal);
    at(4001, kHorizontal);
    ASSERT_EQ(calibration.state(), CalibrationState::Horizontal);
    for (int i = 0; i < 29; ++i) at(4001 + 2000, kHorizontal);
    CalibrationStep step = at(4001 + 2001, kHorizontal);
    EXPECT_EQ(calibration.state(), CalibrationState::HorizontalFailed);
    EXPECT_EQ(text(step), "Horizontal Calibration");
    EXPECT_TRUE(step.show_values);
    EXPECT_FALSE(step.completed);
    EXPECT_EQ(text(at(4001 + 2001 + 2999, kHorizontal)), "Horizontal Mode Failed - Wait for Beep");
    step = at(4001 + 2001 + 3000, kHorizontal);
    EXPECT_TRUE(step.ended && step.restore_saved);
}

// Without a horizontal frame for more than 60 s the calibration gives up, in the orientation's words.
TEST_F(Em38Mk2CalibrationTest, NoHorizontalFrameWithinAMinute) {
    struct Case {
        Orientation orientation;
        const char* rotate;
        const char* not_detected;
    };
    const Case cases[] = {
        {Orientation::Landscape, "Rotate to Horizontal Mode within 60 seconds",
         "Horizontal Mode Not Detected - Wait for Beep"},
        {Orientation::Portrait, "Rotate to Horizontal Mode within 60 s", "Hor. Mode Not Detected - Wait for Beep"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rotate);
        orientation = c.orientation;
        factors = {};
        EXPECT_EQ(text(through_vertical(0)), c.rotate);
        EXPECT_EQ(factors[0], 0.5f);
        at(2001 + 60000, kVertical);
        EXPECT_EQ(calibration.state(), CalibrationState::Waiting);
        // Only a frame moves it on, however late it comes.
        CalibrationStep step = at(2001 + 90000, kVertical);
        EXPECT_EQ(calibration.state(), CalibrationState::NotDetected);
        EXPECT_EQ(text(step), "(none)");
        step = at(2001 + 90000 + 2999, kHorizontal);
        EXPECT_EQ(text(step), c.not_detected);
        EXPECT_EQ(calibration.state(), CalibrationState::NotDetected);
        step = at(2001 + 90000 + 3000, kHorizontal);
        EXPECT_TRUE(step.ended && step.restore_saved);
        EXPECT_EQ(sound(step), kDoneBeeps);
    }
}

}  // namespace
}  // namespace zel
