#pragma once

// The whole EM61-MK2 program in this process on the headless screen, its instrument on COM1 a
// pseudo-terminal whose far end a thread of the benchmark plays, run by its own message loop.

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "app/app_state.h"
#include "app/program.h"
#include "bench/support/bench_program.h"
#include "bench/support/run_rig_parts.h"
#include "platform/clock/clock.h"
#include "platform/gfx/color.h"
#include "platform/ui/window.h"
#include "tests/support/pseudo_terminal.h"
#include "tools/devsim/triggered_instrument.h"

namespace zel::bench {

// The instrument's end of the port: answers the start command as the simulator's instrument does
// and, triggered, writes its frame the moment it reads an "A". Free-running, it writes nothing
// after its answer; the benchmark plays the stream itself.
class PlayedEm61Mk2 {
public:
    PlayedEm61Mk2(const test::PseudoTerminal& pty, devsim::TriggeredSignal::Answer answer);
    ~PlayedEm61Mk2();
    PlayedEm61Mk2(const PlayedEm61Mk2&) = delete;
    PlayedEm61Mk2& operator=(const PlayedEm61Mk2&) = delete;

private:
    void play();
    bool send(std::string_view bytes) const;

    const test::PseudoTerminal& m_pty;
    devsim::TriggeredInstrument m_instrument;
    std::atomic<bool> m_running{true};
    std::thread m_thread;
};

class Em61Mk2RunRig {
public:
    explicit Em61Mk2RunRig(devsim::TriggeredSignal::Answer answer);
    ~Em61Mk2RunRig();

    // Why the program or the last step could not go on; empty while all is well.
    const std::string& error() const { return m_error; }
    // "&Logging": true once the instrument answered its start command and the run window shows.
    bool start_run();
    // A new data file and "&Go": true when the run is Logging.
    bool start_logging();
    // The program's message loop until done() holds or `limit` has passed; done() is asked after
    // every message. True when it held.
    bool run_until(const std::function<bool()>& done, std::chrono::steady_clock::duration limit);
    // Whether the profile's pixels changed since "&Go".
    bool profile_drawn() const;
    // Leaves the run as the program's end does; the data file, closed whole.
    std::filesystem::path end_run();
    // Captions of the message boxes shown since the program started.
    const std::vector<std::string>& boxes() const { return m_watch.captions; }

    AppState& app() { return m_program->app(); }
    const test::PseudoTerminal& instrument() const { return m_instrument; }

private:
    BenchRoot m_root{"zel-bench-em61mk2"};
    test::PseudoTerminal m_instrument;
    PlayedEm61Mk2 m_played;
    platform::SystemClock m_clock;
    std::unique_ptr<Program> m_program;
    BoxWatch m_watch;
    platform::Window m_watcher;
    std::filesystem::path m_file;
    std::vector<platform::Color> m_profile_at_go;
    int m_files = 0;
    std::string m_error;
};

}  // namespace zel::bench
