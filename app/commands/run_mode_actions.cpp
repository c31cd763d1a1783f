/*
 * Builds the ordered step lists for "&Go" and "Pause" without touching the instrument or the
 * ports; the logging window carries them out. go_actions and pause_actions check for a MineLab F3
 * first, then choose between the below_zero lists and the EM-family lists. The below_zero lists
 * branch further on the stored survey mode and on whether an EM61-MK2 runs free. Small helpers
 * append fixed step sequences, and auto_decimation_factor turns the reading interval and the
 * meter's period into a factor.
 */
#include "app/commands/run_mode_actions.h"

#include <algorithm>

#include "core/catalogue/catalogue.h"
#include "core/run/decimation.h"

namespace zel {

namespace {

using enum RunModeStep;

// When this is true, the go and pause lists set a decimation factor instead of restarting the run
// timer.
bool em61mk2_free_running(const RunModeInput& in) {
    return in.build.type == InstrumentType::Em61Mk2 && in.em61mk2_mode == Em61Mk2Mode::FreeRunning;
}

void append(RunModeActions& to, std::initializer_list<RunModeAction> steps) { to.insert(to.end(), steps); }

// The stop comes before the start, so a timer that is already running is replaced and the new
// interval takes effect.
void restart_timer(RunModeActions& a, int interval_ms) { append(a, {{StopRunTimer}, {StartRunTimer, interval_ms}}); }

// The instrument port is purged only while the first reader is suspended. The reader therefore
// resumes on empty transmit and receive queues.
void resync_first_reader(RunModeActions& a) {
    append(a, {{SuspendFirstReader}, {PurgeInstrumentPort}, {ResumeFirstReader}});
}

// Readings are triggered again from the next run-timer tick on.
void trigger_now(RunModeActions& a) { append(a, {{RequestTrigger}, {FrameTickNow}}); }

// In Wheel mode the 'W' handshake takes over the pacing, with a beep every 5 readings. In Manual
// mode the first reader is resynced and beeps on every reading. Both return early. Auto falls
// through to pacing by the run timer, or by decimation for a free-running EM61-MK2.
RunModeActions go_below_zero(const RunModeInput& in) {
    RunModeActions a;
    switch (in.survey_mode) {
    case kSurveyModeWheel:
        append(a, {{SetBeepPeriod, 5}, {SetWorkingSurveyMode, kSurveyModeWheel}, {StopRunTimer}, {ResetPacingEvent},
                   {SuspendFirstReader}, {Handshake, 'W'}, {ResumeSecondReader}, {SuspendSecondReader},
                   {PurgeInstrumentPort}, {ResumeSecondReader}, {SetDecimation, 1}});
        return a;
    case kSurveyModeManual:
        resync_first_reader(a);
        append(a, {{SetBeepPeriod, 1}, {SetDecimation, 1}});
        return a;
    default:
        break;
    }
    // A settings file may hold an interval of 0 or less; a 0 ms timer would starve the screen.
    const int interval_ms = std::max(1, in.reading_interval_ms);
    if (in.build.type != InstrumentType::Em61Mk2) {
        restart_timer(a, interval_ms);
        resync_first_reader(a);
        trigger_now(a);
    } else if (!em61mk2_free_running(in)) {
        restart_timer(a, interval_ms);
        trigger_now(a);
    } else {
        // The factor comes from the period the meter was found to send at. It falls back to 1 when
        // the type has no known period.
        a.push_back(
            {SetDecimation, auto_decimation_factor(in.build.type, in.reading_interval, in.em_period_ms).value_or(1)});
    }
    // Only the Auto paths reach this step; Wheel and Manual returned above.
    a.push_back({ClearG823Ready});
    return a;
}

// Wheel sets the working mode back to Auto with the 'X' handshake. A free-running EM61-MK2 then
// only resets its decimation, while the others resume the first reader and go back to the 70 ms
// idle timer with a trigger. Auto does the same without the handshake.
RunModeActions pause_below_zero(const RunModeInput& in) {
    RunModeActions a;
    switch (in.survey_mode) {
    case kSurveyModeWheel:
        append(a, {{SetWorkingSurveyMode, kSurveyModeAuto}, {SuspendSecondReader}, {Handshake, 'X'}});
        if (em61mk2_free_running(in)) {
            a.push_back({SetDecimation, 1});
        } else {
            a.push_back({ResumeFirstReader});
            restart_timer(a, kIdleRunTimerMs);
            trigger_now(a);
        }
        return a;
    case kSurveyModeManual: a.push_back({SetDecimation, 1}); return a;
    default: break;
    }
    if (em61mk2_free_running(in)) a.push_back({SetDecimation, 1});
    else restart_timer(a, kIdleRunTimerMs);
    return a;
}

RunModeActions go_em_family(const RunModeInput& in) {
    // The data tick is stamped before anything else in every EM-family go list.
    RunModeActions a{{DataTickNow}};
    switch (in.survey_mode) {
    case kSurveyModeWheel: append(a, {{SetBeepPeriod, 5}, {SetDecimation, 1}}); break;
    case kSurveyModeManual: append(a, {{SetBeepPeriod, 1}, {SetDecimation, 1}}); break;
    default:
        a.push_back(
            {SetDecimation, auto_decimation_factor(in.build.type, in.reading_interval, in.em_period_ms).value_or(1)});
        break;
    }
    return a;
}

// Pause always resets decimation to 1. Only Wheel also puts the working mode back to Auto.
RunModeActions pause_em_family(const RunModeInput& in) {
    RunModeActions a;
    if (in.survey_mode == kSurveyModeWheel) a.push_back({SetWorkingSurveyMode, kSurveyModeAuto});
    a.push_back({SetDecimation, 1});
    return a;
}

}  // namespace

std::optional<int> auto_decimation_factor(InstrumentType type, float reading_interval, int em_period_ms) {
    // An Ice31 always gets 1. Any other type gets an empty result when instrument_period_ms knows
    // no period for it.
    if (type == InstrumentType::Ice31) return 1;
    const std::optional<double> period = instrument_period_ms(type, em_period_ms);
    if (!period) return std::nullopt;
    return decimation_factor_for(reading_interval, *period);
}

RunModeActions go_actions(const RunModeInput& in) {
    // This check comes before the type branch, so an F3 configuration never reaches the below_zero
    // or EM-family lists. Go applies the stored F3 decimation; pause sets it to 1.
    if (is_minelab_f3(in.build, in.em61mk2_type)) {
        return {{AbortInstrumentRead}, {ResetF3Counters}, {SetDecimation, in.f3_decimation}};
    }
    return in.build.below_zero() ? go_below_zero(in) : go_em_family(in);
}

RunModeActions pause_actions(const RunModeInput& in) {
    if (is_minelab_f3(in.build, in.em61mk2_type)) return {{AbortInstrumentRead}, {ResetF3Counters}, {SetDecimation, 1}};
    return in.build.below_zero() ? pause_below_zero(in) : pause_em_family(in);
}

}  // namespace zel
