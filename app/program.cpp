#include "app/program.h"

#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>

#include "app/app_state.h"
#include "app/run_control/run_end.h"
#include "app/startup/command_answers.h"
#include "app/startup/keep_alive.h"
#include "app/startup/main_window.h"
#include "app/startup/program_host.h"
#include "app/startup/shell_windows.h"
#include "app/startup/window_classes.h"
#include "core/ports/port_map.h"
#include "core/screen/screen_measurements.h"
#include "platform/backend/headless/headless_display.h"
#include "platform/backend/sdl/sdl_display.h"
#include "platform/files/device_files.h"
#include "platform/files/device_root.h"
#include "platform/files/instance_lock.h"
#include "platform/gfx/font_library.h"
#include "platform/serial/serial_devices.h"
#include "platform/shell/script.h"
#include "platform/shell/script_runner.h"
#include "platform/signals/termination_signals.h"
#include "platform/ui/screen.h"
#include "platform/ui/soft_keyboard.h"
#include "platform/ui/window_system.h"

namespace zel {

namespace {

// Why the device root cannot serve, and what the operator can do about it.
std::string device_root_refusal(const std::filesystem::path& root, std::error_code cause) {
    const std::string head = "cannot use the device root " + root.string() + ": ";
    if (cause == std::errc::is_a_directory) {
        const std::string lock = (root / platform::kInstanceLockName).string();
        return head + lock + " is a folder; remove it";
    }
    std::string why = cause.message();
    if (cause == std::errc::not_a_directory) why = "it is not a folder";
    else if (cause == std::errc::permission_denied) why = "permission denied";
    else if (cause == std::errc::read_only_file_system) why = "the card or disk is read-only";
    return head + why + "; choose a folder this user can write with --root DIR or ZEL_ROOT";
}

}  // namespace

// Declared so that whatever a member refers to outlives it; the window system goes before the
// state its windows' handlers reach, and the keep-alive thread is stopped by end() before that.
struct Program::Parts {
    Parts(const BuildConfig& build, const InstrumentFamily& family, const platform::CommandLine& command_line,
          const platform::Clock& clock)
        : files(platform::resolve_device_root(command_line.root.value_or(""))),
          port_map(read_port_map(files.root())),
          app(build, clock, family),
          ui(clock) {
        app.port_overrides = ports_in_force(port_map, command_line.ports);
    }

    platform::DeviceFiles files;
    PortMap port_map;
    std::optional<platform::InstanceLock> lock;
    std::optional<platform::Script> script;
    AppState app;
    WindowClassRegistry classes;
    KeepAlive keep_alive;
    std::unique_ptr<MainWindowState> main_state;
    ProgramHostState host_state;
    std::unique_ptr<platform::FontLibrary> fonts;
    std::unique_ptr<platform::Display> display;
    platform::HeadlessDisplay* headless = nullptr;
    platform::WindowSystem ui;
    std::unique_ptr<platform::Screen> screen;
    std::unique_ptr<platform::SoftKeyboard> keyboard;
    platform::Window host;
    std::unique_ptr<platform::ScriptRunner> script_runner;
    platform::TerminationSignals signals;
};

Program::Program(const BuildConfig& build, platform::CommandLine command_line, const platform::Clock& clock)
    : Program(build, family_of(build), std::move(command_line), clock) {}

Program::Program(const BuildConfig& build, const InstrumentFamily& family, platform::CommandLine command_line,
                 const platform::Clock& clock)
    : m_build(build), m_family(family), m_command_line(std::move(command_line)), m_clock(clock),
      m_parts(std::make_unique<Parts>(m_build, m_family, m_command_line, clock)) {}

Program::~Program() { end(); }

platform::WindowSystem& Program::ui() { return m_parts->ui; }
platform::Screen& Program::screen() { return *m_parts->screen; }
platform::SoftKeyboard& Program::soft_keyboard() { return *m_parts->keyboard; }
AppState& Program::app() { return m_parts->app; }
const std::vector<std::string>& Program::port_map_problems() const { return m_parts->port_map.problems; }
const MainWindowState& Program::main_state() const { return *m_parts->main_state; }
platform::HeadlessDisplay* Program::headless() { return m_parts->headless; }

std::optional<int> Program::start(std::string& error) {
    std::optional<int> code = open(error);
    if (!code) code = create_windows(error);
    // A start that ends early may have played part of the script (it answers boxes of the start).
    if (code) collect_script_errors(error);
    return code;
}

std::optional<int> Program::open(std::string& error) {
    Parts& p = *m_parts;
    if (m_command_line.script) {
        p.script = platform::load_script(*m_command_line.script);
        if (!p.script->error.empty()) {
            error = p.script->error;
            return exit_code::kBadCommandLine;
        }
    }
    if (const std::error_code problem = p.files.ensure_root()) {
        error = device_root_refusal(p.files.root(), problem);
        return exit_code::kDeviceRootUnusable;
    }
    platform::LockAttempt attempt = platform::InstanceLock::take(p.files.root());
    if (!attempt.lock && attempt.failure == platform::LockFailure::HeldByAnother) {
        platform::InstanceLock::ask_holder_to_front(p.files.root());
        error = "another copy is already running with the device root " + p.files.root().string();
        return exit_code::kAlreadyRunning;
    }
    if (!attempt.lock) {
        error = device_root_refusal(p.files.root(), std::error_code(attempt.error, std::generic_category()));
        return exit_code::kDeviceRootUnusable;
    }
    p.lock = std::move(attempt.lock);
    if (auto code = open_screen(error)) return code;
    start_script();
    if (auto code = register_window_classes(p.classes, program_window_classes())) {
        error = "cannot register the window classes";
        return code;
    }
    return std::nullopt;
}

// The script plays from the moment the screen exists, so that it also answers the boxes shown
// while the windows are created (a corrupted settings file).
void Program::start_script() {
    Parts& p = *m_parts;
    if (!p.script) return;
    // The script ends the program as the operator would: through the main window's "E&xit" once
    // it exists. Before that only a box of the start can be waiting, and the quit ends it.
    p.script_runner = std::make_unique<platform::ScriptRunner>(*p.screen, std::move(*p.script), [this] {
        if (m_main.alive()) {
            m_main.post(platform::msg::command, main_button_command(static_cast<int>(MainAction::Exit)));
        } else {
            m_parts->ui.quit(exit_code::kNoMainWindow);
        }
    });
    p.script.reset();
    p.script_runner->start();
}

void Program::collect_script_errors(std::string& error) {
    if (!m_parts->script_runner) return;
    for (const std::string& e : m_parts->script_runner->errors()) error += (error.empty() ? "" : "\n") + e;
}

std::optional<int> Program::open_screen(std::string& error) {
    Parts& p = *m_parts;
    p.fonts = platform::FontLibrary::open(error);
    if (!p.fonts) return exit_code::kBadCommandLine;
    const ScreenMeasurements measured = measure_screen(m_command_line.screen);
    const platform::FontRequest ui_font = system_font(measured);
    if (platform::FontResult found = p.fonts->font(ui_font); found.font == nullptr) {
        error = "no font for \"" + ui_font.family + "\": " + found.error;
        return exit_code::kBadCommandLine;
    }
    // The backend opens the working size: on VGA and larger the 36 rows the handheld's bars took.
    const platform::Size working = measured.working;
    if (m_command_line.display == platform::DisplayChoice::Headless) {
        auto headless = std::make_unique<platform::HeadlessDisplay>(working);
        p.headless = headless.get();
        p.display = std::move(headless);
    } else {
        p.display = platform::SdlDisplay::open(working, m_command_line.zoom, error);
        if (!p.display) return exit_code::kBadCommandLine;
    }
    p.screen = std::make_unique<platform::Screen>(p.ui, *p.display, *p.fonts, ui_font);
    // The shell's on-screen keyboard, which the program shows while the operator must type: a
    // touch-only field computer has no other keys.
    p.keyboard = std::make_unique<platform::SoftKeyboard>(*p.screen);
    // Closing the desktop window leaves the program as its "E&xit" button does.
    p.screen->set_quit_handler([this] {
        m_main.post(platform::msg::command, main_button_command(static_cast<int>(MainAction::Exit)));
    });
    return std::nullopt;
}

std::optional<int> Program::create_windows(std::string& error) {
    Parts& p = *m_parts;
    p.host = p.ui.create({&program_host_class(), "", {}, {}, platform::WindowStyle::None, 0,
                          platform::UserData::borrowed(p.host_state)});
    const platform::Window host = p.host;
    p.main_state = std::make_unique<MainWindowState>(p.app, p.files, p.classes, p.keep_alive,
                                                   [host] { host.post(host_message::kResetIdleTimer); });
    hide_soft_keyboard_button(p.ui);
    m_main = p.ui.create({p.classes.find(kMainWndClassName), kMainWndTitle, {},
                          platform::Rect::from_size({0, 0}, m_command_line.screen), platform::WindowStyle::Visible, 0,
                          platform::UserData::borrowed(*p.main_state)});
    if (m_main.is_null()) {
        switch (p.main_state->end) {
        case StartupEnd::SettingsCorrupted:
            error = "the settings file was corrupted and has been deleted; start the program again";
            break;
        case StartupEnd::SettingsUnusable: error = p.main_state->settings_problem; break;
        default: error = "cannot create the main window"; break;
        }
        return exit_code::kNoMainWindow;
    }
    p.host_state.main = m_main;
    const platform::Rect client = m_main.client_rect();
    const ScreenMeasurements m = measure_screen({client.width(), client.height()});
    m_main.move(platform::Rect::from_size({0, 0}, m.working));
    m_main.update();
    watch_signals();
    return std::nullopt;
}

// SIGINT and SIGTERM leave as "E&xit" does; the run and its data file are closed by end(). A
// second copy's front request raises the desktop window. The lock file names this process only
// once the request is watched: unwatched, it would end the program.
void Program::watch_signals() {
    Parts& p = *m_parts;
    const platform::Window main = m_main;
    const platform::Window host = p.host;
    const bool watched = p.signals.start([main, host](int number) {
        if (number == platform::kFrontRequestSignal) {
            host.post(host_message::kBringToFront);
        } else {
            main.post(platform::msg::command, main_button_command(static_cast<int>(MainAction::Exit)));
        }
    });
    if (watched) p.lock->record_process_id();
}

int Program::run(std::string& error) {
    Parts& p = *m_parts;
    const int code = p.ui.run();
    collect_script_errors(error);
    end();
    return code;
}

// Every way out passes here: nothing an open data file has received may be lost.
void Program::end() {
    if (!m_parts) return;
    Parts& p = *m_parts;
    p.keep_alive.stop();
    // A run still going is ended as its "E&xit" would, without asking: its readers stop, the
    // end records are written and the data file is closed on storage.
    leave_run(p.app, LeaveKind::ProgramEnd);
    if (p.app.data_file.is_open()) p.app.data_file.close();
    p.signals.stop();
    if (m_main.alive()) m_main.destroy();
}

namespace {

// --help, --version and --list-ports: answered on standard output without starting the program.
int answer(platform::CommandRequest request, const BuildConfig& build, const std::string& name,
           const platform::CommandLine& command_line) {
    const std::string build_name = std::filesystem::path(name).filename().string();
    const std::filesystem::path root = platform::resolve_device_root(command_line.root.value_or(""));
    if (request == platform::CommandRequest::Help) {
        std::cout << help_text(build, build_name, root);
    } else if (request == platform::CommandRequest::Version) {
        std::cout << version_text(build, build_name);
    } else {
        const PortMap map = read_port_map(root);
        for (const std::string& problem : map.problems) std::cerr << name << ": " << problem << "\n";
        const std::filesystem::path dev_dir = platform::serial_device_dir();
        std::cout << port_listing(platform::find_serial_devices(dev_dir), ports_in_force(map, command_line.ports),
                                  dev_dir);
    }
    return std::cout.flush() ? 0 : 1;
}

}  // namespace

int run_program(const BuildConfig& build, const InstrumentFamily& family, int argc, const char* const* argv) {
    const std::string name = argc > 0 ? argv[0] : "zel";
    platform::CommandLineResult parsed = platform::parse_command_line(argc, argv);
    if (!parsed.command_line) {
        std::cerr << name << ": " << parsed.error << "\n"
                  << "Try '" << name << " --help' for the options.\n";
        return exit_code::kBadCommandLine;
    }
    if (parsed.command_line->request != platform::CommandRequest::Run)
        return answer(parsed.command_line->request, build, name, *parsed.command_line);
    platform::SystemClock clock;
    Program program(build, family, std::move(*parsed.command_line), clock);
    for (const std::string& problem : program.port_map_problems()) std::cerr << name << ": " << problem << "\n";
    std::string error;
    std::optional<int> early = program.start(error);
    if (!error.empty()) std::cerr << name << ": " << error << "\n";
    if (early) return *early;
    error.clear();
    const int code = program.run(error);
    if (!error.empty()) std::cerr << name << ": " << error << "\n";
    return code;
}

}  // namespace zel
