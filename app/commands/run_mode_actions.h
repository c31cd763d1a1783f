#pragma once

// What "&Go" and "Pause" do to the instrument's pacing, by type and survey mode: a list of steps
// that the logging window carries out in order. Deciding is pure; acting is the window's.

#include <optional>
#include <vector>

#include "core/build_config.h"
#include "core/catalogue/run_machinery.h"
#include "core/run/em_family_state.h"

namespace zel {

enum class RunModeStep {
    StopRunTimer,
    StartRunTimer,  // value: interval in ms
    SuspendFirstReader,
    ResumeFirstReader,
    SuspendSecondReader,
    ResumeSecondReader,
    PurgeInstrumentPort,  // transmit and receive queues
    RequestTrigger,       // the next run-timer tick triggers a reading
    FrameTickNow,
    DataTickNow,
    ClearG823Ready,
    SetBeepPeriod,        // value: readings per beep
    SetWorkingSurveyMode, // value: 0 Auto, 1 Wheel
    ResetPacingEvent,
    Handshake,            // value: the command letter; a failure leaves the run
    SetDecimation,        // value: the factor; the counter restarts at 0
    AbortInstrumentRead,  // MineLab F3
    ResetF3Counters,
};

struct RunModeAction {
    RunModeStep step;
    int value = 0;

    bool operator==(const RunModeAction&) const = default;
};

using RunModeActions = std::vector<RunModeAction>;

inline constexpr int kSurveyModeAuto = 0;
inline constexpr int kSurveyModeWheel = 1;
inline constexpr int kSurveyModeManual = 2;
inline constexpr int kIdleRunTimerMs = 70;

struct RunModeInput {
    BuildConfig build;
    int em61mk2_type = 0;
    Em61Mk2Mode em61mk2_mode = Em61Mk2Mode::Triggered;
    int survey_mode = kSurveyModeAuto;  // the stored survey mode: it chooses the steps
    float reading_interval = 1.0f;      // seconds
    int reading_interval_ms = 1000;
    int f3_decimation = 1;
    int em_period_ms = kEmFramePeriodMs;  // what the EM38's start probe found
};

// Only with the instrument enabled.
RunModeActions go_actions(const RunModeInput& in);
RunModeActions pause_actions(const RunModeInput& in);

// The decimation factor that gives the reading interval in the Auto survey mode at the period the
// meter was found to send at; empty for the types that keep theirs.
std::optional<int> auto_decimation_factor(InstrumentType type, float reading_interval,
                                          int em_period_ms = kEmFramePeriodMs);

}  // namespace zel
