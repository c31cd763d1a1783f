/*
 * Creates controls as child windows of a parent and wraps the control messages in typed helpers.
 * create_control picks the window class and per-kind user data for a ControlKind, shrinks a combo
 * box to one line and passes the rest of its height on as its list height, and turns the Hidden
 * and Disabled styles into window flags. control_kind and control_style decode the get_info answer
 * that info_of packs, with the kind in the low byte and the style above it. Most other helpers
 * send one ctl message and convert its answer, so each control class must answer those messages.
 */
#include "platform/ui/controls/controls.h"

#include "platform/ui/controls/control_classes.h"
#include "platform/ui/screen.h"
#include "platform/ui/window_system.h"

namespace zel::platform {

using namespace controls;

namespace {

// Answers null for None and for any value outside the enum, and create_control then returns a null
// handle.
const WindowClass* class_for(ControlKind kind) {
    switch (kind) {
    case ControlKind::PushButton: return &kPushButtonClass;
    case ControlKind::CheckBox: return &kCheckBoxClass;
    case ControlKind::RadioButton: return &kRadioButtonClass;
    case ControlKind::GroupBox: return &kGroupBoxClass;
    case ControlKind::Static: return &kStaticClass;
    case ControlKind::Edit: return &kEditClass;
    case ControlKind::ListBox: return &kListBoxClass;
    case ControlKind::ComboBox: return &kComboBoxClass;
    case ControlKind::None: return nullptr;
    }
    return nullptr;
}

// The four button kinds share ButtonData, which records the kind. Only a combo box gets the list
// height, and None gets empty user data.
UserData data_for(const ControlSpec& desc, int list_height) {
    switch (desc.kind) {
    case ControlKind::PushButton:
    case ControlKind::CheckBox:
    case ControlKind::RadioButton:
    case ControlKind::GroupBox:
        return UserData::owned<ButtonData>(ButtonData{desc.kind, desc.style});
    case ControlKind::Static: return UserData::owned<StaticData>(StaticData{desc.style});
    case ControlKind::Edit: return UserData::owned<EditData>(EditData{desc.style});
    case ControlKind::ListBox: return UserData::owned<ListBoxData>(ListBoxData{desc.style, {}});
    case ControlKind::ComboBox: {
        ComboData d;
        d.style = desc.style;
        d.list_height = list_height;
        return UserData::owned<ComboData>(std::move(d));
    }
    case ControlKind::None: break;
    }
    return {};
}

// A closed combo box is one line high; the rest of its height is its dropped list.
int combo_closed_height(Window parent) {
    // Without a screen or UI font the line is taken as 13 pixels high, so the closed box is 19
    // pixels high.
    Screen* screen = Screen::of(parent);
    const Font* font = screen != nullptr ? screen->ui_font() : nullptr;
    return (font != nullptr ? font->metrics().height : 13) + 6;
}

}  // namespace

Window create_control(Window parent, const ControlSpec& desc) {
    const WindowClass* window_class = class_for(desc.kind);
    if (parent.is_null() || window_class == nullptr) return {};
    Rect rect = desc.rect;
    int list_height = 0;
    // Example: a combo rect 100 pixels high with a 19-pixel closed height keeps 19 pixels as the
    // window and passes 81 as the dropped list's height.
    if (desc.kind == ControlKind::ComboBox) {
        int closed = combo_closed_height(parent);
        list_height = rect.height() - closed;
        rect.bottom = rect.top + closed;
    }
    // Hidden leaves out the Visible flag; any other style set makes the control visible.
    WindowStyle style = has(desc.style, ControlStyle::Hidden) ? WindowStyle::None : WindowStyle::Visible;
    // A group box only frames the controls over it; taps must reach them.
    if (has(desc.style, ControlStyle::Disabled) || desc.kind == ControlKind::GroupBox) {
        style = style | WindowStyle::Disabled;
    }
    // The per-kind user data from data_for goes to the window system with the create request.
    return parent.system()->create(
        {window_class, desc.text, parent, rect, style, desc.id, data_for(desc, list_height)});
}

ControlKind control_kind(Window window) {
    // Only the low byte holds the kind, as info_of packs it.
    return static_cast<ControlKind>(window.send(ctl::get_info) & 0xFF);
}

ControlStyle control_style(Window window) {
    // The cast to unsigned before the shift keeps the shift logical, leaving only the style bits.
    return static_cast<ControlStyle>(static_cast<std::uint32_t>(window.send(ctl::get_info)) >> 8);
}

// Statics, group boxes and None answer false, so focus_order and Tab skip them.
bool takes_focus(ControlKind kind) {
    switch (kind) {
    case ControlKind::PushButton:
    case ControlKind::Edit:
    case ControlKind::ComboBox:
    case ControlKind::ListBox:
    case ControlKind::CheckBox:
    case ControlKind::RadioButton: return true;
    default: return false;
    }
}

void notify_parent(Window control, std::uint16_t code) {
    Window parent = control.parent();
    // The wparam carries the control's dialog id and the notification code, and the lparam carries
    // the control's window id.
    parent.send(msg::command, make_wparam(static_cast<std::uint16_t>(control.control_id()), code),
                static_cast<LParam>(control.id()));
}

void click(Window control) { control.send(ctl::click); }

void set_button_state(Window button, ButtonState state) {
    button.send(ctl::set_state, state == ButtonState::Pushed ? 1 : 0);
}

ButtonState button_state(Window button) {
    return button.send(ctl::get_state) != 0 ? ButtonState::Pushed : ButtonState::Released;
}

void set_default_mark(Window button, DefaultMark mark) { button.send(ctl::set_default, mark == DefaultMark::On ? 1 : 0); }

void set_check(Window button, Check check) { button.send(ctl::set_check, check == Check::Checked ? 1 : 0); }

Check check_of(Window button) { return button.send(ctl::get_check) != 0 ? Check::Checked : Check::Clear; }

void limit_text(Window edit, int characters) {
    // A negative limit is sent as 0.
    edit.send(ctl::limit_text, static_cast<WParam>(std::max(characters, 0)));
}

int add_string(Window list, std::string_view text) {
    // The lparam holds the address of the local string_view, so the list's handler must read the
    // text during this send.
    return static_cast<int>(list.send(ctl::add_string, 0, reinterpret_cast<LParam>(&text)));
}

int delete_string(Window list, int index) {
    return static_cast<int>(list.send(ctl::delete_string, static_cast<WParam>(index)));
}

void reset_content(Window list) { list.send(ctl::reset_content); }

int item_count(Window list) { return static_cast<int>(list.send(ctl::get_count)); }

int set_selection(Window list, int index) {
    return static_cast<int>(list.send(ctl::set_cur_sel, static_cast<WParam>(index)));
}

int selection(Window list) {
    // A null or destroyed handle answers -1, the same as no selection.
    if (list.is_null() || !list.alive()) return -1;
    return static_cast<int>(list.send(ctl::get_cur_sel));
}

std::string item_text(Window list, int index) {
    std::string text;
    // The handler writes the item into `text` through the pointer in the lparam.
    list.send(ctl::get_item_text, static_cast<WParam>(index), reinterpret_cast<LParam>(&text));
    return text;
}

int set_top_index(Window list, int index) {
    return static_cast<int>(list.send(ctl::set_top_index, static_cast<WParam>(index)));
}

int top_index(Window list) { return static_cast<int>(list.send(ctl::get_top_index)); }

void show_dropdown(Window combo) { combo.send(ctl::show_dropdown, 1); }

bool dropped(Window combo) { return combo.send(ctl::get_dropped_state) != 0; }

namespace controls {

LResult info_of(ControlKind kind, ControlStyle style) {
    // Example: Edit (3) with Border (32) packs as 3 | (32 << 8) = 8195. Every style bit, up to
    // Hidden at bit 8, fits above the kind byte.
    return static_cast<LResult>(static_cast<std::uint32_t>(kind) | (static_cast<std::uint32_t>(style) << 8));
}

LResult forward_key(Window control, MessageId message, WParam key) {
    // The message id and key go to the parent unchanged with an lparam of 0, so the dialog's own
    // key handling sees the key.
    return control.parent().send(message, key, 0);
}

// These are the keys the dialog's default handling acts on: Tab, Enter, Escape and the four
// arrows.
bool is_dialog_key(WParam key) {
    switch (key) {
    case key::tab:
    case key::enter:
    case key::escape:
    case key::up:
    case key::down:
    case key::left:
    case key::right: return true;
    default: return false;
    }
}

bool inside(Window control, LParam point) {
    // The point comes packed in the lparam and is tested against the control's client rectangle.
    return control.client_rect().contains({point_x(point), point_y(point)});
}

}  // namespace controls

}  // namespace zel::platform
