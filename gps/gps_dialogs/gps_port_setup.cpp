/*
 * Runs the GPS Port Setup dialog. port_setup_init fills every list from the settings, then shows
 * or hides the total-station units field and relabels the warning mask for the stored sentence
 * type. Picking another sentence type repeats those last two steps for the new pick without
 * storing anything. OK stores every field, recomputes the minimum fix interval from the display
 * rate and writes the settings file. The warning-mask fields are filled and stored by
 * warning_fields, which the GPS Warning Mask dialog also uses.
 */
#include "gps/gps_dialogs/gps_port_setup.h"

#include <span>

#include "core/ports/line_choices.h"
#include "core/ports/port_name.h"
#include "core/program_state.h"
#include "display/entry_dialogs/dialog_fields.h"
#include "display/entry_dialogs/settings_dialog.h"
#include "gps/gps_dialogs/gps_dialog_templates.h"
#include "gps/gps_dialogs/warning_fields.h"
#include "gps/nmea/sentence_type.h"

namespace zel {

namespace {

using platform::DialogEntry;
using platform::LParam;
using platform::LResult;
using platform::MessageId;
using platform::WParam;
using platform::Window;

// The list index is the stored max_gps_display value.
constexpr const char* kMaxDisplay[] = {"1 Hz", "2 Hz"};
// Short texts to fit this dialog's narrow list; the GPS Warning Mask dialog passes longer ones.
constexpr const char* kQualityMatch[] = {"Eq./Above", "Equal"};
constexpr const char* kRtsPggaUnits[] = {"m or ft", "US Feet"};
constexpr const char* kRtsTrimbleUnits[] = {"meters", "feet", "US Feet"};

// The settings store the sentence type as the enum's integer value, so these can be compared with
// it directly.
constexpr int kRtsPgga = static_cast<int>(GpsSentenceType::RtsPgga);
constexpr int kRtsTrimble = static_cast<int>(GpsSentenceType::RtsTrimble);

// Only the total stations' sentences have units of their own to choose.
int* rts_units_of(Settings& s, int sentence_type) {
    // Each type keeps its own units setting, so choosing units for one type leaves the other
    // type's choice as stored.
    if (sentence_type == kRtsPgga) return &s.rts_pgga_units;
    if (sentence_type == kRtsTrimble) return &s.rts_trimble_units;
    return nullptr;
}

std::span<const char* const> rts_units_list(int sentence_type) {
    // Called only for the types that rts_units_of accepts; every type other than PGGA gets the
    // Trimble list.
    return sentence_type == kRtsPgga ? std::span<const char* const>(kRtsPggaUnits) : kRtsTrimbleUnits;
}

void fill_sentence_types(Window dialog, int selected) {
    Window list = platform::dialog_item(dialog, gps_port_id::sentence_type);
    platform::reset_content(list);
    // The list keeps the order of kGpsSentenceTypes, so a list index is the stored sentence type
    // setting.
    for (const GpsSentenceTypeInfo& info : kGpsSentenceTypes) platform::combo_add(list, info.list_text);
    platform::set_selection(list, selected);
}

void fill_ports(Window dialog, int selected) {
    Window list = platform::dialog_item(dialog, gps_port_id::port);
    platform::reset_content(list);
    // List index i shows port i + 1. The stored gps_port is that index, and open_gps_port passes
    // it to port_number.
    for (int n = 1; n <= kHighestPortNumber; ++n) platform::combo_add(list, port_device_name(n));
    platform::set_selection(list, selected);
}

// The units list for the sentence type, with that type's stored units; hidden for the others.
void show_rts_units(Window dialog, int sentence_type) {
    Window label = platform::dialog_item(dialog, gps_port_id::rts_units_label);
    Window list = platform::dialog_item(dialog, gps_port_id::rts_units);
    // The units are read from the settings, not from the dialog, so after a switch of type the
    // list shows that type's stored units.
    const int* units = rts_units_of(program_of(dialog).settings, sentence_type);
    if (units == nullptr) {
        label.hide();
        list.hide();
        return;
    }
    fill_list(dialog, gps_port_id::rts_units, rts_units_list(sentence_type), *units);
    label.show();
    list.show();
}

LResult port_setup_init(Window dialog, MessageId, WParam, LParam) {
    const ProgramState& app = program_of(dialog);
    const Settings& s = app.settings;
    fill_list(dialog, gps_port_id::enabled, kSwitchLabels, s.gps_enabled);
    fill_sentence_types(dialog, s.gps_sentence_type);
    fill_ports(dialog, s.gps_port);
    fill_list(dialog, gps_port_id::baud, kLineBaudLabels, s.gps_baud_index);
    fill_list(dialog, gps_port_id::parity, kParityLabels, s.gps_parity);
    fill_list(dialog, gps_port_id::data_bits, kDataBitsLabels, s.gps_data_bits);
    fill_list(dialog, gps_port_id::stop_bits, kStopBitsLabels, s.gps_stop_bits);
    fill_list(dialog, gps_port_id::max_display, kMaxDisplay, s.max_gps_display);
    fill_warning_fields(dialog, app, kQualityMatch);
    // Runs after the fills so that the label and list are hidden or shown with their contents
    // already in place.
    show_rts_units(dialog, s.gps_sentence_type);
    show_warning_labels(dialog, s.gps_sentence_type, LabelRoom::Short);
    return 1;
}

void sentence_type_changed(Window dialog) {
    // Falls back to the stored type when the list has no selection.
    const int type = chosen(dialog, gps_port_id::sentence_type, program_of(dialog).settings.gps_sentence_type);
    show_rts_units(dialog, type);
    show_warning_labels(dialog, type, LabelRoom::Short);
}

// The fix handling takes its field layout from the stored sentence type, so storing it is all
// the layout needs.
void accept(Window dialog) {
    ProgramState& app = program_of(dialog);
    Settings& s = app.settings;
    s.gps_enabled = chosen(dialog, gps_port_id::enabled, s.gps_enabled);
    s.gps_sentence_type = chosen(dialog, gps_port_id::sentence_type, s.gps_sentence_type);
    // Runs after the sentence type is stored, because rts_units_of must see the new type. Only
    // that type's units are read; the other type's units stay as stored.
    if (int* units = rts_units_of(s, s.gps_sentence_type)) *units = chosen(dialog, gps_port_id::rts_units, *units);
    s.gps_port = chosen(dialog, gps_port_id::port, s.gps_port);
    s.gps_baud_index = chosen(dialog, gps_port_id::baud, s.gps_baud_index);
    s.gps_parity = chosen(dialog, gps_port_id::parity, s.gps_parity);
    s.gps_data_bits = chosen(dialog, gps_port_id::data_bits, s.gps_data_bits);
    s.gps_stop_bits = chosen(dialog, gps_port_id::stop_bits, s.gps_stop_bits);
    s.max_gps_display = chosen(dialog, gps_port_id::max_display, s.max_gps_display);
    // Recomputed here because it is derived from max_gps_display and would otherwise keep the
    // value for the old rate.
    app.derived.min_fix_interval_ms = min_fix_interval_ms(s.max_gps_display);
    store_warning_fields(dialog, app);
    save_settings(app);
}

LResult port_setup_command(Window dialog, MessageId, WParam wparam, LParam) {
    // The low word of wparam is the control id; any notification from the sentence type list is
    // handled before the OK/Cancel check.
    const int id = platform::low_word(wparam);
    if (id == gps_port_id::sentence_type) {
        sentence_type_changed(dialog);
        // Answering here means a sentence type notification never reaches answer_ok_cancel and
        // never closes the dialog.
        return 1;
    }
    return answer_ok_cancel(dialog, wparam, accept).value_or(0);
}

constexpr DialogEntry kPortSetupProcedure[] = {{platform::dlg::init, port_setup_init},
                                               {platform::msg::command, port_setup_command}};

}  // namespace

int run_gps_port_setup(const platform::DialogTemplate& dialog, Window owner, ProgramState& app) {
    // The program state is lent to the dialog; the handlers change it in place, and only on OK.
    return platform::run_dialog_or_cancel(owner, dialog, kPortSetupProcedure, platform::UserData::borrowed(app));
}

}  // namespace zel
