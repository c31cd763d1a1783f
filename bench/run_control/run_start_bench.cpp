// From "&Logging" to the first reading on storage, headless: the run start with its settle
// waits, the data file created, logging started, and a GRAD601 on a pseudo-terminal sending
// twenty readings a second. An iteration ends when the first reading has been recorded.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "app/app_state.h"
#include "app/data_file/data_file_creation.h"
#include "app/program.h"
#include "app/run_control/run_end.h"
#include "app/startup/main_window.h"
#include "core/run/run_state.h"
#include "platform/backend/headless/headless_display.h"
#include "platform/backend/key_codes.h"
#include "platform/ui/screen.h"
#include "tests/support/pseudo_terminal.h"

namespace zel {
namespace {

using Clock = std::chrono::steady_clock;

// Plays the instrument until stopped.
class Grad601Player {
public:
    // The thread starts during construction; m_running is declared before m_thread, so it is
    // already true when the loop first reads it. One sentence every 50 ms gives twenty readings a
    // second.
    explicit Grad601Player(const test::PseudoTerminal& pty)
        : m_thread([this, &pty] {
              while (m_running.load()) {
                  pty.send("$PBAR,12.5\r\n");
                  std::this_thread::sleep_for(std::chrono::milliseconds(50));
              }
          }) {}
    // Clears the flag and joins, so the thread stops within one 50 ms sleep and before the
    // pseudo-terminal it borrows is destroyed.
    ~Grad601Player() {
        m_running.store(false);
        m_thread.join();
    }

private:
    std::atomic<bool> m_running{true};
    std::thread m_thread;
};

void BM_RunStartToFirstRecordedReading(benchmark::State& state) {
    char pattern[] = "/tmp/zel-bench-run-XXXXXX";
    const std::filesystem::path root = ::mkdtemp(pattern);
    test::PseudoTerminal instrument;
    Grad601Player player(instrument);
    platform::SystemClock clock;
    platform::CommandLine line;
    line.root = root.string();
    line.display = platform::DisplayChoice::Headless;
    line.ports.push_back({1, instrument.path()});
    {
        Program program(kGrad601Build, line, clock);
        std::string error;
        if (program.start(error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        AppState& app = program.app();
        app.settings.gps_enabled = 0;
        program.main_state().files.create_folder("My Documents\\DATAZEL601");
        int run = 0;
        for (auto _ : state) {
            const auto start = Clock::now();
            program.headless()->inject(platform::DisplayEvent::key_down(platform::key::letter('L')));
            program.headless()->inject(platform::DisplayEvent::key_up(platform::key::letter('L')));
            program.screen().pump();
            char chosen[64];
            // A fresh name each iteration, B00001.601, B00002.601 and so on, so no iteration
            // reuses a file.
            std::snprintf(chosen, sizeof chosen, "My Documents\\DATAZEL601\\B%05d.601", ++run);
            if (create_data_file(app, program.main_state().files, chosen, RunFacts{}).outcome !=
                DataFileCreation::Created) {
                state.SkipWithError("the data file was not created");
                break;
            }
            app.run_status.state = RunState::Logging;
            // Polls every 200 µs, pumping the screen so readings get handled; there is no time
            // limit on this wait.
            while (app.counters.reading_counter == 0) {
                program.screen().pump();
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
            // The manual time covers the key press to the first recorded reading and leaves out
            // the run end below.
            state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
            // Ends the run before the next iteration's key press.
            leave_run(app, LeaveKind::ProgramEnd);
            program.screen().pump();
        }
    }
    std::filesystem::remove_all(root);
}
// Ten fixed iterations, each timed by SetIterationTime.
BENCHMARK(BM_RunStartToFirstRecordedReading)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
}  // namespace zel

BENCHMARK_MAIN();
