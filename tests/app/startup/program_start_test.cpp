/*
 * Drives the whole program in this process from a fresh device root: the start writes the 78-line
 * settings file, builds the start screen's nine buttons and its hidden child windows, and then
 * answers keys, taps and dialogs. Each test queues input through the headless display, then pumps
 * or runs the program so the input is handled, and checks windows, button states, settings lines,
 * beeps and exit codes. Some tests split the start into open and create_windows so that an answer
 * can be queued before a message box opens. The instance lock per root, the uptime limit, the
 * keep-alive thread and golden pictures are covered as well.
 */
#include <gtest/gtest.h>

#include "app/run/logging_window.h"
#include "app/startup/main_actions.h"
#include "app/startup/start_screen.h"
#include "app/startup/window_classes.h"
#include "gps/gps_monitor/monitor_window.h"
#include "platform/ui/controls/controls.h"
#include "platform/ui/soft_keyboard.h"
#include "program_fixture.h"
#include "tests/support/golden.h"
#include "tests/support/pseudo_terminal.h"

namespace zel::test {
namespace {

using platform::ButtonState;
using platform::Rect;
namespace key = platform::key;

TEST(ProgramStart, FreshRootWritesDefaultsAndShowsTheNineButtonsAtTheirPlaces) {
    struct Case {
        platform::Size client;
        platform::Size working;
        Rect last_button;  // written out, so that a wrong scale in both places still fails
    };
    // The screen reports the working size, not the client size: 800x480 and 480x640 clients both
    // work 36 pixels taller, at 800x516 and 480x676, while 240x320 stays as it is.
    const Case cases[] = {
        {{240, 320}, {240, 320}, Rect::from_size(101, 272, 130, 26)},
        {{800, 480}, {800, 516}, Rect::from_size(450, 453, 325, 53)},
        {{480, 640}, {480, 676}, Rect::from_size(202, 574, 260, 54)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.client.width) + "x" + std::to_string(c.client.height));
        StartupRoot root;
        HeadlessProgram p(root.path(), c.client);
        ASSERT_FALSE(p.start()) << p.error;
        p.pump();

        // crlf_lines splits the raw file on CRLF, so the count also fails on a file written with
        // bare line feeds.
        const std::vector<std::string> lines = crlf_lines(StartupRoot::contents(root.settings_file()));
        ASSERT_EQ(lines.size(), 78u);
        EXPECT_EQ(lines[0], "Ver3.27");
        EXPECT_EQ(lines[34], "0.000000");
        EXPECT_EQ(lines[35], "2000.000000");

        EXPECT_EQ(p.program->screen().size(), c.working);
        platform::Window main = p.program->main_window();
        EXPECT_EQ(main.class_name(), "EM61");
        EXPECT_EQ(main.text(), "ZEL");
        EXPECT_EQ(main.rect(), Rect::from_size({0, 0}, c.working));
        // The measurements come from the client size, so main_button_rect must place each button
        // on the scale that the program itself used.
        const ScreenMeasurements m = measure_screen(c.client);
        for (int i = 0; i < kMainButtonCount; ++i) {
            SCOPED_TRACE(i);
            platform::Window b = main.child(kFirstMainButtonId + i);
            ASSERT_FALSE(b.is_null());
            EXPECT_EQ(b.rect(), main_button_rect(m, i));
            EXPECT_EQ(b.text(), kMainButtons[static_cast<std::size_t>(i)].text);
            EXPECT_TRUE(b.shown());
            // The selection starts on button 1, so only that button is pushed at the start; the
            // "other keys change nothing" case below expects the same index.
            EXPECT_EQ(platform::button_state(b), i == 1 ? ButtonState::Pushed : ButtonState::Released);
        }
        EXPECT_EQ(main.child(kFirstMainButtonId + 8).rect(), c.last_button);

        // The hidden children that cover the main window when shown.
        struct Child {
            int id;
            const char* class_name;
            const char* title;
        };
        // These children exist from the start but stay hidden, each sized to the whole working
        // area, ready to cover the main window.
        for (const Child& child : {Child{4, "LoggingWnd", "Logging"}, Child{3, "MonitorGPSWnd", "Monitor GPS"},
                                   Child{21, "DisplayMapOptionsWnd", "Display Map Options"}}) {
            SCOPED_TRACE(child.class_name);
            platform::Window w = main.child(child.id);
            ASSERT_FALSE(w.is_null());
            EXPECT_EQ(w.class_name(), child.class_name);
            EXPECT_EQ(w.text(), child.title);
            EXPECT_FALSE(w.visible());
            EXPECT_EQ(w.rect(), Rect::from_size({0, 0}, c.working));
        }
        EXPECT_EQ(p.program->app().screen.working, c.working);
    }
}

TEST(ProgramStart, KeysMoveTheSelectionAndPushOnlyTheSelectedButton) {
    struct Case {
        const char* name;
        std::vector<platform::KeyCode> keys;
        int selected;
    };
    // Traced from the starting selection 1: up gives 0, a second up wraps to 8; down, right and
    // tab each add one, so 1 becomes 4; down from 8 wraps back to 0.
    const Case cases[] = {
        {"up from Survey Setup", {key::up}, 0},
        {"up past Logging wraps to Exit", {key::up, key::up}, 8},
        {"left is up", {key::left, key::left}, 8},
        {"down, right and tab go on", {key::down, key::right, key::tab}, 4},
        {"down past Exit wraps to Logging", {key::up, key::up, key::down}, 0},
        {"other keys change nothing", {key::space, key::digit(3), key::home}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartupRoot root;
        HeadlessProgram p(root.path(), {240, 320});
        ASSERT_FALSE(p.start()) << p.error;
        // The presses only queue events; the single pump delivers all of them in order before the
        // selection is checked.
        for (platform::KeyCode k : c.keys) p.press(k);
        p.pump();
        EXPECT_EQ(p.selected(), c.selected);
        for (int i = 0; i < kMainButtonCount; ++i) {
            EXPECT_EQ(platform::button_state(p.button(i)), i == c.selected ? ButtonState::Pushed : ButtonState::Released)
                << "button " << i;
        }
        EXPECT_TRUE(p.program->main_window().alive());
    }
}

TEST(ProgramStart, ExitEndsTheProgramWithCodeZero) {
    struct Case {
        const char* name;
        std::vector<platform::KeyCode> keys;
        bool tap_exit;
    };
    // Up twice from the starting selection 1 reaches 0 and then wraps to 8, the Exit button.
    const Case cases[] = {
        {"X", {key::letter('X')}, false},
        {"E", {key::letter('E')}, false},
        {"Up twice selects Exit, Enter runs it", {key::up, key::up, key::enter}, false},
        {"a tap on the button", {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartupRoot root;
        HeadlessProgram p(root.path(), {240, 320});
        ASSERT_FALSE(p.start()) << p.error;
        for (platform::KeyCode k : c.keys) p.press(k);
        if (c.tap_exit) {
            // The tap lands in the middle of Exit's screen rectangle, with pointer down and up at
            // the same point.
            const Rect r = p.button(8).screen_rect();
            const platform::Point middle{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
            p.display().inject(platform::DisplayEvent::pointer(platform::DisplayEventKind::PointerDown, middle));
            p.display().inject(platform::DisplayEvent::pointer(platform::DisplayEventKind::PointerUp, middle));
        }
        // run handles the queued input and returns the exit code; by then the main window is
        // destroyed and the keep-alive thread has stopped.
        EXPECT_EQ(p.program->run(p.error), 0);
        EXPECT_FALSE(p.program->main_window().alive());
        EXPECT_FALSE(p.program->main_state().keep_alive.active());
    }
}

TEST(ProgramStart, GpsPortSetupWritesTheSettingsWhateverItsAnswer) {
    StartupRoot root;
    HeadlessProgram p(root.path(), {240, 320});
    ASSERT_FALSE(p.start()) << p.error;
    p.pump();
    // With the file removed, only a write made after this point can bring it back: cancelling
    // Survey Setup leaves it missing, while GPS Port Setup writes it even when cancelled.
    std::filesystem::remove(root.settings_file());
    p.press(key::letter('S'));
    p.press(key::escape);
    p.pump();
    EXPECT_FALSE(std::filesystem::exists(root.settings_file()));
    p.press(key::letter('G'));
    p.press(key::escape);
    p.pump();
    EXPECT_EQ(crlf_lines(StartupRoot::contents(root.settings_file())).size(), 78u);
}

// "Mo&nitor GPS" opens the GPS port that the command line names and lists what it receives;
// the monitor's "E&xit" closes the port and leaves the start screen.
TEST(ProgramStart, MonitorGpsListsTheGpsPortOfTheCommandLine) {
    PseudoTerminal receiver;
    ASSERT_TRUE(receiver.ok());
    StartupRoot root;
    HeadlessProgram p(root.path(), {240, 320}, 1000, kGrad601Build, {{2, receiver.path()}});
    ASSERT_FALSE(p.start()) << p.error;
    p.pump();
    p.press(key::letter('N'));
    p.pump();
    platform::Window monitor = p.program->main_window().child(kMonitorGpsWndId);
    ASSERT_TRUE(monitor.shown());
    const platform::Rect logging_button = p.button(0).screen_rect();
    // The shown monitor covers the main window, so a hit test two pixels inside the Logging button
    // finds some other window.
    EXPECT_NE(p.program->ui().window_at({logging_button.left + 2, logging_button.top + 2}), p.button(0));
    EXPECT_TRUE(p.program->app().ports.is_open(PortRole::Gps));
    platform::Window list = monitor.child(monitor_id::list);
    const auto listed = [&] { return platform::item_count(list) > 0; };
    // The reader drops what arrives before it has started, so the receiver repeats itself.
    for (int i = 0; i < 200 && !listed(); ++i) {
        std::thread([&] { receiver.send("$GPGGA,1*00\r\n"); }).join();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        p.pump();
    }
    ASSERT_TRUE(listed());
    EXPECT_EQ(platform::item_text(list, 0), "$GPGGA,1*00");
    // A full keystroke as a keyboard gives it: key down, the typed 'x', key up.
    p.display().inject(platform::DisplayEvent::key_down(key::letter('X')));
    p.display().inject(platform::DisplayEvent::typed(U'x'));
    p.display().inject(platform::DisplayEvent::key_up(key::letter('X')));
    p.pump();
    EXPECT_FALSE(monitor.visible());
    EXPECT_FALSE(p.program->app().ports.is_open(PortRole::Gps));
    EXPECT_TRUE(p.program->main_window().alive());
}

TEST(ProgramStart, SetupButtonsOpenTheirDialogsWhoseOkSavesTheSettings) {
    StartupRoot root;
    HeadlessProgram p(root.path(), {240, 320});
    ASSERT_FALSE(p.start()) << p.error;
    p.pump();
    // System setup: the instrument "Disabled".
    p.press(key::letter('Y'));
    p.press(key::up);
    p.press(key::enter);
    // Logger setup: units "feet".
    p.press(key::letter('O'));
    p.press(key::tab);
    p.press(key::down);
    p.press(key::enter);
    p.pump();
    const std::vector<std::string> lines = crlf_lines(StartupRoot::contents(root.settings_file()));
    ASSERT_EQ(lines.size(), 78u);
    EXPECT_EQ(lines[1], "0");
    EXPECT_EQ(lines[3], "1");
    EXPECT_EQ(p.program->app().settings.instrument_enabled, 0);
    EXPECT_TRUE(p.program->main_window().alive());
    EXPECT_EQ(p.display().beep_count(), 0);  // no box said "not available"
}

// A touch-only operator types through the shell's on-screen keyboard: its button shows while a
// setup dialog waits for typed input, its keys type into the focused field, and its Enter
// answers the dialog as the real key does.
TEST(ProgramStart, TheOnScreenKeyboardTypesIntoASetupDialog) {
    StartupRoot root;
    HeadlessProgram p(root.path(), {240, 320});
    ASSERT_FALSE(p.start()) << p.error;
    p.pump();
    const platform::SoftKeyboard& keyboard = p.program->soft_keyboard();
    // The keyboard's button stays hidden until a dialog waits for typed input.
    ASSERT_FALSE(keyboard.button().visible());
    const auto tap = [&p](Rect r) {
        const platform::Point at{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        p.display().inject(platform::DisplayEvent::pointer(platform::DisplayEventKind::PointerDown, at));
        p.display().inject(platform::DisplayEvent::pointer(platform::DisplayEventKind::PointerUp, at));
    };
    // key_area gives the rectangle of a key on the panel, or nothing if the panel has no such key.
    const std::optional<Rect> seven = keyboard.key_area("7");
    const std::optional<Rect> enter = keyboard.key_area("Enter");
    ASSERT_TRUE(seven && enter);

    // The taps reach the button and the panel only while they show: a hidden window takes none.
    p.press(key::letter('S'));  // Survey Setup, with the survey line's field focused
    // All three taps are queued before the pump: the button opens the panel, "7" types into the
    // focused survey line field, and the panel's Enter answers the dialog.
    tap(keyboard.button().screen_rect());
    tap(*seven);
    tap(*enter);
    p.pump();

    EXPECT_FALSE(keyboard.button().visible()) << "the dialog is over";
    EXPECT_FALSE(keyboard.panel_open());
    const std::vector<std::string> lines = crlf_lines(StartupRoot::contents(root.settings_file()));
    ASSERT_EQ(lines.size(), 78u);
    // The survey line typed as 7 is saved as "07".
    EXPECT_EQ(lines[51], "07");
}

TEST(ProgramStart, ResetToDefaultSettingsEndsTheProgramAndTheNextStartWritesTheDefaults) {
    StartupRoot root;
    {
        HeadlessProgram p(root.path(), {240, 320});
        ASSERT_FALSE(p.start()) << p.error;
        p.press(key::letter('O'));
        p.press(key::tab);
        p.press(key::down);  // units "feet", dropped by the reset
        // Seven tabs move the focus from the units field on to the reset button, and Y then
        // confirms the reset.
        for (int i = 0; i < 7; ++i) p.press(key::tab);
        p.press(key::enter);  // "Reset to Default Settings"
        p.press(key::letter('Y'));
        EXPECT_EQ(p.program->run(p.error), 0);
        EXPECT_FALSE(p.program->main_window().alive());
        EXPECT_FALSE(p.program->main_state().keep_alive.active());
        EXPECT_FALSE(std::filesystem::exists(root.settings_file()));
    }
    HeadlessProgram again(root.path(), {240, 320});
    ASSERT_FALSE(again.start()) << again.error;
    const std::vector<std::string> lines = crlf_lines(StartupRoot::contents(root.settings_file()));
    ASSERT_EQ(lines.size(), 78u);
    EXPECT_EQ(lines[3], "0");
}

TEST(ProgramStart, CorruptedSettingsAreReportedDeletedAndEndTheProgram) {
    StartupRoot root;
    {
        // This first start only writes the defaults; its scope ends the program so the root is
        // free again.
        HeadlessProgram first(root.path(), {240, 320});
        ASSERT_FALSE(first.start()) << first.error;
    }
    std::vector<std::string> lines = crlf_lines(StartupRoot::contents(root.settings_file()));
    ASSERT_EQ(lines.size(), 78u);
    lines[17] = "6";  // channel 1's line thickness: 1 to 5
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    StartupRoot::write(root.settings_file(), text);

    HeadlessProgram p(root.path(), {240, 320});
    // open runs without create_windows, so the Enter below is queued before the box exists and is
    // read by the box's own loop.
    ASSERT_FALSE(p.program->open(p.error)) << p.error;
    // The box runs inside the main window's creation; its answer is waiting for it.
    p.press(key::enter);
    // The box is answered, the file is deleted and no main window is left; create_windows returns
    // kNoMainWindow with "corrupted" in the error.
    EXPECT_EQ(p.program->create_windows(p.error), exit_code::kNoMainWindow);
    EXPECT_EQ(p.display().beep_count(platform::Beep::Exclamation), 1);
    EXPECT_FALSE(std::filesystem::exists(root.settings_file()));
    EXPECT_TRUE(p.program->main_window().is_null());
    EXPECT_NE(p.error.find("corrupted"), std::string::npos) << p.error;

    // The next start writes the defaults again.
    p.program.reset();
    HeadlessProgram again(root.path(), {240, 320});
    ASSERT_FALSE(again.start()) << again.error;
    EXPECT_EQ(crlf_lines(StartupRoot::contents(root.settings_file())).size(), 78u);
}

TEST(ProgramStart, ASecondStartInTheSameRootEndsWithMinusOne) {
    // The lock belongs to one root: a start in other succeeds while first still holds root.
    StartupRoot root, other;
    HeadlessProgram first(root.path(), {240, 320});
    ASSERT_FALSE(first.start()) << first.error;
    HeadlessProgram second(root.path(), {240, 320});
    EXPECT_EQ(second.start(), exit_code::kAlreadyRunning);
    EXPECT_NE(second.error.find(root.path().string()), std::string::npos) << second.error;
    HeadlessProgram elsewhere(other.path(), {240, 320});
    EXPECT_FALSE(elsewhere.start()) << elsewhere.error;

    // Once the first has ended, the root is free again.
    first.program.reset();
    HeadlessProgram third(root.path(), {240, 320});
    EXPECT_FALSE(third.start()) << third.error;
}

TEST(ProgramStart, AfterTwentyDaysOfUptimeTheStartScreenWarnsAndEnds) {
    StartupRoot root;
    // The clock starts one tick past kUptimeLimitMs; the second program below starts exactly at
    // the limit and gets no warning, so only a greater value warns.
    HeadlessProgram p(root.path(), {240, 320}, kUptimeLimitMs + 1);
    ASSERT_FALSE(p.program->open(p.error)) << p.error;
    // The warning comes with the first paint, which the start itself asks for.
    p.press(key::enter);
    // The windows are still created; the warning comes from the first paint and the queued Enter
    // answers it, after which run ends with 0.
    ASSERT_FALSE(p.program->create_windows(p.error)) << p.error;
    EXPECT_EQ(p.program->run(p.error), 0);
    EXPECT_EQ(p.display().beep_count(platform::Beep::Exclamation), 1);

    StartupRoot fresh;
    HeadlessProgram young(fresh.path(), {240, 320}, kUptimeLimitMs);
    ASSERT_FALSE(young.start()) << young.error;
    young.pump();
    EXPECT_TRUE(young.program->main_window().alive());
    EXPECT_EQ(young.display().beep_count(), 0);
}

TEST(ProgramStart, KeepAliveThreadKeepsTheDisplayAwakeUntilExit) {
    StartupRoot root;
    HeadlessProgram p(root.path(), {240, 320});
    ASSERT_FALSE(p.start()) << p.error;
    // The keep-alive thread runs on its own, so the loop polls every millisecond for up to five
    // seconds and then expects exactly one call.
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (p.display().keep_awake_calls() == 0 && std::chrono::steady_clock::now() < give_up) {
        p.pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(p.display().keep_awake_calls(), 1);
    EXPECT_TRUE(p.program->main_state().keep_alive.active());
    p.press(key::letter('X'));
    EXPECT_EQ(p.program->run(p.error), 0);
    EXPECT_FALSE(p.program->main_state().keep_alive.active());
}

TEST(ProgramStart, StartScreenPictures) {
    // A landscape size, 320x240, is checked as well; each size has its own golden picture named
    // after it.
    for (platform::Size client : {platform::Size{240, 320}, platform::Size{320, 240}, platform::Size{480, 640}}) {
        const std::string name = std::to_string(client.width) + "x" + std::to_string(client.height);
        SCOPED_TRACE(name);
        StartupRoot root;
        HeadlessProgram p(root.path(), client);
        ASSERT_FALSE(p.start()) << p.error;
        p.pump();
        EXPECT_TRUE(matches_golden(p.program->screen().framebuffer(),
                                   std::string(ZEL_SOURCE_DIR) + "/tests/app/startup/golden/start_screen_" + name + ".png"));
    }
}

}  // namespace
}  // namespace zel::test
