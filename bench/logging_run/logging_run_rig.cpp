#include "bench/logging_run/logging_run_rig.h"

#include <stdlib.h>
#include <time.h>

#include <cstdio>
#include <fstream>

#include "app/commands/command_code.h"
#include "bench/support/logging_steps.h"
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

constexpr platform::TimerId kBoxWatchTimer = 7;
// Seldom: the watcher is not part of the program, and its wake-ups would count in its CPU share.
constexpr std::uint32_t kBoxWatchMs = 1000;
constexpr const char* kDataFolder = "My Documents\\DATAZEL601";

platform::LResult watch_boxes(platform::Window w, platform::MessageId, platform::WParam, platform::LParam) {
    BoxWatch* watch = w.data<BoxWatch>();
    platform::WindowSystem* ui = w.system();
    if (watch == nullptr || ui == nullptr) return 0;
    const platform::Window box = ui->find("Dialog");
    if (box.is_null() || box.id() == watch->answered) return 0;
    watch->answered = box.id();
    watch->captions.push_back(box.text());
    watch->display->inject(platform::DisplayEvent::key_down(platform::key::enter));
    watch->display->inject(platform::DisplayEvent::key_up(platform::key::enter));
    return 0;
}
constexpr platform::MessageEntry kBoxWatchTable[] = {{platform::msg::timer, watch_boxes}};
constexpr platform::WindowClass kBoxWatchClass{"BenchBoxWatch", kBoxWatchTable};

}  // namespace

LoggingRunRig::LoggingRunRig(WithGps gps) {
    platform::CommandLine line;
    line.root = m_root.path().string();
    line.display = platform::DisplayChoice::Headless;
    line.ports.push_back({1, m_instrument.path()});
    line.ports.push_back({2, m_gps.path()});
    m_program = std::make_unique<Program>(kGrad601Build, line, m_clock);
    if (m_program->start(m_error)) {
        if (m_error.empty()) m_error = "the program did not start";
        return;
    }
    AppState& a = app();
    a.settings.gps_enabled = gps == WithGps::Yes ? 1 : 0;
    a.settings.sensors = 2;
    // The start chose the map view from the GPS setting of the default settings; the runs are
    // measured with the profile drawn, as after "&Toggle View".
    a.display.view.mode = ViewMode::Profile;
    // The track reservation reads this in place of the machine's memory figures, so that a busy
    // machine does not open a warning box before the run.
    const std::filesystem::path meminfo = m_root.path() / "meminfo";
    std::ofstream(meminfo) << "MemTotal:        4000000 kB\nMemFree:         4000000 kB\nMemAvailable:    4000000 kB\n";
    a.control.meminfo_file = meminfo.string();
    m_program->main_state().files.create_folder(kDataFolder);
    m_watch.display = m_program->headless();
    m_watcher = m_program->ui().create({&kBoxWatchClass, "", {}, {}, platform::WindowStyle::None, 0,
                                        platform::UserData::borrowed(m_watch)});
    m_watcher.set_timer(kBoxWatchTimer, kBoxWatchMs);
    m_program->screen().pump();
}

LoggingRunRig::~LoggingRunRig() {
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
    std::snprintf(chosen, sizeof chosen, "%s\\R%05d.601", kDataFolder, ++m_runs);
    m_file = m_program->main_state().files.host_path(chosen);
    m_error = create_file_and_go(*m_program, chosen);
    if (!m_error.empty()) return false;
    m_profile_at_go = profile_pixels(*m_program);
    return true;
}

bool LoggingRunRig::profile_drawn() const {
    return m_program->app().display.view.mode == ViewMode::Profile && !m_profile_at_go.empty() &&
           profile_pixels(*m_program) != m_profile_at_go;
}

void LoggingRunRig::run_until(const std::function<bool()>& done, std::chrono::steady_clock::duration limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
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
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

}  // namespace

double process_cpu_seconds() { return cpu_seconds(CLOCK_PROCESS_CPUTIME_ID); }

double thread_cpu_seconds() { return cpu_seconds(CLOCK_THREAD_CPUTIME_ID); }

}  // namespace zel::bench
