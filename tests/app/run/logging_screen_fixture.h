#pragma once

#include <gtest/gtest.h>

#include <string>

#include "app/app_state.h"
#include "core/run/run_state.h"
#include "platform/ui/screen.h"
#include "tests/app/startup/program_fixture.h"

namespace zel::test {

// The program on a headless screen with its logging window shown, as a run shows it.
struct LoggingScreen {
    // In the profile view unless told otherwise (GPS on by default starts a run in the map).
    explicit LoggingScreen(platform::Size client, ViewMode mode = ViewMode::Profile,
                           const BuildConfig& build = kGrad601Build)
        : program(root.path(), client, 1000, build) {
        started = program.start();
        if (started) return;
        app().display.view.mode = mode;
        // Created before the main window's buttons, the logging window must come above them.
        app().display.view.logging.raise();
        app().display.view.logging.show();
        program.pump();
    }

    AppState& app() { return program.program->app(); }
    const platform::Framebuffer& screen() { return program.program->screen().framebuffer(); }
    // A pixel of a window, in its client coordinates.
    platform::Color pixel(platform::Window w, platform::Point client) {
        const platform::Point at = w.to_screen(client);
        return screen().pixel(at.x, at.y);
    }
    void reading(std::string_view sentence) {
        ASSERT_TRUE(app().run.instrument.try_push(sentence, program.clock.tick()));
        app().display.view.logging.post(device_message::Grad601Sentence);
        program.pump();
    }

    StartupRoot root;
    HeadlessProgram program;
    std::optional<int> started;
};

}  // namespace zel::test
