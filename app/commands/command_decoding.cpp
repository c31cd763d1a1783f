/*
 * Reduces a command message or a key press to a command code, using a key table and a menu-item
 * table. decode_command starts from the input's selection and marker fields, so they pass through
 * unchanged unless a key changes them. Command messages are matched as logging buttons and as menu
 * items. Keys are read only while a run is active, by one decoder in Logging and another in
 * Monitor and Stand By. A few Monitor-only rules then turn the second button into ScaleMap or
 * Null, and a menu match replaces any button code.
 */
#include "app/commands/command_decoding.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "display/layout/child_windows.h"
#include "platform/ui/controls/control_messages.h"
#include "platform/ui/keys.h"

namespace zel {

namespace {

using platform::KeyCode;
namespace key = platform::key;
using enum CommandCode;

enum class OnlyIn { AnyState, Monitor, StandBy };
enum class OnlyFor { AnyType, Em61 };

struct KeyRow {
    char key;
    CommandCode code;
    OnlyIn state = OnlyIn::AnyState;
    OnlyFor type = OnlyFor::AnyType;
};

// Keys of Monitor and Stand By; F, G and the selection keys are decoded before this table.
// clang-format off
constexpr std::array kKeys{
    KeyRow{'U', SecondButton, OnlyIn::Monitor},
    KeyRow{'Q', SecondButton, OnlyIn::StandBy},
    KeyRow{'X', Exit},
    KeyRow{'M', Menu},
    KeyRow{'L', NewLine, OnlyIn::StandBy},
    KeyRow{'N', NewStation, OnlyIn::StandBy},
    KeyRow{'C', Comment, OnlyIn::StandBy},
    KeyRow{'S', ScaleMap},
    KeyRow{'P', ScaleProfile},
    KeyRow{'A', MapOptions},
    KeyRow{'R', ProfileOptions},
    KeyRow{'T', ToggleView},
    KeyRow{'E', ExternalFile},
    KeyRow{'I', AsciiFile},
    KeyRow{'H', HideMenu},
    KeyRow{'B', SpeedBar},
    KeyRow{'1', Em61GainHigh, OnlyIn::AnyState, OnlyFor::Em61},
    KeyRow{'2', Em61GainLow, OnlyIn::AnyState, OnlyFor::Em61},
    KeyRow{'W', GpsWarning},
    KeyRow{'K', CalibrateEm38Mk2},
    KeyRow{'O', RemoveCalibration},
};

struct MenuRow {
    CommandCode code;
    std::array<int, 2> ids;  // the recording menus' item and the Monitor menus' item
};

// Null (50, 77) is in no menu; the EM38-MK2 calibration items have one id in every menu.
constexpr std::array kMenuItems{
    MenuRow{NewLine, {42, 0}},       MenuRow{NewStation, {43, 0}},   MenuRow{Comment, {44, 0}},
    MenuRow{ScaleMap, {45, 72}},     MenuRow{ScaleProfile, {46, 73}}, MenuRow{MapOptions, {57, 83}},
    MenuRow{ProfileOptions, {58, 84}}, MenuRow{ToggleView, {49, 76}}, MenuRow{Null, {50, 77}},
    MenuRow{ExternalFile, {53, 79}}, MenuRow{AsciiFile, {54, 80}},   MenuRow{HideMenu, {56, 82}},
    MenuRow{SpeedBar, {60, 85}},     MenuRow{Em61GainHigh, {61, 86}}, MenuRow{Em61GainLow, {62, 87}},
    MenuRow{GpsWarning, {63, 88}},   MenuRow{Coordinates, {64, 89}},  MenuRow{CalibrateEm38Mk2, {116, 0}},
    MenuRow{RemoveCalibration, {117, 0}},
};
// clang-format on

// Keys are matched in either letter case.
KeyCode upper(KeyCode k) { return k >= 'a' && k <= 'z' ? k - ('a' - 'A') : k; }

bool is_digit(KeyCode k) { return k >= '0' && k <= '9'; }
// Treats the key codes from left to down as one contiguous range of arrow keys.
bool is_arrow(KeyCode k) { return k >= key::left && k <= key::down; }

bool takes_soft_markers(InstrumentType t) { return t == InstrumentType::Em38Mk2 || t == InstrumentType::Em61Mk2; }

// Types whose second Monitor button is "Map&Scale" rather than "N&ull".
bool has_map_scale_button(InstrumentType t) { return t != InstrumentType::Em61 && t != InstrumentType::Em61Mk2; }

void set_soft_marker(DecodedCommand& d) { d.soft_marker_flag = true; }
void request_marker(DecodedCommand& d) {
    // A request already counting down is not restarted, so pressing again while it runs changes
    // nothing.
    if (d.marker_request == 0) d.marker_request = kMarkerRequested;
}

// In Logging every listed key pauses; which keys are listed is the "Pause Key" setting.
void decode_logging_key(const CommandInput& in, KeyCode k, DecodedCommand& d) {
    // On a G823 an F always asks for a marker, whatever the Pause Key setting.
    if (in.type == InstrumentType::G823 && k == 'F') {
        request_marker(d);
        return;
    }
    bool pauses = false;
    switch (in.pause_key) {
    case 0:
        // With "any key", the keys that the Soft Marker setting claims set the marker instead of
        // pausing.
        if (takes_soft_markers(in.type) &&
            ((in.soft_marker == 1 && is_digit(k)) || (in.soft_marker == 2 && is_arrow(k)))) {
            set_soft_marker(d);
            return;
        }
        pauses = true;
        break;
    case 1: pauses = k == key::space; break;
    case 2: pauses = k == key::enter; break;
    case 3: pauses = k == 'P'; break;
    // A Pause Key value outside 0 to 3 makes no key pause.
    default: break;
    }
    if (pauses) d.code = MainAction;
}

bool allowed(const KeyRow& row, const CommandInput& in) {
    if (row.state == OnlyIn::Monitor && in.state != RunState::Monitor) return false;
    if (row.state == OnlyIn::StandBy && in.state != RunState::StandBy) return false;
    // Rows marked Em61 match only an EM61, not an EM61-MK2.
    return row.type == OnlyFor::AnyType || in.type == InstrumentType::Em61;
}

void decode_idle_key(const CommandInput& in, KeyCode k, DecodedCommand& d) {
    // There is no return here, so the digit is still looked up in the key table below.
    if (takes_soft_markers(in.type) && in.soft_marker == 1 && is_digit(k)) set_soft_marker(d);
    if (k == key::tab || k == key::right || k == key::down) {
        // The selection wraps around: from 3 it goes to 0, and from 0 the left or up keys at 274
        // take it to 3.
        d.selection = d.selection + 1 >= kLastButtonIndex ? kFirstButtonIndex : d.selection + 1;
        return;
    }
    if (k == key::left || k == key::up) {
        d.selection = d.selection - 1 < kFirstButtonIndex ? kLastButtonIndex - 1 : d.selection - 1;
        return;
    }
    if (k == key::enter) {
        // Enter turns the selected index, 0 to 3, into the button code of the same number.
        d.code = static_cast<CommandCode>(d.selection);
        return;
    }
    // F is "&File" in Monitor; in Stand By it asks for a marker instead.
    if (k == 'F') {
        if (in.state == RunState::Monitor) d.code = MainAction;
        else request_marker(d);
        return;
    }
    if (k == 'G') {
        if (in.state == RunState::StandBy) d.code = MainAction;
        return;
    }
    const auto* row = std::find_if(kKeys.begin(), kKeys.end(), [&](const KeyRow& r) {
        // Each letter appears once per state in the table, so the first allowed row is the only
        // match.
        return static_cast<KeyCode>(r.key) == k && allowed(r, in);
    });
    if (row != kKeys.end()) d.code = row->code;
}

}  // namespace

std::optional<CommandCode> menu_command(int menu_id) {
    for (const MenuRow& r : kMenuItems) {
        // Zeros in the table mark a menu that lacks the item, so id 0 must never match them.
        if (menu_id != 0 && std::find(r.ids.begin(), r.ids.end(), menu_id) != r.ids.end()) return r.code;
    }
    return std::nullopt;
}

bool covers_profile(CommandCode code) {
    // Covers codes 101 to 116 (Null included) and the two calibration codes; it excludes the
    // buttons 0 to 3 and Coordinates.
    const int n = code_number(code);
    return (n >= code_number(NewLine) && n <= code_number(GpsWarning)) || code == CalibrateEm38Mk2 ||
           code == RemoveCalibration;
}

DecodedCommand decode_command(const CommandInput& in) {
    // The code starts empty, so any return before a code is set means the input does nothing.
    DecodedCommand d{std::nullopt, in.selection, in.soft_marker_flag, in.marker_request};
    std::optional<CommandCode> menu;
    if (in.kind == InputKind::Command) {
        // A button also reports focus changes as commands; only a click or a menu choice counts.
        if (platform::high_word(in.wparam) != platform::notify::clicked) return d;
        const int id = platform::low_word(in.wparam);
        menu = menu_command(id);
        // Example: an id of kFirstLoggingButtonId + 2 gives Exit; an id outside the button range
        // leaves the code to the menu match.
        const int button = id - kFirstLoggingButtonId;
        if (button >= 0 && button < kLoggingButtonCount) d.code = static_cast<CommandCode>(button);
    } else if (in.run_active) {
        const KeyCode k = upper(static_cast<KeyCode>(in.wparam));
        if (in.state == RunState::Logging) decode_logging_key(in, k, d);
        else decode_idle_key(in, k, d);
    }
    // Order matters here. In Monitor the second button becomes ScaleMap on types that have it. A
    // menu code then wins over any button code. Any SecondButton still left in Monitor becomes
    // Null. Example: U on an EM61 in Monitor gives SecondButton, which is not ScaleMap, so it ends
    // as Null; on a Grad601 it ends as ScaleMap.
    const bool monitor = in.state == RunState::Monitor;
    if (monitor && d.code == SecondButton && has_map_scale_button(in.type)) d.code = ScaleMap;
    if (menu) d.code = menu;
    if (monitor && d.code == SecondButton) d.code = Null;
    return d;
}

}  // namespace zel
