/*
 * Runs modal dialogs. It turns a template's dialog units into pixels, then creates a window of its
 * own class sized to the client area plus a border and caption and centred on the screen. It adds
 * the controls, sends init, and runs the window system's modal loop until end_dialog sets the
 * ended flag in the DialogState. Each message in the class table goes to dialog_message, which
 * paints the frame, tries the caller's procedure table and falls back to default_dialog's key and
 * button handling. The window borrows the DialogState, which is owned by run_dialog's frame and
 * carries the procedure, the caller's data, the result and the ended flag.
 */
#include "platform/ui/dialogs/dialog.h"

#include <algorithm>
#include <memory>

#include "platform/ui/controls/control_look.h"
#include "platform/ui/screen.h"
#include "platform/ui/window_system.h"

namespace zel::platform {

namespace {

// The result stays kDialogFailed until end_dialog sets it, and ended is what the modal loop's
// predicate checks.
struct DialogState {
    DialogProcedure procedure;
    UserData data;
    int result = kDialogFailed;
    bool ended = false;
};

// Rounds as the classic multiply-then-divide does, so a control lands on the same pixel.
int scale(int value, int base, int divisor) {
    // Uses a 64-bit product so large values cannot overflow, and rounds halves away from zero.
    // Example: scale(10, 7, 4) = (70 + 2) / 4 = 18, and scale(-10, 7, 4) = -18.
    long long product = static_cast<long long>(value) * base;
    long long half = divisor / 2;
    return static_cast<int>(product >= 0 ? (product + half) / divisor : -((-product + half) / divisor));
}

// Keeps the visible, enabled children that take the focus, in the order children() gives them. A
// group box is created disabled and never appears here.
std::vector<Window> focus_order(Window dialog) {
    std::vector<Window> order;
    for (Window child : dialog.children()) {
        if (child.visible() && child.enabled() && takes_focus(control_kind(child))) order.push_back(child);
    }
    return order;
}

void move_focus(Window dialog, int step) {
    std::vector<Window> order = focus_order(dialog);
    if (order.empty()) return;
    auto at = std::find(order.begin(), order.end(), dialog.system()->focus());
    std::ptrdiff_t n = static_cast<std::ptrdiff_t>(order.size());
    // When the focus is not among them, a forward step lands on the first control and a backward
    // step on the last.
    std::ptrdiff_t index = at == order.end() ? (step > 0 ? -1 : 0) : at - order.begin();
    // The double modulo wraps negative indices. Example: with n = 3, index 0 and step -1, ((-1 %
    // 3) + 3) % 3 = 2, the last control.
    order[static_cast<std::size_t>(((index + step) % n + n) % n)].focus();
}

void press(Window dialog, int id) {
    Window button = dialog.child(id);
    // A disabled button swallows the press. An id with no child still sends the click, so OK and
    // Cancel end the dialog even without such buttons.
    if (!button.is_null() && !button.enabled()) return;
    dialog.send(msg::command, make_wparam(static_cast<std::uint16_t>(id), notify::clicked),
                static_cast<LParam>(button.id()));
}

// Enter: the focused push button, else the default button, else OK.
void press_default(Window dialog) {
    Window focused = dialog.system()->focus();
    // Only a push button that is a direct child of this dialog counts as focused.
    if (focused.parent() == dialog && control_kind(focused) == ControlKind::PushButton) {
        press(dialog, focused.control_id());
        return;
    }
    for (Window child : dialog.children()) {
        if (control_kind(child) == ControlKind::PushButton && has(control_style(child), ControlStyle::DefaultButton)) {
            press(dialog, child.control_id());
            return;
        }
    }
    press(dialog, kIdOk);
}

LResult default_dialog(Window w, MessageId message, WParam wparam, LParam) {
    switch (message) {
    case msg::command:
        // Only clicks with the OK or Cancel id end the dialog, and that id becomes the result.
        if (high_word(wparam) == notify::clicked && (low_word(wparam) == kIdOk || low_word(wparam) == kIdCancel)) {
            end_dialog(w, low_word(wparam));
        }
        return 0;
    // Closing acts as a Cancel press, so a disabled Cancel button also keeps the dialog open.
    case msg::close: press(w, kIdCancel); return 0;
    case msg::key_down:
        switch (wparam) {
        case key::enter: press_default(w); break;
        case key::escape: press(w, kIdCancel); break;
        case key::tab:
        case key::down:
        // Tab moves forward like Down and Right. No key here moves the focus backward except Up
        // and Left.
        case key::right: move_focus(w, 1); break;
        case key::up:
        case key::left: move_focus(w, -1); break;
        default: break;
        }
        return 0;
    default: return 0;
    }
}

void paint_frame(Window w) {
    Screen* screen = Screen::of(w);
    if (screen == nullptr) return;
    Painter p = screen->painter(w);
    Rect r = w.client_rect();
    DialogFrame frame = dialog_frame(p.font());
    p.fill_rect(r, look::face);
    draw_frame(p, r, look::frame, frame.border);
    // The caption bar sits inside the border across the top, frame.caption pixels high.
    Rect caption{r.left + frame.border, r.top + frame.border, r.right - frame.border, r.top + frame.border + frame.caption};
    p.fill_rect(caption, look::highlight);
    draw_label(p, {caption.left + 3, caption.top, caption.right - 2, caption.bottom}, MnemonicText{w.text()},
               Align::Left, look::highlight_text);
}

// Every message the procedure may want passes here: the procedure first, then the default.
LResult dialog_message(Window w, MessageId message, WParam wparam, LParam lparam) {
    // The frame is painted before the procedure runs, so a paint handler draws over it.
    if (message == msg::paint) paint_frame(w);
    DialogState* state = w.data<DialogState>();
    if (state != nullptr) {
        // Only the first entry for a message is called.
        auto entry = std::find_if(state->procedure.begin(), state->procedure.end(),
                                  [&](const DialogEntry& e) { return e.message == message; });
        if (entry != state->procedure.end()) {
            LResult handled = entry->handler(w, message, wparam, lparam);
            // An answer of 0 falls through to the default handling, except for init, where 0 is
            // returned to say the procedure set the focus itself.
            if (handled != 0 || message == dlg::init) return handled;
        }
    }
    // With no init handler the answer is 1, so run_dialog focuses the first control.
    if (message == dlg::init) return 1;
    return default_dialog(w, message, wparam, lparam);
}

// Only the messages listed here reach dialog_message and so the procedure.
constexpr MessageEntry kDialogTable[] = {
    {msg::paint, dialog_message},        {dlg::init, dialog_message},      {msg::command, dialog_message},
    {msg::key_down, dialog_message},     {msg::character, dialog_message}, {msg::timer, dialog_message},
    {msg::close, dialog_message},        {msg::destroy, dialog_message},   {msg::pointer_down, dialog_message},
};
const WindowClass kDialogClass{"Dialog", kDialogTable};

Rect centred(Size size, Size screen) {
    // Clamping to 0 puts a dialog wider or taller than the screen at the top or left edge.
    // Example: a dialog 700 wide on a 640-wide screen gives -30, then 0.
    int x = std::max(0, (screen.width - size.width) / 2);
    int y = std::max(0, (screen.height - size.height) / 2);
    return Rect::from_size(x, y, size.width, size.height);
}

}  // namespace

DialogFrame dialog_frame(const Font* font) {
    // The caption is the font's height plus 4 pixels, so 17 pixels with the 13-pixel fallback,
    // inside a 1-pixel border.
    return {1, (font != nullptr ? font->metrics().height : 13) + 4};
}

Rect dialog_units_to_pixels(int x, int y, int width, int height, const FontMetrics& font) {
    // Each base is at least 1. Example: with an average width of 7, x = 10 gives scale(10, 7, 4) =
    // 18 pixels, and with a height of 13, y = 8 gives 13 pixels.
    int base_x = std::max(1, font.average_char_width);
    int base_y = std::max(1, font.height);
    return Rect::from_size(scale(x, base_x, 4), scale(y, base_y, 8), scale(width, base_x, 4), scale(height, base_y, 8));
}

int run_dialog_or_cancel(Window owner, const DialogTemplate& dialog, DialogProcedure procedure, UserData data) {
    const int result = run_dialog(owner, dialog, procedure, data);
    return result == kDialogFailed ? 0 : result;
}

int run_dialog(Window owner, const DialogTemplate& dialog, DialogProcedure procedure, UserData data) {
    Screen* screen = Screen::of(owner);
    if (screen == nullptr) return kDialogFailed;
    FontMetrics metrics = screen->ui_font() != nullptr ? screen->ui_font()->metrics() : FontMetrics{13, 10, 3, 7};
    DialogLayout layout;
    layout.caption = std::string(dialog.caption);
    // Only the width and height from this conversion are used, since the origin is 0.
    Rect client = dialog_units_to_pixels(0, 0, dialog.width, dialog.height, metrics);
    layout.client = {client.width(), client.height()};
    for (const DialogItem& item : dialog.items) {
        layout.controls.push_back({item.kind, item.id, std::string(item.text),
                                   dialog_units_to_pixels(item.x, item.y, item.width, item.height, metrics), item.style});
    }
    return run_dialog(owner, layout, procedure, std::move(data));
}

int run_dialog(Window owner, const DialogLayout& layout, DialogProcedure procedure, UserData data) {
    Screen* screen = Screen::of(owner);
    if (screen == nullptr) return kDialogFailed;
    WindowSystem& ui = screen->ui();
    // The window that had the focus gets it back after the dialog closes, if it still exists.
    Window before = ui.focus();
    DialogFrame frame = dialog_frame(screen->ui_font());
    // Example: a 200×100 client area with a 1-pixel border and a 17-pixel caption gives a 202×119
    // window.
    Size size{layout.client.width + 2 * frame.border, layout.client.height + 2 * frame.border + frame.caption};
    auto state = std::make_shared<DialogState>(DialogState{procedure, std::move(data)});
    Window dialog = ui.create({&kDialogClass, layout.caption, {}, centred(size, screen->size()), WindowStyle::None, 0,
                               UserData::borrowed(*state)});
    if (dialog.is_null()) return kDialogFailed;
    for (ControlSpec desc : layout.controls) {
        // Layout rectangles are measured under the caption, so each one is moved past the border
        // and caption into window coordinates.
        desc.rect = desc.rect.translated(frame.border, frame.border + frame.caption);
        create_control(dialog, desc);
    }
    std::vector<Window> order = focus_order(dialog);
    Window first = order.empty() ? Window{} : order.front();
    // Init gets the first focusable control's id, or 0 when there is none. A nonzero answer gives
    // that control the focus.
    if (dialog.send(dlg::init, static_cast<WParam>(first.control_id())) != 0 && !first.is_null()) first.focus();
    // A procedure that calls end_dialog during init ends the dialog before it is shown or the
    // modal loop runs.
    if (!state->ended) {
        dialog.show();
        ModalEnd end = ui.run_modal(dialog, [&] { return state->ended; });
        // Any other end of the loop overwrites the result that end_dialog gave with kDialogFailed.
        if (end != ModalEnd::Finished) state->result = kDialogFailed;
    }
    dialog.destroy();
    if (before.alive()) before.focus();
    return state->result;
}

void end_dialog(Window dialog, int result) {
    DialogState* state = dialog.data<DialogState>();
    // A window without a DialogState is left alone.
    if (state == nullptr) return;
    state->result = result;
    state->ended = true;
}

Window dialog_item(Window dialog, int id) { return dialog.child(id); }

std::string dialog_text(Window dialog, int id) { return dialog.child(id).text(); }

void set_dialog_text(Window dialog, int id, std::string text) { dialog.child(id).set_text(std::move(text)); }

const UserData* dialog_user_data(Window dialog) {
    DialogState* state = dialog.data<DialogState>();
    // The pointer is into the state that run_dialog holds, so it is valid only while the dialog
    // runs.
    return state != nullptr ? &state->data : nullptr;
}

}  // namespace zel::platform
