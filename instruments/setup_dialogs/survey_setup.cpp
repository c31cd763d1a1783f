/*
 * Edits the survey settings in a SurveyWork copy while the dialog is open and writes them back
 * only on OK. run_survey_setup puts that copy on its stack and lends it to the dialog. The
 * dialog's init message goes to survey_init, which loads the copy and fills the lists, and its
 * command messages go to survey_command. A change of survey mode refills the EM-mode and dipole
 * lists and swaps the shown station increment for the one kept for the new mode. OK runs accept,
 * which stores rate, modes and geometry and then saves the settings.
 */
#include "instruments/setup_dialogs/survey_setup.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "core/catalogue/catalogue.h"
#include "core/program_state.h"
#include "display/entry_dialogs/dialog_fields.h"
#include "display/entry_dialogs/settings_dialog.h"
#include "instruments/setup_dialogs/reading_timing.h"
#include "instruments/setup_dialogs/setup_templates.h"
#include "platform/ui/controls/controls.h"

namespace zel {

namespace {

using platform::DialogEntry;
using platform::LParam;
using platform::LResult;
using platform::MessageId;
using platform::WParam;
using platform::Window;

// The values double as indexes into kModes and into SurveyWork::increments, so their order must
// match both.
enum SurveyMode { kAuto = 0, kWheel = 1, kManual = 2 };

constexpr const char* kModes[] = {"Auto", "Wheel", "Manual"};
constexpr const char* kEmModesBoth[] = {"Both", "Inphase"};
constexpr const char* kEmModesTwo[] = {"Inphase", "Conductivity"};
constexpr const char* kEmModesAll[] = {"Both", "Inphase", "Conductivity"};
constexpr const char* kDipoles[] = {"Vertical", "Horizontal", "Both"};
constexpr const char* kSequences[] = {"Alternate", "One Way"};
constexpr const char* kDirections[] = {"West", "South", "North", "East"};
constexpr const char* kNotAvailable = "Not Available";
// Upper bound for the samples per reading stored in Manual; larger typed values are clamped to it
// on OK.
constexpr int kMostSamples = 100;

// What the dialog holds while it is open; the settings change only on OK.
struct SurveyWork {
    ProgramState& app;
    // survey_init overwrites this from the settings, or forces Auto for the F3.
    int mode = kAuto;
    int em_mode = 0;  // an index into the EM-mode list as it is filled for `mode`
    // An index into kDipoles; 2 ("Both") exists only in Manual, and change_mode resets it to 0
    // when leaving Manual.
    int dipole = 0;
    std::array<double, 3> increments{};  // by survey mode
};

// The dialog's user data is the SurveyWork lent by run_survey_setup, which lives only while that
// call runs.
SurveyWork& work_of(Window dialog) { return *platform::dialog_data<SurveyWork>(dialog); }

int type_of(const ProgramState& app) { return type_number(app.build.type); }
bool is_f3(const ProgramState& app) { return is_minelab_f3(app.build, app.settings.em61mk2_type); }

// Types 2 and 3 store the EM mode as the index of a list without "Both" in Auto and Wheel.
bool em_index_shifted(int type, int mode) { return (type == 2 || type == 3) && mode != kManual; }

void enable_item(Window dialog, int id, bool enabled) {
    Window item = platform::dialog_item(dialog, id);
    if (item.is_null()) return;
    if (enabled) item.enable();
    else item.disable();
}

// A number the operator cannot mean as 0 or less: the readings, samples and increment fields.
double at_least_one_if_not_positive(double value) { return value > 0.0 ? value : 1.0; }

// The mode label names the instrument whose modes the list holds.
const char* mode_label(const ProgramState& app) {
    switch (app.build.type) {
    case InstrumentType::Em61Mk2: return is_f3(app) ? "F3 Mode" : "EM61-MK2 Mode";
    case InstrumentType::Em38Mk2: return "EM38-MK2 Mode";
    case InstrumentType::Em38: return "EM38 Mode";
    case InstrumentType::G823: return "G823 Mode";
    default: return nullptr;
    }
}

// Auto shows the stored interval in seconds as readings per second, so 0.25 s shows as "4.00".
// Manual shows the stored samples per reading. Wheel, and Manual on types below 0, keep "Not
// Available" in a disabled field.
void show_rate(Window dialog, const SurveyWork& work) {
    const ProgramState& app = work.app;
    std::string text = kNotAvailable;
    bool editable = false;
    platform::set_dialog_text(dialog, survey_id::rate_label, work.mode == kManual ? "Sample/Rdg" : "Readings/s");
    if (work.mode == kAuto) {
        text = printed("%.2f", 1.0 / static_cast<double>(app.settings.reading_interval));
        editable = true;
    } else if (work.mode == kManual && type_of(app) >= 0) {
        text = std::to_string(app.settings.manual_samples);
        editable = true;
    }
    // The F3's rate is its decimation, set in the system setup.
    if (is_f3(app)) {
        text = "See System";
        editable = false;
    }
    platform::set_dialog_text(dialog, survey_id::rate, text);
    enable_item(dialog, survey_id::rate, editable);
}

// Only types 0, 2 and 3 get an EM-mode list filled here; for other types the control is left as
// the template has it.
void fill_em_modes(Window dialog, const ProgramState& app, int mode, int selected) {
    switch (type_of(app)) {
    case 0: fill_list(dialog, survey_id::em_mode, kEmModesBoth, selected); break;
    case 2:
    case 3:
        if (mode == kManual) fill_list(dialog, survey_id::em_mode, kEmModesAll, selected);
        else fill_list(dialog, survey_id::em_mode, kEmModesTwo, selected);
        break;
    default: break;
    }
}

// The types that show a dipole list; survey_init leaves the list unfilled for the others.
bool has_dipole_list(int type) { return type == 0 || type == 1 || type == 3 || type == 5 || type == 7; }

// "Both" only where readings are taken by hand.
void fill_dipoles(Window dialog, int mode, int selected) {
    std::span<const char* const> entries(kDipoles);
    // Auto and Wheel get only the first two entries, Vertical and Horizontal.
    fill_list(dialog, survey_id::dipole, entries.first(mode == kManual ? 3 : 2), selected);
}

void show_increment(Window dialog, double increment) {
    platform::set_dialog_text(dialog, survey_id::station_increment, printed("%.3f", increment));
}

// The increment as the field shows it: single precision, and never 0.
double shown_increment(Window dialog) {
    // Read through float, so a typed 0.1 comes back as the float nearest to it, not exactly 0.1.
    double value = static_cast<double>(float_in(dialog, survey_id::station_increment));
    return value == 0.0 ? 1.0 : value;
}

const char* increment_label(const ProgramState& app, int mode) {
    if (app.screen.portrait()) return mode == kWheel ? "Wheel I." : "Stn Increment";
    return mode == kWheel ? "Wheel Inc." : "Stn Incr.";
}

// Initialisation -------------------------------------------------------------------------------

void show_geometry(Window dialog, const SurveyWork& work) {
    const Settings& s = work.app.settings;
    // Limits typing to kLineNameMaxLength characters before the stored name is shown.
    platform::limit_text(platform::dialog_item(dialog, survey_id::line), static_cast<int>(kLineNameMaxLength));
    platform::set_dialog_text(dialog, survey_id::line, s.line_name);
    platform::set_dialog_text(dialog, survey_id::line_increment, printed("%.2f", s.line_increment));
    fill_list(dialog, survey_id::sequence, kSequences, s.sequence);
    fill_list(dialog, survey_id::direction, kDirections, s.direction);
    platform::set_dialog_text(dialog, survey_id::start_station, printed("%.3f", s.start_station));
    // The increment shown first comes from the derived working state rather than from the per-mode
    // settings array.
    show_increment(dialog, work.app.derived.station_increment);
}

LResult survey_init(Window dialog, MessageId, WParam, LParam) {
    SurveyWork& work = work_of(dialog);
    const ProgramState& app = work.app;
    const Settings& s = app.settings;
    const int type = type_of(app);
    // The F3 always surveys in Auto, and its mode list is disabled below.
    work.mode = is_f3(app) ? kAuto : s.survey_mode;
    // Converts the stored EM mode to an index of the list about to be filled: for type 2 in Auto,
    // stored 2 (Conductivity) becomes 1, its place in the two-entry list.
    work.em_mode = s.em_mode - (em_index_shifted(type, work.mode) ? 1 : 0);
    work.dipole = s.dipole_mode;
    // Each mode's increment is copied, so switching modes can show and keep them separately while
    // the dialog is open.
    work.increments = s.station_increment;

    if (const char* label = mode_label(app)) platform::set_dialog_text(dialog, survey_id::mode_label, label);
    std::span<const char* const> modes(kModes);
    // A G823 lists only Auto; every other instrument lists all three modes.
    fill_list(dialog, survey_id::mode, modes.first(app.build.type == InstrumentType::G823 ? 1 : 3), work.mode);
    enable_item(dialog, survey_id::mode, !is_f3(app));
    show_rate(dialog, work);
    fill_em_modes(dialog, app, work.mode, work.em_mode);
    if (has_dipole_list(type)) fill_dipoles(dialog, work.mode, work.dipole);
    show_geometry(dialog, work);
    return 1;
}

// Commands -------------------------------------------------------------------------------------

void change_mode(Window dialog, int mode) {
    SurveyWork& work = work_of(dialog);
    const int type = type_of(work.app);
    // Reselecting the current mode skips the list and increment swaps but still refreshes the rate
    // and the label below.
    if (mode != work.mode) {
        // For example, Conductivity is 1 in Auto's list and 2 in Manual's, so Auto to Manual turns
        // 1 into 2, and leaving Manual turns 2 back into 1.
        if (type == 2 || type == 3) {
            // Manual's list has "Both" first. Entering Manual moves the index up by one; leaving
            // it, only an index the two-entry list lacks comes back to its last entry, the
            // others keep their number.
            if (mode == kManual) ++work.em_mode;
            else if (work.em_mode == 2) --work.em_mode;
            fill_em_modes(dialog, work.app, mode, work.em_mode);
        }
        if (type != 2 && type != 4) {
            // Leaving Manual with "Both" (2) chosen falls back to 0, Vertical, because the Auto
            // and Wheel lists have only two entries.
            if (mode != kManual && work.dipole == 2) work.dipole = 0;
            fill_dipoles(dialog, mode, work.dipole);
        }
        // Before work.mode changes, the field's increment is kept for the mode being left, so
        // returning to that mode shows what was typed.
        if (work.mode >= 0 && work.mode < 3)
            work.increments[static_cast<std::size_t>(work.mode)] = shown_increment(dialog);
    }
    work.mode = mode;
    show_rate(dialog, work);
    platform::set_dialog_text(dialog, survey_id::increment_label, increment_label(work.app, mode));
    if (mode >= 0 && mode < 3) show_increment(dialog, work.increments[static_cast<std::size_t>(mode)]);
}

// An increment of 0 is shown as 1 once the operator leaves the field, not while typing "0.5".
void settle_increment(Window dialog) {
    if (float_in(dialog, survey_id::station_increment) == 0.0f) show_increment(dialog, 1.0);
}

// The ICE31 reads at most once a second.
void settle_rate(Window dialog) {
    SurveyWork& work = work_of(dialog);
    if (work.app.build.type != InstrumentType::Ice31 || work.mode != kAuto) return;
    // A typed 2 becomes "1.00"; values of 1 or less are left alone.
    if (number_in(dialog, survey_id::rate) > 1.0)
        platform::set_dialog_text(dialog, survey_id::rate, printed("%.2f", 1.0));
}

// OK -------------------------------------------------------------------------------------------

// Readings per second as typed; 0 or less, or no field at all, count as one a second.
float reading_interval_typed(Window dialog) {
    double per_second = has_item(dialog, survey_id::rate) ? number_in(dialog, survey_id::rate) : 1.0;
    // A typed 4 gives 0.25 s, and a typed 0 gives 1 s.
    return static_cast<float>(1.0 / at_least_one_if_not_positive(per_second));
}

void accept_rate(Window dialog, ProgramState& app, int mode) {
    const int type = type_of(app);
    Settings& s = app.settings;
    if (mode == kAuto) {
        s.reading_interval = reading_interval_typed(dialog);
        // Truncated, so 3 readings a second give 0.333333 s and 333 ms.
        app.derived.reading_interval_ms = static_cast<int>(std::trunc(s.reading_interval * 1000.0f));
        if (type >= -1) recompute_reading_timing(app);
    } else if (mode == kManual && type >= 0) {
        // A typed 2.7 stores 2, a typed 150 stores kMostSamples, and 0 or a negative value stores
        // 1.
        double samples = std::trunc(at_least_one_if_not_positive(number_in(dialog, survey_id::rate)));
        s.manual_samples = static_cast<int>(std::clamp(samples, 1.0, static_cast<double>(kMostSamples)));
    }
}

void accept_em_modes(Window dialog, ProgramState& app, const SurveyWork& work, int mode) {
    const int type = type_of(app);
    if (type < 0) return;
    // A template without the EM-mode list (the EM38-MK2's) stores 0, the mode that draws both
    // channel groups, whatever an older settings file held.
    if (type != 1 && type != 4) {
        const int index = has_item(dialog, survey_id::em_mode) ? chosen(dialog, survey_id::em_mode, work.em_mode) : 0;
        // Undoes the shift made in survey_init: for type 2 in Auto, list index 1 is stored as 2.
        app.settings.em_mode = index + (em_index_shifted(type, mode) ? 1 : 0);
    }
    // Types 2 and 6 keep their stored dipole mode.
    if (type != 2 && type != 6) app.settings.dipole_mode = chosen(dialog, survey_id::dipole, work.dipole);
}

void accept_geometry(Window dialog, ProgramState& app, int mode) {
    Settings& s = app.settings;
    s.line_name = fitted_line_name(platform::dialog_text(dialog, survey_id::line));
    s.line_increment = number_in(dialog, survey_id::line_increment);
    s.sequence = chosen(dialog, survey_id::sequence, s.sequence);
    s.direction = chosen(dialog, survey_id::direction, s.direction);
    s.start_station = number_in(dialog, survey_id::start_station);
    // The station count restarts at the start station just entered.
    app.derived.current_station = s.start_station;
    app.derived.station_increment = shown_increment(dialog);
    // Only the chosen mode's slot of the per-mode increments in the settings is written.
    if (mode >= 0 && mode < 3) s.station_increment[static_cast<std::size_t>(mode)] = app.derived.station_increment;
}

void accept(Window dialog) {
    SurveyWork& work = work_of(dialog);
    ProgramState& app = work.app;
    // A template without the mode list surveys in Auto.
    const int mode = chosen(dialog, survey_id::mode, kAuto);
    // The mode goes to both the stored settings and the working state before accept_rate and
    // accept_em_modes, which branch on it.
    app.settings.survey_mode = mode;
    app.derived.working_survey_mode = mode;
    accept_rate(dialog, app, mode);
    // Clears the started-station flag, alongside the station number that accept_geometry resets to
    // the start station.
    app.counters.station_started = false;
    accept_em_modes(dialog, app, work, mode);
    accept_geometry(dialog, app, mode);
    // Saves only after every field has been written to the settings.
    save_settings(app);
}

// Command messages carry the control id in the low word and the notification code in the high
// word.
bool is(WParam wparam, int id, std::uint16_t code) {
    return platform::low_word(wparam) == id && platform::high_word(wparam) == code;
}

LResult survey_command(Window dialog, MessageId, WParam wparam, LParam) {
    SurveyWork& work = work_of(dialog);
    if (is(wparam, survey_id::mode, platform::notify::selection_change)) {
        change_mode(dialog, chosen(dialog, survey_id::mode, work.mode));
        return 1;
    }
    if (is(wparam, survey_id::station_increment, platform::notify::kill_focus)) {
        settle_increment(dialog);
        return 1;
    }
    if (is(wparam, survey_id::rate, platform::notify::kill_focus)) {
        settle_rate(dialog);
        return 1;
    }
    // Other commands, OK and Cancel among them, go to answer_ok_cancel, which calls accept on OK;
    // a command it does not handle returns 0.
    return answer_ok_cancel(dialog, wparam, accept).value_or(0);
}

// Maps the dialog's init and command messages to their handlers.
constexpr DialogEntry kSurveyProcedure[] = {{platform::dlg::init, survey_init},
                                            {platform::msg::command, survey_command}};

}  // namespace

int run_survey_setup(const platform::DialogTemplate& dialog, Window owner, ProgramState& app) {
    // Lives on this stack frame for the dialog's whole run; the dialog only borrows it.
    SurveyWork work{app};
    return platform::run_dialog_or_cancel(owner, dialog, kSurveyProcedure, platform::UserData::borrowed(work));
}

}  // namespace zel
