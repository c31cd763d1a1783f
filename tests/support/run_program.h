#pragma once

// The whole program in this process on a headless screen, its ports on pseudo-terminals, with a
// watcher that reads and answers every message box the run shows.

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <fstream>
#include <functional>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/app_state.h"
#include "app/data_file/data_file_creation.h"
#include "app/program.h"
#include "app/startup/main_window.h"
#include "core/build_config.h"
#include "platform/backend/headless/headless_display.h"
#include "platform/backend/key_codes.h"
#include "platform/clock/clock.h"
#include "platform/ui/controls/controls.h"
#include "platform/ui/screen.h"
#include "platform/ui/window_system.h"
#include "tests/support/pseudo_terminal.h"
#include "tests/support/temp_dir.h"

namespace zel::test {

// A message box as the operator saw it: its caption and its lines joined by single blanks.
struct ShownBox {
    std::string caption;
    std::string text;
    friend bool operator==(const ShownBox&, const ShownBox&) = default;
};
inline std::ostream& operator<<(std::ostream& os, const ShownBox& b) {
    return os << "{\"" << b.caption << "\", \"" << b.text << "\"}";
}

// Wrapped lines come back joined by one blank; CR LF and line feeds in a text count as one too.
inline std::string as_shown(std::string_view text) {
    std::string out;
    bool blank = false;
    for (char c : text) {
        const bool space = c == ' ' || c == '\r' || c == '\n';
        if (space) {
            blank = !out.empty();
            continue;
        }
        if (blank) out += ' ';
        blank = false;
        out += c;
    }
    return out;
}

// Looks for an open message box on every timer turn, the nested loop of the box included, notes
// it once and answers it with the next key queued (Enter when none is).
struct BoxWatch {
    platform::HeadlessDisplay* display = nullptr;
    std::vector<ShownBox> shown;
    std::deque<platform::KeyCode> answers;
    // When set, asked first about every new box: false leaves that box unanswered.
    std::function<bool(const ShownBox&)> before_answer;
    platform::WindowId answered = 0;
};

// The box that takes input now: the one holding the focus, which is the newest when one box
// opened over another.
inline platform::Window newest_box(platform::WindowSystem& ui) {
    for (platform::Window w = ui.focus(); !w.is_null(); w = w.parent()) {
        if (w.class_name() == "Dialog") return w;
    }
    return ui.find("Dialog");
}

inline platform::LResult box_watch_timer(platform::Window w, platform::MessageId, platform::WParam, platform::LParam) {
    BoxWatch* watch = w.data<BoxWatch>();
    platform::WindowSystem* ui = w.system();
    if (watch == nullptr || ui == nullptr) return 0;
    const platform::Window box = newest_box(*ui);
    if (box.is_null() || box.id() == watch->answered) return 0;
    watch->answered = box.id();
    std::string lines;
    for (const platform::Window& child : box.children()) {
        if (platform::control_kind(child) == platform::ControlKind::Static) lines += child.text() + " ";
    }
    watch->shown.push_back({box.text(), as_shown(lines)});
    if (watch->before_answer && !watch->before_answer(watch->shown.back())) return 0;
    platform::KeyCode answer = platform::key::enter;
    if (!watch->answers.empty()) {
        answer = watch->answers.front();
        watch->answers.pop_front();
    }
    watch->display->inject(platform::DisplayEvent::key_down(answer));
    watch->display->inject(platform::DisplayEvent::key_up(answer));
    return 0;
}
inline constexpr platform::MessageEntry kBoxWatchTable[] = {{platform::msg::timer, box_watch_timer}};
inline constexpr platform::WindowClass kBoxWatchClass{"BoxWatch", kBoxWatchTable};

inline constexpr platform::TimerId kBoxWatchTimer = 7;

class RunProgram {
public:
    // The instrument on COM1 and the GPS receiver on COM2, where the test puts them.
    RunProgram(const std::filesystem::path& root, const std::string& instrument_path, const std::string& gps_path,
               const platform::Clock& clock, const BuildConfig& build = kGrad601Build,
               const std::vector<platform::PortMapping>& more_ports = {}) {
        platform::CommandLine line;
        line.root = root.string();
        line.display = platform::DisplayChoice::Headless;
        if (!instrument_path.empty()) line.ports.push_back({1, instrument_path});
        if (!gps_path.empty()) line.ports.push_back({2, gps_path});
        line.ports.insert(line.ports.end(), more_ports.begin(), more_ports.end());
        program = std::make_unique<Program>(build, line, clock);
    }

    // Starts the program and the box watcher, whose timer runs every `watch_ms` of the clock.
    void start(std::uint32_t watch_ms = 5) {
        std::string error;
        ASSERT_FALSE(program->start(error)) << error;
        watch.display = program->headless();
        watcher = program->ui().create({&kBoxWatchClass, "", {}, {}, platform::WindowStyle::None, 0,
                                       platform::UserData::borrowed(watch)});
        watcher.set_timer(kBoxWatchTimer, watch_ms);
        program->screen().pump();
    }

    // Re-arms the watcher: its timer goes after every timer set before, so when both fall due
    // on the same tick of a manual clock the other fires first and the watcher runs inside the
    // box that one opens.
    void watch_boxes_after(std::uint32_t ms) {
        watcher.kill_timer(kBoxWatchTimer);
        watcher.set_timer(kBoxWatchTimer, ms);
    }

    AppState& app() { return program->app(); }
    const platform::DeviceFiles& files() { return program->main_state().files; }
    platform::Window main_window() const { return program->main_window(); }

    void press(platform::KeyCode code) {
        program->headless()->inject(platform::DisplayEvent::key_down(code));
        program->headless()->inject(platform::DisplayEvent::key_up(code));
    }
    // "&Logging" on the start screen.
    void start_run() {
        press(platform::key::letter('L'));
        pump();
    }
    std::size_t pump() { return program->screen().pump(); }
    // Lets the program run for `ms` of real time, as its readers deliver.
    void run_for(int ms) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (std::chrono::steady_clock::now() < end) {
            pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        pump();
    }

    // Runs the program until the condition holds or the limit passes; true when it held.
    template <class Condition>
    bool run_until(Condition condition, std::chrono::milliseconds limit) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!condition()) {
            if (std::chrono::steady_clock::now() >= end) return false;
            run_for(5);
        }
        return true;
    }

    // What "&File" does with the proposed name accepted: the file is created and the run
    // stands by.
    std::filesystem::path create_file(const std::string& base_name) {
        const std::string chosen = "My Documents\\DATAZEL601\\" + base_name + ".601";
        files().create_folder("My Documents\\DATAZEL601");
        const CreatedDataFile created = create_data_file(app(), files(), chosen, RunFacts{});
        EXPECT_EQ(created.outcome, DataFileCreation::Created);
        app().run_status.state = RunState::StandBy;
        return files().host_path(chosen);
    }

    std::unique_ptr<Program> program;
    BoxWatch watch;
    platform::Window watcher;
};

// The records of a data file, each without its line feed; a size that is no multiple of the
// record length fails.
inline std::vector<std::string> data_records(const std::filesystem::path& file, std::size_t length = 27) {
    const std::string bytes = file_bytes(file);
    EXPECT_EQ(bytes.size() % length, 0u) << file;
    std::vector<std::string> records;
    for (std::size_t at = 0; at + length <= bytes.size(); at += length) {
        EXPECT_EQ(bytes[at + length - 1], '\n') << "record " << records.size();
        records.push_back(bytes.substr(at, length - 1));
    }
    return records;
}

// The texts of the event records, in file order, as written (eleven columns).
inline std::vector<std::string> event_texts(const std::vector<std::string>& records) {
    std::vector<std::string> texts;
    for (const std::string& r : records) {
        if (r[0] == 'X') texts.push_back(r.substr(1, 11));
    }
    return texts;
}

// The meminfo file the memory check reads, with this much available memory.
inline std::filesystem::path fake_meminfo(const TempDir& dir, std::uint64_t available_kb) {
    const std::filesystem::path file = dir / "meminfo";
    std::ofstream(file) << "MemTotal:        4000000 kB\nMemFree:          " << available_kb
                        << " kB\nMemAvailable:     " << available_kb << " kB\n";
    return file;
}

}  // namespace zel::test
