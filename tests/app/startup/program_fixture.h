/*
 * Gives each test a private temporary device root and runs the program in this process on a
 * headless display driven by a manual clock. StartupRoot makes a unique folder with mkdtemp and
 * removes it, with everything inside, when it goes out of scope; its static helpers read and write
 * files as raw bytes. HeadlessProgram builds a Program from a command line naming that root, the
 * screen size, the port mappings and the headless display. Tests call start, queue input through
 * display() or press(), and let pump() or the program's run deliver it.
 */
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/app_state.h"
#include "app/program.h"
#include "app/startup/main_window.h"
#include "core/build_config.h"
#include "platform/backend/headless/headless_display.h"
#include "platform/backend/key_codes.h"
#include "platform/clock/clock.h"
#include "platform/ui/screen.h"
#include "platform/ui/window_system.h"
#include "tests/support/crlf_lines.h"

namespace zel::test {

// A device root of its own, removed afterwards.
class StartupRoot {
public:
    // mkdtemp fills in the trailing XXXXXX in place, so the pattern buffer becomes the path; if it
    // fails, m_path stays empty and the destructor removes nothing.
    StartupRoot() {
        std::string pattern = (std::filesystem::temp_directory_path() / "zel-startup-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) m_path = pattern;
    }
    ~StartupRoot() {
        // The error_code overload reports a failed removal into a value that is then ignored
        // instead of throwing from the destructor.
        std::error_code ignored;
        if (!m_path.empty()) std::filesystem::remove_all(m_path, ignored);
    }
    StartupRoot(const StartupRoot&) = delete;
    StartupRoot& operator=(const StartupRoot&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    // The root has no "Storage", so the settings live in "\BRUINI".
    std::filesystem::path settings_file() const { return m_path / "BRUINI" / "Z601CX.INI"; }

    // Binary mode keeps the CRLF line ends that tests compare byte for byte; a file that does not
    // exist reads as an empty string.
    static std::string contents(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Parent folders are made first, so a settings file can be written into "BRUINI" before any
    // program has created it.
    static void write(const std::filesystem::path& file, const std::string& text) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

private:
    std::filesystem::path m_path;
};

// The program in this process on a headless screen.
struct HeadlessProgram {
    HeadlessProgram(const std::filesystem::path& root, platform::Size screen, platform::Tick start_tick = 1000,
                    const BuildConfig& build = kGrad601Build, std::vector<platform::PortMapping> ports = {})
        : clock(start_tick) {
        platform::CommandLine line;
        line.root = root.string();
        line.screen = screen;
        line.ports = std::move(ports);
        line.display = platform::DisplayChoice::Headless;
        program = std::make_unique<Program>(build, line, clock);
    }

    // An empty result means the program started; otherwise it is the exit code and error holds the
    // message, which is why tests ASSERT_FALSE on it.
    std::optional<int> start() { return program->start(error); }
    platform::HeadlessDisplay& display() { return *program->headless(); }
    std::size_t pump() { return program->screen().pump(); }
    // Only a key down and a key up, with no typed character between them, unlike a keyboard's
    // letter.
    void press(platform::KeyCode code) {
        display().inject(platform::DisplayEvent::key_down(code));
        display().inject(platform::DisplayEvent::key_up(code));
    }
    int selected() const { return program->main_state().selected; }
    // index must lie in 0 to kMainButtonCount - 1; it is cast to size_t before it indexes the
    // buttons.
    platform::Window button(int index) const { return program->main_state().buttons[static_cast<std::size_t>(index)]; }

    platform::ManualClock clock;
    std::unique_ptr<Program> program;
    std::string error;
};

}  // namespace zel::test
