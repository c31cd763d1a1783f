#include "bench/em61mk2/em61mk2_run_rig.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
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

constexpr const char* kDataFolder = "My Documents\\DATAZEL61MK2";
// How long the player waits for bytes before it looks whether it should end.
constexpr int kPlayerLookMs = 20;

devsim::TriggeredSignal signal_answering(devsim::TriggeredSignal::Answer answer) {
    devsim::TriggeredSignal signal;
    signal.answer = answer;
    return signal;
}

}  // namespace

PlayedEm61Mk2::PlayedEm61Mk2(const test::PseudoTerminal& pty, devsim::TriggeredSignal::Answer answer)
    : m_pty(pty), m_instrument(signal_answering(answer)) {
    // A purge of the port may empty what poll reported; a blocking read would then hold the thread.
    ::fcntl(m_pty.master(), F_SETFL, ::fcntl(m_pty.master(), F_GETFL) | O_NONBLOCK);
    m_thread = std::thread([this] { play(); });
}

PlayedEm61Mk2::~PlayedEm61Mk2() {
    m_running.store(false);
    if (m_thread.joinable()) m_thread.join();
}

bool PlayedEm61Mk2::send(std::string_view bytes) const {
    while (!bytes.empty() && m_running.load()) {
        pollfd p{m_pty.master(), POLLOUT, 0};
        if (::poll(&p, 1, kPlayerLookMs) <= 0) continue;
        const ssize_t n = ::write(m_pty.master(), bytes.data(), bytes.size());
        if (n < 0 && errno != EAGAIN && errno != EINTR) return false;
        if (n > 0) bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return bytes.empty();
}

void PlayedEm61Mk2::play() {
    const auto start = std::chrono::steady_clock::now();
    char buffer[256];
    while (m_running.load()) {
        pollfd p{m_pty.master(), POLLIN, 0};
        if (::poll(&p, 1, kPlayerLookMs) <= 0) continue;
        const ssize_t n = ::read(m_pty.master(), buffer, sizeof buffer);
        if (n <= 0) {
            // Emptied by a purge, or hung up while no run holds the port.
            if (n < 0 && errno != EAGAIN) std::this_thread::sleep_for(std::chrono::milliseconds(kPlayerLookMs));
            continue;
        }
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const std::string answer = m_instrument.receive({buffer, static_cast<std::size_t>(n)}, seconds);
        if (!answer.empty()) send(answer);
    }
}

Em61Mk2RunRig::Em61Mk2RunRig(devsim::TriggeredSignal::Answer answer) : m_played(m_instrument, answer) {
    platform::CommandLine line;
    line.root = m_root.path().string();
    line.display = platform::DisplayChoice::Headless;
    line.ports.push_back({1, m_instrument.path()});
    m_program = std::make_unique<Program>(kEm61Mk2Build, line, m_clock);
    if (m_program->start(m_error)) {
        if (m_error.empty()) m_error = "the program did not start";
        return;
    }
    AppState& a = app();
    a.settings.gps_enabled = 0;
    // Every frame reaches the window: the Auto survey mode's decimation comes out at 1.
    a.settings.reading_interval = 0.05f;
    prepare_for_runs(*m_program, m_root, kDataFolder);
    m_watcher = start_box_watch(*m_program, m_watch);
    m_program->screen().pump();
}

Em61Mk2RunRig::~Em61Mk2RunRig() {
    if (m_program && app().run_status.active) end_run();
}

bool Em61Mk2RunRig::start_run() {
    if (!m_error.empty()) return false;
    if (!press_logging(*m_program)) {
        m_error = "the run did not start";
        return false;
    }
    return true;
}

bool Em61Mk2RunRig::start_logging() {
    if (!m_error.empty()) return false;
    char chosen[64];
    std::snprintf(chosen, sizeof chosen, "%s\\B%05d.P61", kDataFolder, ++m_files);
    m_file = m_program->main_state().files.host_path(chosen);
    m_error = create_file_and_go(*m_program, chosen);
    if (!m_error.empty()) return false;
    m_profile_at_go = profile_pixels(*m_program);
    return true;
}

bool Em61Mk2RunRig::run_until(const std::function<bool()>& done, std::chrono::steady_clock::duration limit) {
    return bench::run_until(*m_program, done, limit);
}

bool Em61Mk2RunRig::profile_drawn() const {
    return m_program->app().display.view.mode == ViewMode::Profile && !m_profile_at_go.empty() &&
           profile_pixels(*m_program) != m_profile_at_go;
}

std::filesystem::path Em61Mk2RunRig::end_run() {
    leave_run(app(), LeaveKind::ProgramEnd);
    m_program->screen().pump();
    return m_file;
}

}  // namespace zel::bench
