#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "../startup/program_fixture.h"
#include "app/app_state.h"
#include "display/layout/child_windows.h"
#include "platform/ui/controls/controls.h"
#include "platform/ui/keys.h"
#include "platform/ui/window_class.h"

namespace zel::test {

// Runs a callback on a timer of its own: how a test acts while a modal loop is open.
struct TimerHook {
    std::function<void()> fire;
};
inline platform::LResult hook_timer(platform::Window w, platform::MessageId, platform::WParam, platform::LParam) {
    w.kill_timer(1);
    if (TimerHook* hook = w.data<TimerHook>()) hook->fire();
    return 0;
}
inline constexpr platform::MessageEntry kHookTable[] = {{platform::msg::timer, hook_timer}};
inline constexpr platform::WindowClass kHookClass{"TimerHook", kHookTable};

// The program on a headless screen with its logging window shown in the Monitor state of a run,
// as the run start leaves it, and a device root of its own.
class LoggingRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(program.start(), std::nullopt) << program.error;
        create_missing_buttons();
        enter_monitor();
    }

    // The logging window in front in the Monitor state of an active run, as a run start leaves it.
    void enter_monitor() {
        AppState& a = app();
        a.run_status.active = true;
        a.run_status.state = RunState::Monitor;
        a.display.view.logging.raise();
        a.display.view.logging.show();
        a.display.view.logging.focus();
        program.pump();
    }

    AppState& app() { return program.program->app(); }
    platform::WindowSystem& ui() { return program.program->ui(); }

    void press(platform::KeyCode k) { program.press(k); }
    void pump() { program.pump(); }
    // Presses the keys in order and lets everything they open run until it closes again.
    void keys(std::initializer_list<platform::KeyCode> ks) {
        for (platform::KeyCode k : ks) press(k);
        pump();
    }
    void tap(platform::Window w) {
        const platform::Rect r = w.screen_rect();
        const platform::Point at{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        program.display().inject(platform::DisplayEvent::pointer(platform::DisplayEventKind::PointerDown, at));
        program.display().inject(platform::DisplayEvent::pointer(platform::DisplayEventKind::PointerUp, at));
        pump();
    }

    // Runs `fire` on the first loop turn that handles timers, inside whatever modal loop is open.
    void on_next_timer(std::function<void()> fire) {
        TimerHook& hook = m_hooks.emplace_back(TimerHook{std::move(fire)});
        platform::Window w =
            ui().create({&kHookClass, "", {}, {}, platform::WindowStyle::None, 0, platform::UserData::borrowed(hook)});
        w.set_timer(1, 10);
        program.clock.advance(10);
    }

    // Runs `fire` with the dialog or message box of this caption once it is open, inside its modal
    // loop; gives up after a bounded number of loop turns so a missing dialog fails (unless it is
    // not `expected`), not hangs. Input injected meanwhile waits behind these timers, so `fire`
    // sends its keys to the dialog.
    void when_dialog(std::string caption, std::function<void(platform::Window)> fire, int turns_left = 50,
                     bool expected = true) {
        on_next_timer([this, caption, fire = std::move(fire), turns_left, expected]() mutable {
            if (const platform::Window dialog = ui().find("Dialog", caption); !dialog.is_null()) return fire(dialog);
            if (turns_left > 0) when_dialog(std::move(caption), std::move(fire), turns_left - 1, expected);
            else if (expected) ADD_FAILURE() << "no dialog \"" << caption << "\" opened";
        });
    }

    // Cancels, with Escape, every dialog that opens during the next loop turns.
    void cancel_dialogs(int turns_left = 20) {
        on_next_timer([this, turns_left] {
            if (const platform::Window dialog = ui().find("Dialog"); !dialog.is_null()) {
                dialog.send(platform::msg::key_down, platform::key::escape);
            }
            if (turns_left > 0) cancel_dialogs(turns_left - 1);
        });
    }

    // The caption and texts of the open dialog of that caption, joined by spaces: a message box's
    // wrapped lines read as its one text again.
    std::string dialog_texts(std::string_view caption) {
        std::string texts;
        const platform::Window dialog = ui().find("Dialog", caption);
        texts += dialog.text();
        for (platform::Window c : dialog.children()) texts += " " + c.text();
        return texts;
    }

    bool pushed(platform::Window b) { return platform::button_state(b) == platform::ButtonState::Pushed; }

    std::filesystem::path data_folder() const { return root.path() / "My Documents" / "DATAZEL601"; }

    StartupRoot root;
    HeadlessProgram program{root.path(), {240, 320}};

private:
    // Until the logging window creates its own buttons, the test gives it the rows it would have.
    void create_missing_buttons() {
        AppState& a = app();
        if (!a.display.view.monitor_row[0].is_null()) return;
        int monitor = 0;
        int standby = 0;
        for (const ChildWindowPlan& plan : logging_child_windows(a.screen, a.display.layout, a.build)) {
            if (plan.kind != ChildKind::MonitorButton && plan.kind != ChildKind::StandByButton &&
                plan.kind != ChildKind::PauseButton)
                continue;
            const platform::ControlStyle style =
                plan.initially == Visibility::Hidden ? platform::ControlStyle::Hidden : platform::ControlStyle::None;
            const platform::Window b = platform::create_control(
                a.display.view.logging,
                {platform::ControlKind::PushButton, plan.id, std::string(plan.label), plan.rect, style});
            switch (plan.kind) {
            case ChildKind::MonitorButton: a.display.view.monitor_row[static_cast<std::size_t>(monitor++)] = b; break;
            case ChildKind::StandByButton: a.display.view.standby_row[static_cast<std::size_t>(standby++)] = b; break;
            default: a.display.view.pause = b; break;
            }
        }
    }

    std::deque<TimerHook> m_hooks;
};

}  // namespace zel::test
