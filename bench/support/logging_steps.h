#pragma once

// Steps of a logging run that the run benchmarks share: a data file and "&Go", the profile's
// pixels, and the search for the highest rate recorded whole.

#include <chrono>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/commands/command_code.h"
#include "app/commands/logging_commands.h"
#include "app/data_file/data_file_creation.h"
#include "app/program.h"
#include "app/startup/main_window.h"
#include "core/run/run_state.h"
#include "platform/backend/headless/headless_display.h"
#include "platform/backend/key_codes.h"
#include "platform/gfx/color.h"
#include "platform/ui/screen.h"
#include "platform/ui/window_system.h"

namespace zel::bench {

// "&Logging" on the start screen; an instrument's start command is answered inside the key's
// handling. True once the run's window shows.
inline bool press_logging(Program& program) {
    program.headless()->inject(platform::DisplayEvent::key_down(platform::key::letter('L')));
    program.headless()->inject(platform::DisplayEvent::key_up(platform::key::letter('L')));
    program.screen().pump();
    return program.app().display.view.logging.visible() && program.app().run_status.active;
}

// The program's message loop until done() holds or `limit` has passed; done() is asked after
// every message. True when it held.
inline bool run_until(Program& program, const std::function<bool()>& done, std::chrono::steady_clock::duration limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    bool held = false;
    program.ui().run_modal(platform::Window{}, [&] {
        held = done();
        return held || std::chrono::steady_clock::now() >= deadline;
    });
    return held;
}

// A new data file at `system_path` (its folder exists) and "&Go": empty when the run is Logging,
// else why it is not.
inline std::string create_file_and_go(Program& program, const std::string& system_path) {
    AppState& app = program.app();
    if (create_data_file(app, program.main_state().files, system_path, RunFacts{}).outcome !=
        DataFileCreation::Created)
        return "the data file was not created";
    app.run_status.state = RunState::StandBy;
    run_logging_command(app, CommandCode::MainAction);  // "&Go"
    program.screen().pump();
    return app.run_status.state == RunState::Logging ? "" : "the run is not logging after \"&Go\"";
}

// The profile window's pixels as the screen shows them: taken at "&Go" and again later, they tell
// whether the profile was drawn.
inline std::vector<platform::Color> profile_pixels(Program& program) {
    const platform::Framebuffer& screen = program.screen().framebuffer();
    const platform::Rect r = program.app().display.view.profile.screen_rect().intersected(screen.bounds());
    std::vector<platform::Color> pixels;
    for (int y = r.top; y < r.bottom; ++y) pixels.insert(pixels.end(), screen.row(y) + r.left, screen.row(y) + r.right);
    return pixels;
}

// Plays the rates in turn, each a step of `step_seconds`, until one is not sustained: the highest
// step that was, the first that was not (default-made when every rate was) and the time played.
template <class Step>
struct RateSearch {
    Step highest;
    Step failed;
    double played_seconds = 0.0;
};

template <class Step, class Play>
RateSearch<Step> search_rates(std::span<const double> rates, double step_seconds, Play play) {
    RateSearch<Step> search;
    for (const double rate : rates) {
        const Step step = play(rate);
        search.played_seconds += step_seconds;
        if (!step.sustained()) {
            search.failed = step;
            break;
        }
        search.highest = step;
    }
    return search;
}

}  // namespace zel::bench
