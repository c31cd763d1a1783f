/*
 * Drives the whole program through a headless display for the benchmarks. The constructor starts
 * it with COM1 and COM2 mapped to the two pseudo-terminals and prepares it for runs. start_logging
 * opens a numbered data file and presses Go, run_until spins the program's own message loop, and
 * end_run leaves the run. Failures are kept as text in m_error, which start_logging checks first,
 * so a rig that did not start refuses every run. Two helpers read the process and thread CPU
 * clocks.
 */
#include "bench/logging_run/logging_run_rig.h"

#include <stdlib.h>
#include <time.h>

#include <cstdio>
#include <fstream>

#include "app/commands/command_code.h"
#include "bench/support/logging_steps.h"
#include "bench/support/run_rig_parts.h"
#include "app/commands/logging_commands.h"
#include "app/data_file/data_file_creation.h"
#include "app/run_control/run_end.h"
#include "app/startup/main_window.h"
#include "core/run/run_state.h"
#include "platform/backend/headless/headless_display.h"
#include "platform/backend/key_codes.h"
#include "platform/ui/screen.h"
#include "platform/ui/window_system.h"

namespace zel::bench {

namespace {

constexpr const char* kDataFolder = "My Documents\\DATAZEL601";

}  // namespace

LoggingRunRig::LoggingRunRig(WithGps gps) {
    platform::CommandLine line;
    line.root = m_root.path().string();
    line.display = platform::DisplayChoice::Headless;
    line.ports.push_back({1, m_instrument.path()});
    line.ports.push_back({2, m_gps.path()});
    m_program = std::make_unique<Program>(kGrad601Build, line, m_clock);
    if (m_program->start(m_error)) {
        // The start may leave no message, so one is set here to keep error() non-empty and make
        // start_logging refuse.
        if (m_error.empty()) m_error = "the program did not start";
        return;
    }
    AppState& a = app();
    a.settings.gps_enabled = gps == WithGps::Yes ? 1 : 0;
    a.settings.sensors = 2;
    prepare_for_runs(*m_program, m_root, kDataFolder);
    m_watcher = start_box_watch(*m_program, m_watch);
    m_program->screen().pump();
}

LoggingRunRig::~LoggingRunRig() {
    // Leaves a run the benchmark left open, so the data file ends whole.
    if (m_program && m_program->app().data_file.is_open()) end_run();
}

bool LoggingRunRig::start_logging() {
    if (!m_error.empty()) return false;
    AppState& a = app();
    m_program->headless()->inject(platform::DisplayEvent::key_down(platform::key::letter('L')));
    m_program->headless()->inject(platform::DisplayEvent::key_up(platform::key::letter('L')));
    m_program->screen().pump();
    if (!a.display.view.logging.visible()) {
        m_error = "the run did not start";
        return false;
    }
    char chosen[64];
    // ++m_runs numbers runs from one: the first file is R00001.601 in the data folder.
    std::snprintf(chosen, sizeof chosen, "%s\\R%05d.601", kDataFolder, ++m_runs);
    m_file = m_program->main_state().files.host_path(chosen);
    m_error = create_file_and_go(*m_program, chosen);
    if (!m_error.empty()) return false;
    // This snapshot, taken right after Go, is what profile_drawn compares against; while it is
    // empty, profile_drawn stays false.
    m_profile_at_go = profile_pixels(*m_program);
    return true;
}

bool LoggingRunRig::profile_drawn() const {
    return m_program->app().display.view.mode == ViewMode::Profile && !m_profile_at_go.empty() &&
           profile_pixels(*m_program) != m_profile_at_go;
}

void LoggingRunRig::run_until(const std::function<bool()>& done, std::chrono::steady_clock::duration limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // The deadline is tested alongside done(), so a condition that never holds still returns once
    // limit has passed.
    m_program->ui().run_modal(platform::Window{},
                              [&] { return done() || std::chrono::steady_clock::now() >= deadline; });
}

std::filesystem::path LoggingRunRig::end_run() {
    leave_run(app(), LeaveKind::ProgramEnd);
    m_program->screen().pump();
    return m_file;
}

namespace {

double cpu_seconds(clockid_t clock) {
    timespec t{};
    ::clock_gettime(clock, &t);
    // For example, 3 s and 500000000 ns give 3.5 seconds.
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

}  // namespace

double process_cpu_seconds() { return cpu_seconds(CLOCK_PROCESS_CPUTIME_ID); }

double thread_cpu_seconds() { return cpu_seconds(CLOCK_THREAD_CPUTIME_ID); }

}  // namespace zel::bench
