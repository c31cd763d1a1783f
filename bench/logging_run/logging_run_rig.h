#pragma once

// The whole program in this process on the headless screen, its GRAD601 on COM1 and its GPS
// receiver on COM2 as pseudo-terminals that the benchmark plays, run by its own message loop.

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/bench_program.h"
#include "bench/support/run_rig_parts.h"
#include "app/app_state.h"
#include "app/program.h"
#include "platform/clock/clock.h"
#include "platform/gfx/color.h"
#include "platform/ui/window.h"
#include "tests/support/pseudo_terminal.h"

namespace zel::bench {

enum class WithGps { No, Yes };

class LoggingRunRig {
public:
    explicit LoggingRunRig(WithGps gps);
    ~LoggingRunRig();

    // Why the program or the last run could not start; empty while all is well.
    const std::string& error() const { return m_error; }
    // "&Logging", a new data file, "&Go": true when the run is Logging.
    bool start_logging();
    // The program's message loop until done() holds or `limit` has passed; done() is asked
    // after every message and at least on every idle poll.
    void run_until(const std::function<bool()>& done, std::chrono::steady_clock::duration limit);
    // Whether the profile window's pixels changed since "&Go": in the profile view only the
    // profile draws there, so false means the readings were measured without being drawn.
    bool profile_drawn() const;
    // Leaves the run as the program's end does: end records written, the file closed whole.
    std::filesystem::path end_run();
    // Captions of the message boxes shown since the program started.
    const std::vector<std::string>& boxes() const { return m_watch.captions; }

    AppState& app() { return m_program->app(); }
    const test::PseudoTerminal& instrument() const { return m_instrument; }
    const test::PseudoTerminal& gps() const { return m_gps; }

private:
    BenchRoot m_root;
    test::PseudoTerminal m_instrument;
    test::PseudoTerminal m_gps;
    platform::SystemClock m_clock;
    std::unique_ptr<Program> m_program;
    BoxWatch m_watch;
    platform::Window m_watcher;
    std::filesystem::path m_file;
    std::vector<platform::Color> m_profile_at_go;
    int m_runs = 0;
    std::string m_error;
};

// CPU time of the whole process so far, all threads.
double process_cpu_seconds();
// CPU time of the calling thread so far.
double thread_cpu_seconds();

}  // namespace zel::bench
