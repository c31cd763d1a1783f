/*
 * Holds a whole program in this process on the headless display, with the instrument's
 * pseudo-terminal on port 1, and lets a benchmark run it one Logging run after another. A
 * constructor failure stays in m_error, and while it is set every start method returns false.
 * start_run must come before start_logging. start_logging names the next numbered data file and
 * keeps the profile's pixels at Go for profile_drawn to compare. end_run leaves the run and
 * returns the file's host path, and the destructor ends any run still active.
 */
#include "bench/support/stream_run_rig.h"

#include <cstdio>

#include "app/run_control/run_end.h"
#include "app/startup/main_window.h"
#include "bench/support/logging_steps.h"
#include "platform/ui/screen.h"

namespace zel::bench {

StreamRunRig::StreamRunRig(const StreamRigSetup& setup, const std::vector<platform::PortMapping>& more_ports)
    : m_build(setup.build),
      m_data_folder(setup.data_folder),
      m_file_stem(setup.file_stem),
      m_file_extension(setup.file_extension),
      m_root(setup.root_stem) {
    platform::CommandLine line;
    line.root = m_root.path().string();
    line.display = platform::DisplayChoice::Headless;
    line.ports.push_back({1, m_instrument.path()});
    line.ports.insert(line.ports.end(), more_ports.begin(), more_ports.end());
    m_program = std::make_unique<Program>(*setup.build, line, m_clock);
    if (m_program->start(m_error)) {
        if (m_error.empty()) m_error = "the program did not start";
        return;
    }
    // The family's settings run after this, so a family can turn the GPS back on.
    app().settings.gps_enabled = 0;
    if (setup.settings) setup.settings(app());
    prepare_for_runs(*m_program, m_root, m_data_folder);
    m_watcher = start_box_watch(*m_program, m_watch);
    m_program->screen().pump();
}

StreamRunRig::~StreamRunRig() {
    end_active_run();
}

bool StreamRunRig::start_run() {
    if (!m_error.empty()) return false;
    if (!press_logging(*m_program)) {
        m_error = "the run did not start";
        return false;
    }
    return true;
}

bool StreamRunRig::start_logging() {
    if (!m_error.empty()) return false;
    char number[16];
    // The count rises before formatting, so the first file is the stem, "00001" and the extension,
    // and the next is "00002".
    std::snprintf(number, sizeof number, "%05d", ++m_files);
    const std::string chosen = m_data_folder + "\\" + m_file_stem + number + m_file_extension;
    // Kept as the host's path for end_run to return.
    m_file = m_program->main_state().files.host_path(chosen);
    m_error = create_file_and_go(*m_program, chosen);
    if (!m_error.empty()) return false;
    // Snapshot taken just after Go, for profile_drawn to compare.
    m_profile_at_go = profile_pixels(*m_program);
    return true;
}

bool StreamRunRig::run_until(const std::function<bool()>& done, std::chrono::steady_clock::duration limit) {
    return bench::run_until(*m_program, done, limit);
}

bool StreamRunRig::profile_drawn() const {
    // An empty snapshot, as before any Go, gives false even when the pixels differ.
    return m_program->app().display.view.mode == ViewMode::Profile && !m_profile_at_go.empty() &&
           profile_pixels(*m_program) != m_profile_at_go;
}

std::filesystem::path StreamRunRig::end_run() {
    leave_run(app(), LeaveKind::ProgramEnd);
    m_program->screen().pump();
    return m_file;
}

void StreamRunRig::end_active_run() {
    // Skipped when no run is active, so calling it after end_run does nothing.
    if (m_program && app().run_status.active) end_run();
}

}  // namespace zel::bench
