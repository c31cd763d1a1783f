/*
 * Checks go_actions and pause_actions, which turn an instrument build, survey mode and EM61-MK2
 * mode into the ordered list of steps that start or pause a run. It also checks
 * auto_decimation_factor, which derives a decimation factor from the reading interval and the
 * instrument's frame period. The cases compare whole lists, so both the count and the order of
 * steps matter.
 */
#include "app/commands/run_mode_actions.h"

#include <gtest/gtest.h>

#include <limits>

namespace zel {
namespace {

using enum RunModeStep;

constexpr BuildConfig kEm61Mk2{.type = InstrumentType::Em61Mk2};
// The F3 build is an EM61-MK2 build with em61_f3 set, and input() gives it em61mk2_type 4 to
// match.
constexpr BuildConfig kF3{.type = InstrumentType::Em61Mk2, .em61_f3 = true};
constexpr BuildConfig kEm31{.type = InstrumentType::Em31};
constexpr BuildConfig kEm38Mk2{.type = InstrumentType::Em38Mk2};

// Every case shares a 0.5 s interval (500 ms) and an F3 decimation of 3, so the expected timer and
// decimation arguments in the table follow from these values.
RunModeInput input(const BuildConfig& build, int survey_mode, Em61Mk2Mode mode = Em61Mk2Mode::Triggered) {
    RunModeInput in;
    in.build = build;
    in.survey_mode = survey_mode;
    in.em61mk2_mode = mode;
    in.reading_interval = 0.5f;
    in.reading_interval_ms = 500;
    in.f3_decimation = 3;
    in.em61mk2_type = build.em61_f3 ? 4 : 0;
    return in;
}

// go and pause hold the full expected step lists, each step being an action with an argument where
// one applies.
struct Case {
    const char* name;
    RunModeInput in;
    RunModeActions go;
    RunModeActions pause;
};

TEST(RunModeActions, GoAndPauseByTypeAndSurveyMode) {
    // For example, grad601 auto starts the run timer at reading_interval_ms, 500, and its pause
    // restarts it at kIdleRunTimerMs. F3 decimates by f3_decimation on go and by 1 on pause. EM31
    // auto gets 5 because 500 / 91 ms is 5.49, rounded. Wheel mode hands over between readers with
    // handshake 'W' on go and 'X' on pause.
    const Case cases[] = {
        {"grad601 auto", input(kGrad601Build, kSurveyModeAuto),
         {{StopRunTimer}, {StartRunTimer, 500}, {SuspendFirstReader}, {PurgeInstrumentPort}, {ResumeFirstReader},
          {RequestTrigger}, {FrameTickNow}, {ClearG823Ready}},
         {{StopRunTimer}, {StartRunTimer, kIdleRunTimerMs}}},
        {"grad601 manual", input(kGrad601Build, kSurveyModeManual),
         {{SuspendFirstReader}, {PurgeInstrumentPort}, {ResumeFirstReader}, {SetBeepPeriod, 1}, {SetDecimation, 1}},
         {{SetDecimation, 1}}},
        {"grad601 wheel", input(kGrad601Build, kSurveyModeWheel),
         {{SetBeepPeriod, 5}, {SetWorkingSurveyMode, kSurveyModeWheel}, {StopRunTimer}, {ResetPacingEvent},
          {SuspendFirstReader}, {Handshake, 'W'}, {ResumeSecondReader}, {SuspendSecondReader},
          {PurgeInstrumentPort}, {ResumeSecondReader}, {SetDecimation, 1}},
         {{SetWorkingSurveyMode, kSurveyModeAuto}, {SuspendSecondReader}, {Handshake, 'X'}, {ResumeFirstReader},
          {StopRunTimer}, {StartRunTimer, kIdleRunTimerMs}, {RequestTrigger}, {FrameTickNow}}},
        {"em61-mk2 triggered auto: no re-sync", input(kEm61Mk2, kSurveyModeAuto),
         {{StopRunTimer}, {StartRunTimer, 500}, {RequestTrigger}, {FrameTickNow}, {ClearG823Ready}},
         {{StopRunTimer}, {StartRunTimer, kIdleRunTimerMs}}},
        {"em61-mk2 free-running auto", input(kEm61Mk2, kSurveyModeAuto, Em61Mk2Mode::FreeRunning),
         {{SetDecimation, 9}, {ClearG823Ready}},  // 500 ms / 55.08 ms a frame
         {{SetDecimation, 1}}},
        {"em61-mk2 free-running wheel pause", input(kEm61Mk2, kSurveyModeWheel, Em61Mk2Mode::FreeRunning),
         {{SetBeepPeriod, 5}, {SetWorkingSurveyMode, kSurveyModeWheel}, {StopRunTimer}, {ResetPacingEvent},
          {SuspendFirstReader}, {Handshake, 'W'}, {ResumeSecondReader}, {SuspendSecondReader},
          {PurgeInstrumentPort}, {ResumeSecondReader}, {SetDecimation, 1}},
         {{SetWorkingSurveyMode, kSurveyModeAuto}, {SuspendSecondReader}, {Handshake, 'X'}, {SetDecimation, 1}}},
        {"minelab f3", input(kF3, kSurveyModeAuto),
         {{AbortInstrumentRead}, {ResetF3Counters}, {SetDecimation, 3}},
         {{AbortInstrumentRead}, {ResetF3Counters}, {SetDecimation, 1}}},
        {"em31 auto", input(kEm31, kSurveyModeAuto), {{DataTickNow}, {SetDecimation, 5}}, {{SetDecimation, 1}}},
        {"em38-mk2 auto", input(kEm38Mk2, kSurveyModeAuto), {{DataTickNow}, {SetDecimation, 11}}, {{SetDecimation, 1}}},
        {"em31 wheel", input(kEm31, kSurveyModeWheel), {{DataTickNow}, {SetBeepPeriod, 5}, {SetDecimation, 1}},
         {{SetWorkingSurveyMode, kSurveyModeAuto}, {SetDecimation, 1}}},
        {"em31 manual", input(kEm31, kSurveyModeManual), {{DataTickNow}, {SetBeepPeriod, 1}, {SetDecimation, 1}},
         {{SetDecimation, 1}}},
    };
    for (const Case& c : cases) {
        // SCOPED_TRACE tags each failure with the case name, since one loop runs every row.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(go_actions(c.in), c.go);
        EXPECT_EQ(pause_actions(c.in), c.pause);
    }
}

TEST(RunModeActions, AutoDecimationNeverFallsBelowOne) {
    // 0.01 s is 10 ms, far less than one 91 ms frame, so the factor is raised to 1.
    EXPECT_EQ(auto_decimation_factor(InstrumentType::Em31, 0.01f), 1);
    EXPECT_EQ(auto_decimation_factor(InstrumentType::Em31, 1.0f), 11);  // 1000 / 91 ms, rounded
    // 200 ms / 91 ms is 2.2, which rounds to 2.
    EXPECT_EQ(auto_decimation_factor(InstrumentType::Em31, 0.2f), 2);
    // An EM38 found sending every 72 ms is decimated at its own period: 1000 / 72 ms, rounded.
    EXPECT_EQ(auto_decimation_factor(InstrumentType::Em38, 1.0f, 72), 14);
    // 1000 ms / 55.08 ms is 18.16, which rounds to 18.
    EXPECT_EQ(auto_decimation_factor(InstrumentType::Em61Mk2, 1.0f), 18);
    EXPECT_EQ(auto_decimation_factor(InstrumentType::Ice31, 5.0f), 1);
    // A Grad601 build has no automatic factor at all.
    EXPECT_EQ(auto_decimation_factor(InstrumentType::Grad601, 1.0f), std::nullopt);
    // Intervals a damaged settings file may hold.
    EXPECT_EQ(auto_decimation_factor(InstrumentType::Em38Mk2, -3.0f), 1);
    EXPECT_EQ(auto_decimation_factor(InstrumentType::Em38Mk2, std::numeric_limits<float>::quiet_NaN()), 1);
    EXPECT_EQ(auto_decimation_factor(InstrumentType::Em38Mk2, 1e30f), 1000000);
}

TEST(RunModeActions, ARunTimerNeverStartsAtZeroMilliseconds) {
    RunModeInput in = input(kGrad601Build, kSurveyModeAuto);
    // With a zero interval, the StartRunTimer step, second in the grad601 auto list, is given 1
    // ms.
    in.reading_interval_ms = 0;
    const RunModeActions go = go_actions(in);
    ASSERT_GE(go.size(), 2u);
    EXPECT_EQ(go[1], (RunModeAction{StartRunTimer, 1}));
}

}  // namespace
}  // namespace zel
