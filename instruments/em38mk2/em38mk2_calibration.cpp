/*
 * Runs the EM38-MK2 calibration one decoded frame at a time. on_frame stamps the frame's tick,
 * measures the time elapsed since the current state began, and dispatches to one handler per
 * CalibrationState. Each handler sums frames, writes factors or moves on through enter(), which
 * restarts the clock at the current frame's tick. Time advances only with frames, so a state
 * changes only when a frame arrives after its window. All state lives in the borrowed
 * CalibrationData, and after end() the state is Idle and frames do nothing.
 */
#include "instruments/em38mk2/em38mk2_calibration.h"

namespace zel {

namespace {

constexpr platform::Tick kOrientationWindow = 2000;  // each orientation's frames are summed this long
constexpr platform::Tick kRotateWindow = 60000;
constexpr platform::Tick kPreparing = 1000;
constexpr platform::Tick kOutcomeShown = 3000;
// An orientation window that sums fewer matching frames than this fails.
constexpr int kFramesNeeded = 30;

constexpr std::string_view kVerticalText = "Vertical Calibration";
constexpr std::string_view kRotateText = "Rotate to Horizontal Mode within 60 seconds";
constexpr std::string_view kRotateTextPortrait = "Rotate to Horizontal Mode within 60 s";
constexpr std::string_view kPreparingText = "Preparing for Horizontal Calibration";
constexpr std::string_view kHorizontalText = "Horizontal Calibration";
constexpr std::string_view kCompletedText = "Calibration Completed - Wait for Beep";
constexpr std::string_view kVerticalFailedText = "Vertical Mode Failed - Wait for Beep";
constexpr std::string_view kHorizontalFailedText = "Horizontal Mode Failed - Wait for Beep";
constexpr std::string_view kNotDetectedText = "Horizontal Mode Not Detected - Wait for Beep";
constexpr std::string_view kNotDetectedTextPortrait = "Hor. Mode Not Detected - Wait for Beep";

// Each signal asks for three beeps of its sound; the sound numbers go to the handler as they
// stand.
constexpr int kBeepsPerSignal = 3;
constexpr unsigned kRotateBeep = 48;
constexpr unsigned kDoneBeep = 16;

// Factor indices as the settings hold them.
constexpr std::size_t kInphaseOneVertical = 0;
constexpr std::size_t kInphaseHalfVertical = 1;
constexpr std::size_t kInphaseOneHorizontal = 2;
constexpr std::size_t kInphaseHalfHorizontal = 3;
constexpr std::size_t kConductivityOne = 4;
constexpr std::size_t kConductivityHalf = 5;

// Only the message and, optionally, the value display are set; every other field keeps its
// default, so there is no beep and no state signal.
CalibrationStep shown(std::string_view message, bool values = false) {
    CalibrationStep step;
    step.message = message;
    step.show_values = values;
    return step;
}

CalibrationStep beeping(CalibrationStep step, unsigned sound) {
    step.beeps = kBeepsPerSignal;
    step.beep_sound = sound;
    return step;
}

// b and d feed the in-phase factors, and a and c feed the conductivity factors, as horizontal()
// divides them.
void add(CalibrationSums& sums, const Em38Mk2Decoded& frame) {
    ++sums.count;
    sums.b += frame.b;
    sums.d += frame.d;
    sums.a += frame.a;
    sums.c += frame.c;
}

}  // namespace

// Both sums are cleared so that a second calibration never mixes in frames of the first; the
// factors are left to the caller.
void Em38Mk2Calibration::start(platform::Tick now) {
    m.vertical = {};
    m.horizontal = {};
    m.state = CalibrationState::Vertical;
    m.step_start = now;
}

CalibrationStep Em38Mk2Calibration::on_frame(const Em38Mk2Decoded& frame, platform::Tick now, Orientation orientation,
                                             Em38Mk2Factors& factors) {
    // The tick is stored before dispatch because enter() uses it as the next state's start.
    m.frame_tick = now;
    const platform::Tick elapsed = now - m.step_start;  // unsigned: right across the tick's wrap
    switch (m.state) {
        case CalibrationState::Idle:
            return {};
        case CalibrationState::Vertical:
            return vertical(frame, elapsed, orientation, factors);
        case CalibrationState::Waiting:
            return waiting(frame, elapsed);
        case CalibrationState::Preparing:
            return preparing(elapsed);
        case CalibrationState::Horizontal:
            return horizontal(frame, elapsed, factors);
        case CalibrationState::Completed:
            return completed(elapsed);
        case CalibrationState::VerticalFailed:
            return failed(kVerticalFailedText, elapsed);
        case CalibrationState::HorizontalFailed:
            return failed(kHorizontalFailedText, elapsed);
        case CalibrationState::NotDetected:
            return failed(orientation == Orientation::Portrait ? kNotDetectedTextPortrait : kNotDetectedText, elapsed);
    }
    return {};
}

CalibrationStep Em38Mk2Calibration::vertical(const Em38Mk2Decoded& frame, platform::Tick elapsed,
                                             Orientation orientation, Em38Mk2Factors& factors) {
    // Every frame in the window is shown with its values, but only frames with the 'V' dipole are
    // summed.
    if (elapsed <= kOrientationWindow) {
        if (frame.dipole == 'V') add(m.vertical, frame);
        return shown(kVerticalText, true);
    }
    // The first frame past 2 s decides. With fewer than 30 'V' frames the phase fails, and this
    // frame is neither summed nor shown.
    if (m.vertical.count < kFramesNeeded) {
        enter(CalibrationState::VerticalFailed);
        return {};
    }
    const auto count = static_cast<float>(m.vertical.count);
    // The factors are averages: a b sum of 60.0 over 30 frames gives 2.0.
    factors[kInphaseOneVertical] = m.vertical.b / count;
    factors[kInphaseHalfVertical] = m.vertical.d / count;
    enter(CalibrationState::Waiting);
    return beeping(shown(orientation == Orientation::Portrait ? kRotateTextPortrait : kRotateText), kRotateBeep);
}

// The rotate prompt stays up until the meter reports its coils horizontal.
CalibrationStep Em38Mk2Calibration::waiting(const Em38Mk2Decoded& frame, platform::Tick elapsed) {
    // The 'H' test comes first, so a horizontal frame still wins when it arrives after the 60 s
    // have passed.
    if (frame.dipole == 'H')
        enter(CalibrationState::Preparing);
    else if (elapsed > kRotateWindow)
        enter(CalibrationState::NotDetected);
    return {};
}

// The operator's hands come off the meter before its frames count.
CalibrationStep Em38Mk2Calibration::preparing(platform::Tick elapsed) {
    // Frames in this second show the text but are not summed; the frame that ends it shows
    // nothing, and the horizontal window starts at its tick.
    if (elapsed <= kPreparing) return shown(kPreparingText);
    enter(CalibrationState::Horizontal);
    return {};
}

CalibrationStep Em38Mk2Calibration::horizontal(const Em38Mk2Decoded& frame, platform::Tick elapsed,
                                               Em38Mk2Factors& factors) {
    // With enough frames the factors are written and the step carries no message; the outcome's
    // beeps come from completed() on later frames.
    if (elapsed > kOrientationWindow) {
        if (m.horizontal.count >= kFramesNeeded) {
            const auto horizontal_count = static_cast<float>(m.horizontal.count);
            const auto vertical_count = static_cast<float>(m.vertical.count);
            factors[kInphaseOneHorizontal] = m.horizontal.b / horizontal_count;
            factors[kInphaseHalfHorizontal] = m.horizontal.d / horizontal_count;
            // Held up on the monopod, the vertical coils read twice what the horizontal ones read of
            // the same ground; V - 2H is what the meter's own offset leaves over, negated.
            factors[kConductivityOne] = m.vertical.a / vertical_count - 2.0f * (m.horizontal.a / horizontal_count);
            factors[kConductivityHalf] = m.vertical.c / vertical_count - 2.0f * (m.horizontal.c / horizontal_count);
            enter(CalibrationState::Completed);
            CalibrationStep step;
            step.completed = true;
            return step;
        }
        // The frame that finds the window short is still summed and shown; the failure shows from the next.
        enter(CalibrationState::HorizontalFailed);
    }
    if (frame.dipole == 'H') add(m.horizontal, frame);
    return shown(kHorizontalText, true);
}

CalibrationStep Em38Mk2Calibration::completed(platform::Tick elapsed) {
    // Each frame inside the 3 s asks for the beeps again. The first frame at or past 3 s ends the
    // calibration with restore_saved false, so the new factors stay.
    if (elapsed >= kOutcomeShown) return end(false);
    return beeping(shown(kCompletedText), kDoneBeep);
}

CalibrationStep Em38Mk2Calibration::failed(std::string_view message, platform::Tick elapsed) {
    // Every failure ends with restore_saved true, so the handler brings back the factors in force
    // before.
    if (elapsed >= kOutcomeShown) return end(true);
    return shown(message);
}

void Em38Mk2Calibration::enter(CalibrationState state) {
    m.state = state;
    // The new state's clock starts at the tick of the frame that caused the change, not at the
    // next frame.
    m.step_start = m.frame_tick;
}

// The end beeps once more and returns to Idle, so frames give empty steps until start() runs
// again.
CalibrationStep Em38Mk2Calibration::end(bool restore_saved) {
    m.state = CalibrationState::Idle;
    CalibrationStep step = beeping({}, kDoneBeep);
    step.restore_saved = restore_saved;
    step.ended = true;
    return step;
}

}  // namespace zel
