#pragma once

// A whole program in this process on the headless screen, its instrument on COM1 a pseudo-terminal
// whose far end the benchmark plays, run by its own message loop: one run after another, each into
// a data file of its own.

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/program.h"
#include "bench/support/bench_program.h"
#include "bench/support/run_rig_parts.h"
#include "core/build_config.h"
#include "platform/clock/clock.h"
#include "platform/gfx/color.h"
#include "platform/shell/command_line.h"
#include "platform/ui/window.h"
#include "tests/support/pseudo_terminal.h"

namespace zel::bench {

// What tells one family's rig from another's.
struct StreamRigSetup {
    const BuildConfig* build = nullptr;
    std::string root_stem;    // the temporary device root's name
    std::string data_folder;  // where the runs' data files go
    // A data file is named the stem, its number in five digits and the extension.
    std::string file_stem;
    std::string file_extension;
    // The family's own settings, made once the program started (the GPS is off in every rig).
    std::function<void(AppState&)> settings;
};

class StreamRunRig {
public:
    // `more_ports` beside the instrument on COM1 (an output port the benchmark reads).
    explicit StreamRunRig(const StreamRigSetup& setup, const std::vector<platform::PortMapping>& more_ports = {});
    ~StreamRunRig();
    StreamRunRig(const StreamRunRig&) = delete;
    StreamRunRig& operator=(const StreamRunRig&) = delete;

    // Why the program or the last step could not go on; empty while all is well.
    const std::string& error() const { return m_error; }
    // "&Logging": true once the run window shows (an instrument's start command answered).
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
    // Ends the run if one is under way.
    void end_active_run();
    // Captions of the message boxes shown since the program started.
    const std::vector<std::string>& boxes() const { return m_watch.captions; }

    AppState& app() { return m_program->app(); }
    const BuildConfig& build() const { return *m_build; }
    const test::PseudoTerminal& instrument() const { return m_instrument; }

private:
    const BuildConfig* m_build;
    std::string m_data_folder;
    std::string m_file_stem;
    std::string m_file_extension;
    BenchRoot m_root;
    test::PseudoTerminal m_instrument;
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
