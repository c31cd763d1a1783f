/*
 * Runs the logger setup dialog. The kLists table ties each list's control id to its label array
 * and to a pointer to a Settings field, and both logger_init and accept walk it in the same order:
 * init fills every list with the field's value as its current choice, and accept reads each choice
 * back and then saves the settings. Two lists depend on the build: soft-marker builds get a
 * pause-key list without numeric keys, and other builds get an empty soft-marker list. The reset
 * button asks Yes/No first; on Yes it removes the settings file and ends the dialog with
 * kSettingsReset.
 */
#include "instruments/setup_dialogs/logger_setup.h"

#include <span>

#include "core/catalogue/catalogue.h"
#include "core/ports/line_choices.h"
#include "core/program_state.h"
#include "display/entry_dialogs/dialog_fields.h"
#include "display/entry_dialogs/settings_dialog.h"
#include "instruments/setup_dialogs/setup_dialogs.h"
#include "instruments/setup_dialogs/setup_templates.h"
#include "platform/ui/controls/controls.h"
#include "platform/ui/dialogs/message_box.h"

namespace zel {

namespace {

using platform::DialogEntry;
using platform::LParam;
using platform::LResult;
using platform::MessageId;
using platform::WParam;
using platform::Window;

// Each array here supplies the entries of one list in kLists, and that list is filled with the
// matching Settings field as its current choice.
constexpr const char* kPorts[] = {"COM1:",  "COM2:",  "COM3:",  "COM4:",  "COM5:",  "COM6:",
                                  "COM7:",  "COM8:",  "COM9:",  "COM10:", "COM11:", "COM12:",
                                  "COM13:", "COM14:", "COM15:", "COM16:", "COM17:", "COM18:"};
// "COM6:" is missing: the list index still names the port that opens.
constexpr const char* kMarkerPorts[] = {"Disabled", "COM1:",  "COM2:",  "COM3:",  "COM4:",  "COM5:",
                                        "COM7:",    "COM8:",  "COM9:",  "COM10:", "COM11:", "COM12:",
                                        "COM13:",   "COM14:", "COM15:", "COM16:", "COM17:", "COM18:"};
constexpr const char* kSoftMarkers[] = {"Disabled", "any numeric key", "any arrow key"};
constexpr const char* kUnits[] = {"meters", "feet", "US Survey Feet"};
constexpr const char* kSpeedUnits[] = {"meters/s", "feet/s", "km/h", "mph"};
constexpr const char* kNoYes[] = {"No", "Yes"};
constexpr const char* kPauseKeys[] = {"any key", "<Space Bar>", "<Enter>", "<S>"};
// These have the same four positions as kPauseKeys, so a stored pause key keeps its meaning when a
// soft-marker build swaps this list in; only the first entry's wording changes.
constexpr const char* kPauseKeysNumeric[] = {"any non numeric key", "<Space Bar>", "<Enter>", "<S>"};
constexpr const char* kCoordinates[] = {"Geodetic", "UTM meters", "UTM feet", "UTM US S. Feet"};
constexpr const char* kTagData[] = {"No", "Yes (V or H)"};

// Types 7 and -1 take numbers and arrows as soft markers, so those keys cannot pause.
bool has_soft_marker(const ProgramState& app) {
    // Only the EM38-MK2 and EM61-MK2 builds answer yes.
    return app.build.type == InstrumentType::Em38Mk2 || app.build.type == InstrumentType::Em61Mk2;
}

// One list and the setting it edits.
struct LoggerList {
    int id;
    std::span<const char* const> entries;
    // This is a pointer to member, so logger_init and accept walk the same table and fill and read
    // back the same field for each list.
    int Settings::*setting;
};

// The lists every build's template may hold, in the order of the dialog.
const LoggerList kLists[] = {
    {logger_id::port, kPorts, &Settings::instrument_port},
    {logger_id::g823_baud, kG823BaudLabels, &Settings::g823_baud_index},
    {logger_id::marker_port, kMarkerPorts, &Settings::marker_port},
    {logger_id::units, kUnits, &Settings::units},
    {logger_id::speed_units, kSpeedUnits, &Settings::speed_units},
    {logger_id::audio, kNoYes, &Settings::audio},
    {logger_id::pause_key, kPauseKeys, &Settings::pause_key},
    {logger_id::soft_keyboard, kSwitchLabels, &Settings::soft_keyboard},
    {logger_id::coordinates, kCoordinates, &Settings::coordinates},
    {logger_id::soft_marker, kSoftMarkers, &Settings::soft_marker},
    {logger_id::output, kSwitchLabels, &Settings::output_enabled},
    {logger_id::tag_data, kTagData, &Settings::output_tag_data},
    {logger_id::output_port, kPorts, &Settings::output_port},
    {logger_id::output_baud, kLineBaudLabels, &Settings::output_baud_index},
    {logger_id::output_parity, kParityLabels, &Settings::output_parity},
    {logger_id::output_data_bits, kDataBitsLabels, &Settings::output_data_bits},
    {logger_id::output_stop_bits, kStopBitsLabels, &Settings::output_stop_bits},
};

std::span<const char* const> entries_for(const LoggerList& list, const ProgramState& app) {
    if (list.id == logger_id::pause_key && has_soft_marker(app)) return kPauseKeysNumeric;
    // The other builds show the soft-marker row empty.
    if (list.id == logger_id::soft_marker && !has_soft_marker(app)) return {};
    return list.entries;
}

LResult logger_init(Window dialog, MessageId, WParam, LParam) {
    ProgramState& app = program_of(dialog);
    // With no label for the build, the template's own text, "Port", stays.
    if (auto label = port_label(app.build))
        platform::set_dialog_text(dialog, logger_id::port_label, std::string(*label));
    for (const LoggerList& list : kLists)
        fill_list(dialog, list.id, entries_for(list, app), app.settings.*list.setting);
    // The Ferex has no sound of its own to switch.
    if (app.build.type == InstrumentType::Ferex) {
        Window audio = platform::dialog_item(dialog, logger_id::audio);
        // Index 0 of kNoYes is "No"; the list shows it and is then greyed out.
        platform::set_selection(audio, 0);
        audio.disable();
    }
    return 1;
}

// The ports take effect at the next logging run, which opens them from the settings.
void accept(Window dialog) {
    ProgramState& app = program_of(dialog);
    for (const LoggerList& list : kLists) {
        // This is a reference into the settings, so the choice is written straight back to the
        // field the list was filled from.
        int& setting = app.settings.*list.setting;
        setting = chosen(dialog, list.id, setting);
    }
    // The settings are written once, after every list has been read back.
    save_settings(app);
}

bool reset_confirmed(Window dialog) {
    return platform::message_box(dialog, kResetQuestion, kResetCaption, platform::MessageButtons::YesNo,
                                 platform::MessageIcon::Exclamation) == platform::kIdYes;
}

LResult logger_command(Window dialog, MessageId, WParam wparam, LParam) {
    // OK ends with 0 as Cancel does; only a reset ends the dialog otherwise.
    if (const auto answered = answer_ok_cancel(dialog, wparam, accept, 0)) return *answered;
    // Any other command is left unhandled, including notifications from the reset button other
    // than a click.
    if (platform::high_word(wparam) != platform::notify::clicked || platform::low_word(wparam) != logger_id::reset)
        return 0;
    if (reset_confirmed(dialog)) {
        ProgramState& app = program_of(dialog);
        // Without a settings file object nothing is removed, yet the dialog still ends with
        // kSettingsReset.
        if (app.settings_file) app.settings_file->remove();
        platform::end_dialog(dialog, kSettingsReset);
    }
    // A declined reset returns 1 and leaves the dialog open with its choices untouched.
    return 1;
}

constexpr DialogEntry kLoggerProcedure[] = {{platform::dlg::init, logger_init},
                                            {platform::msg::command, logger_command}};

}  // namespace

// app is lent to the dialog for the length of the run, and the handlers reach it through
// program_of(dialog).
int run_logger_setup(const platform::DialogTemplate& dialog, Window owner, ProgramState& app) {
    return platform::run_dialog_or_cancel(owner, dialog, kLoggerProcedure, platform::UserData::borrowed(app));
}

}  // namespace zel
