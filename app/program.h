#pragma once

// The program: command line, one running copy per device root, the screen, the window classes,
// the main window and the message loop, and an end that leaves an open data file complete.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/build_config.h"
#include "instruments/family/instrument_family.h"
#include "platform/clock/clock.h"
#include "platform/shell/command_line.h"
#include "platform/ui/window.h"

namespace zel {

struct AppState;
struct MainWindowState;

namespace platform {
class Display;
class HeadlessDisplay;
class Screen;
class SoftKeyboard;
class WindowSystem;
}  // namespace platform

class Program {
public:
    Program(const BuildConfig& build, platform::CommandLine command_line, const platform::Clock& clock);
    Program(const BuildConfig& build, const InstrumentFamily& family, platform::CommandLine command_line,
            const platform::Clock& clock);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Everything before the message loop: the lock, fonts, screen, classes and the main window.
    // An exit code when the program ends here, with the reason in `error` (for stderr) unless the
    // operator was already told on the screen.
    std::optional<int> start(std::string& error);
    // The two halves of start: everything up to the screen and the classes, then the windows.
    std::optional<int> open(std::string& error);
    std::optional<int> create_windows(std::string& error);
    // The message loop (the script, when there is one, plays from the opening on); then the end.
    // The exit code.
    int run(std::string& error);

    platform::WindowSystem& ui();
    platform::Screen& screen();
    platform::SoftKeyboard& soft_keyboard();
    platform::Window main_window() const { return m_main; }
    AppState& app();
    // The bad lines of the device root's ports.conf, each ignored, for the operator to be told.
    const std::vector<std::string>& port_map_problems() const;
    const MainWindowState& main_state() const;
    // The headless display, or nullptr when the program shows a screen.
    platform::HeadlessDisplay* headless();

private:
    struct Parts;

    std::optional<int> open_screen(std::string& error);
    void start_script();
    void watch_signals();
    void collect_script_errors(std::string& error);
    void end();

    BuildConfig m_build;
    const InstrumentFamily& m_family;
    platform::CommandLine m_command_line;
    const platform::Clock& m_clock;
    std::unique_ptr<Parts> m_parts;
    platform::Window m_main;
};

// What an executable's main calls: parses the arguments, runs the program, returns the exit code.
int run_program(const BuildConfig& build, const InstrumentFamily& family, int argc, const char* const* argv);

}  // namespace zel
