/*
 * Shows the instrument's setup from the settings when the dialog opens, then writes the edited
 * values back and saves them on OK. There is no working copy: run_system_setup lends ProgramState
 * itself as user data, and each handler reaches it through program_of. The configuration list
 * drives the rest. Changing it redraws the G823's sensor offsets or, on the EM61-MK2, switches the
 * second list between sensor size and the F3's decimation. Several settings are stored from 1 but
 * listed from 0, so the show and accept functions convert both ways.
 */
#include "instruments/setup_dialogs/system_setup.h"

#include <span>
#include <string>

#include "core/catalogue/catalogue.h"
#include "core/ports/line_choices.h"
#include "core/program_state.h"
#include "display/entry_dialogs/dialog_fields.h"
#include "display/entry_dialogs/settings_dialog.h"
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

constexpr const char* kSensorCounts[] = {"1 Sensor", "2 Sensors", "3 Sensors", "4 Sensors", "5 Sensors", "6 Sensors"};
constexpr const char* kEm61Types[] = {"Standard", "High Power", "Standard NCC", "High Power NCC", "MineLab F3"};
constexpr const char* kEm31Types[] = {"Standard", "Short 2 m"};
constexpr const char* kEm38Mk2Types[] = {"EM38-MK2-1", "EM38-MK2"};
constexpr const char* kSensorSizes[] = {"1 x 0.5 m", "1 x 1 m", "0.5 x 0.5 m", "Hand Held"};
constexpr const char* kDecimations[] = {"None", "2", "3", "4", "5"};
// The number of offset fields, with ids first_sensor_offset to first_sensor_offset + 5.
constexpr int kG823Sensors = 6;

// Cuts a list to its first count entries, for instruments that offer only part of it.
std::span<const char* const> first(std::span<const char* const> entries, std::size_t count) {
    return entries.first(count);
}

// A null name, as for Type5, leaves the template's own name text in place.
const char* instrument_name(const ProgramState& app) {
    switch (app.build.type) {
    case InstrumentType::Em31: return "EM31";
    case InstrumentType::Em38B: return "EM38B";
    case InstrumentType::Em38Dd: return "EM38-DD";
    case InstrumentType::Em38: return "EM38";
    case InstrumentType::Em34_3: return "EM34-3";
    case InstrumentType::Ice31: return "ICE31";
    case InstrumentType::Em38Mk2: return "EM38-MK2";
    case InstrumentType::Ferex: return "Ferex Sensors";
    case InstrumentType::Grad601: return "MAG Sensors";
    case InstrumentType::G823: return app.screen.portrait() ? "Magnetometer G823" : "Mag G823";
    case InstrumentType::Em61: return "EM61";
    case InstrumentType::Em61Mk2: return app.build.em61_f3 ? "EM Sensor" : "EM61-MK2";
    case InstrumentType::Type5: return nullptr;
    }
    return nullptr;
}

// The configuration list and its label; the EM31 keeps its template's label.
void show_configuration(Window dialog, const ProgramState& app) {
    const Settings& s = app.settings;
    const char* label = nullptr;
    switch (app.build.type) {
    case InstrumentType::Grad601:
        label = "# of Sensors";
        // The GRAD601 offers 1 or 2 sensors; a stored count of 2 selects index 1.
        fill_list(dialog, system_id::config, first(kSensorCounts, 2), s.sensors - 1);
        break;
    case InstrumentType::G823:
        label = app.screen.portrait() ? "Number of Sensors" : "# of Sensors";
        fill_list(dialog, system_id::config, kSensorCounts, s.sensors - 1);
        break;
    case InstrumentType::Em61Mk2:
        label = app.build.em61_f3 ? "EM61/F3 Type" : "EM61-MK2 Type";
        // "MineLab F3" is listed only in F3 builds.
        fill_list(dialog, system_id::config, first(kEm61Types, app.build.em61_f3 ? 5 : 4), s.em61mk2_type);
        break;
    case InstrumentType::Em31: fill_list(dialog, system_id::config, kEm31Types, s.em31_type); break;
    case InstrumentType::Em38Mk2:
        label = "EM38-MK2 Type";
        // The EM38-MK2 type is stored from 1, so type 1 selects "EM38-MK2-1" at index 0.
        fill_list(dialog, system_id::config, kEm38Mk2Types, s.em38mk2_type - 1);
        break;
    default: break;
    }
    if (label != nullptr) platform::set_dialog_text(dialog, system_id::config_label, label);
}

// Sensor size for the EM61 family, or the F3's decimation once its type is chosen.
void show_size_or_decimation(Window dialog, const ProgramState& app, int em61mk2_type) {
    const Settings& s = app.settings;
    // The type is passed in, so configuration_changed can use the type just chosen before it is
    // stored.
    if (is_minelab_f3(app.build, em61mk2_type)) {
        platform::set_dialog_text(dialog, system_id::size_label, "Decimation");
        // Decimation is stored from 1: 1 selects "None" and 5 selects "5".
        fill_list(dialog, system_id::size, kDecimations, s.f3_decimation - 1);
    } else if (app.build.type == InstrumentType::Em61 || app.build.type == InstrumentType::Em61Mk2) {
        platform::set_dialog_text(dialog, system_id::size_label, "Sensor Size");
        // Only the EM61 offers "Hand Held"; here the sensors setting holds the size index from 0.
        fill_list(dialog, system_id::size, first(kSensorSizes, app.build.type == InstrumentType::Em61 ? 4 : 3),
                  s.sensors);
    }
}

// Sensor 1 is where the offsets are measured from, so its own offset is never edited.
void show_sensor_offsets(Window dialog, const ProgramState& app, int sensors) {
    // With 3 sensors, fields 835 to 837 show offsets, 835 disabled, and fields 838 to 840 show
    // "N/A".
    for (int k = 0; k < kG823Sensors; ++k) {
        Window field = platform::dialog_item(dialog, system_id::first_sensor_offset + k);
        // A template without this field is skipped.
        if (field.is_null()) continue;
        if (k < sensors) {
            field.set_text(
                printed("%.2f", static_cast<double>(app.settings.g823_sensor_offset[static_cast<std::size_t>(k)])));
            if (k == 0) field.disable();
            else field.enable();
        } else {
            field.set_text("N/A");
            field.disable();
        }
    }
}

LResult system_init(Window dialog, MessageId, WParam, LParam) {
    const ProgramState& app = program_of(dialog);
    const Settings& s = app.settings;
    if (const char* name = instrument_name(app)) platform::set_dialog_text(dialog, system_id::name, name);
    fill_list(dialog, system_id::enabled, kSwitchLabels, s.instrument_enabled);
    show_configuration(dialog, app);
    show_size_or_decimation(dialog, app, s.em61mk2_type);
    platform::set_dialog_text(dialog, system_id::x_offset, printed("%.2f", static_cast<double>(s.gps_x_offset)));
    platform::set_dialog_text(dialog, system_id::y_offset, printed("%.2f", static_cast<double>(s.gps_y_offset)));
    // The CHD factor is shown only on builds where is_blu() holds, and accept reads it back on the
    // same condition.
    if (app.build.is_blu()) platform::set_dialog_text(dialog, system_id::chd_factor, printed("%.2f", s.chd_factor));
    if (app.build.type == InstrumentType::G823) show_sensor_offsets(dialog, app, s.sensors);
    return 1;
}

void configuration_changed(Window dialog) {
    const ProgramState& app = program_of(dialog);
    // The index just chosen, not yet stored. For the G823 it is the sensor count less one; for the
    // EM61-MK2 it is the type, which decides between size and decimation.
    int index = chosen(dialog, system_id::config, 0);
    if (app.build.type == InstrumentType::G823) show_sensor_offsets(dialog, app, index + 1);
    if (app.build.type == InstrumentType::Em61Mk2) show_size_or_decimation(dialog, app, index);
}

void accept_configuration(Window dialog, ProgramState& app) {
    Settings& s = app.settings;
    switch (app.build.type) {
    case InstrumentType::Em61Mk2: s.em61mk2_type = chosen(dialog, system_id::config, s.em61mk2_type); break;
    case InstrumentType::Em31: s.em31_type = chosen(dialog, system_id::config, s.em31_type); break;
    // Converts the index back to the type stored from 1.
    case InstrumentType::Em38Mk2: s.em38mk2_type = chosen(dialog, system_id::config, s.em38mk2_type - 1) + 1; break;
    case InstrumentType::G823:
    // Both store a sensor count from 1, so index 3 stores 4.
    case InstrumentType::Grad601: s.sensors = chosen(dialog, system_id::config, s.sensors - 1) + 1; break;
    default: break;
    }
}

// The sensor size shares its setting with the sensor counts of the GRAD601 and the G823, so
// only the types whose setting it is store it.
void accept_size_or_decimation(Window dialog, ProgramState& app) {
    Settings& s = app.settings;
    // Reads em61mk2_type after accept_configuration has stored the new choice, so choosing the F3
    // type and a decimation in one visit stores the decimation.
    if (is_minelab_f3(app.build, s.em61mk2_type)) {
        s.f3_decimation = chosen(dialog, system_id::size, s.f3_decimation - 1) + 1;
        return;
    }
    switch (app.build.type) {
    case InstrumentType::Ferex:
    case InstrumentType::Em61:
    // The size index is stored from 0, without the shift by 1 used for the sensor counts.
    case InstrumentType::Em61Mk2: s.sensors = chosen(dialog, system_id::size, 0); break;
    default: break;
    }
}

void accept(Window dialog) {
    ProgramState& app = program_of(dialog);
    Settings& s = app.settings;
    s.instrument_enabled = chosen(dialog, system_id::enabled, s.instrument_enabled);
    // Must run before accept_size_or_decimation, which depends on the type stored here.
    accept_configuration(dialog, app);
    accept_size_or_decimation(dialog, app);
    s.gps_x_offset = float_in(dialog, system_id::x_offset);
    s.gps_y_offset = float_in(dialog, system_id::y_offset);
    if (app.build.is_blu()) s.chd_factor = number_in(dialog, system_id::chd_factor);
    if (app.build.type == InstrumentType::G823) {
        // Uses the sensor count just stored, so only the fields shown with values are read, and at
        // most six of them.
        for (int k = 0; k < s.sensors && k < kG823Sensors; ++k)
            s.g823_sensor_offset[static_cast<std::size_t>(k)] = float_in(dialog, system_id::first_sensor_offset + k);
    }
    save_settings(app);
}

LResult system_command(Window dialog, MessageId, WParam wparam, LParam) {
    const int id = platform::low_word(wparam);
    const auto code = platform::high_word(wparam);
    // A new configuration choice redraws the dependent fields at once; the settings change only on
    // OK.
    if (id == system_id::config && code == platform::notify::selection_change) {
        configuration_changed(dialog);
        return 1;
    }
    // Everything else goes to answer_ok_cancel, which runs accept on OK; a command it does not
    // handle returns 0.
    return answer_ok_cancel(dialog, wparam, accept).value_or(0);
}

constexpr DialogEntry kSystemProcedure[] = {{platform::dlg::init, system_init},
                                            {platform::msg::command, system_command}};

}  // namespace

int run_system_setup(const platform::DialogTemplate& dialog, Window owner, ProgramState& app) {
    // Lends app itself, so accept writes straight into the live settings.
    return platform::run_dialog_or_cancel(owner, dialog, kSystemProcedure, platform::UserData::borrowed(app));
}

}  // namespace zel
