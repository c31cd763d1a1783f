/*
 * Builds a test window whose message table sends the GPS sentence message to the real logging
 * handler and only records the position, event and alternate-sentence messages into the shared
 * g_messages. on_gps_sentence runs the real handler first, then counts the sentence and, when a
 * manual clock is set, moves it on, so each later sentence is stamped with a later tick. The
 * fixture resets g_messages and a temporary folder for each test, and creates the window with the
 * fixture's AppState borrowed as its user data. start_logging opens survey.601 and switches the
 * run to Logging; file_bytes reads that same file back, so a test that expects records must call
 * start_logging first.
 */
#pragma once

// A logging window for GPS tests: the real GPS sentence handler, with the position, DOP and
// total-station messages recorded instead of handled, and a data file in a temporary folder.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/app_state.h"
#include "app/run/logging_window.h"
#include "core/build_config.h"
#include "core/run/run_state.h"
#include "platform/ui/window_system.h"

namespace zel::test {

// Handlers are free functions, so what they capture lives here; assigning {} returns every field
// to its initializer.
struct GpsMessages {
    int gps_sentences = 0;
    std::vector<std::string> positions;  // the sentence in hand when a GPS position message came
    std::vector<std::string> dops;       // the same for a GPS event message
    std::vector<TimedGridPosition> grid_positions;
    // Not owned; null leaves the clock alone, so ticks stay fixed unless a test sets both this and
    // advance_ms.
    platform::ManualClock* advance_clock = nullptr;  // moved on after each sentence when set
    platform::Tick advance_ms = 0;
};

// An inline variable is one object across every translation unit that includes this header, so it
// outlives each test and must be reset.
inline GpsMessages g_messages;

inline platform::LResult on_gps_sentence(platform::Window w, platform::MessageId m, platform::WParam wp,
                                         platform::LParam lp) {
    // The count and clock move happen after the real handler returns, so a test waiting on
    // gps_sentences sees a sentence only once it was fully handled; with advance_ms 250 the clock
    // goes 100000, 100250, 100500 across three sentences.
    const platform::LResult result = logging_handler::gps_sentence(w, m, wp, lp);
    ++g_messages.gps_sentences;
    if (g_messages.advance_clock) g_messages.advance_clock->advance(g_messages.advance_ms);
    return result;
}

inline platform::LResult on_position(platform::Window w, platform::MessageId, platform::WParam, platform::LParam) {
    // Copies the text the AppState holds when this message is handled; the window's user data must
    // be an AppState.
    g_messages.positions.emplace_back(w.data<AppState>()->gps.sentence.view());
    return 0;
}

inline platform::LResult on_dop(platform::Window w, platform::MessageId, platform::WParam, platform::LParam) {
    g_messages.dops.emplace_back(w.data<AppState>()->gps.sentence.view());
    return 0;
}

inline platform::LResult on_grid_position(platform::Window w, platform::MessageId, platform::WParam, platform::LParam) {
    // Each message takes at most one queued position; with the queue empty nothing is recorded.
    if (auto p = w.data<AppState>()->gps.positions.pop()) g_messages.grid_positions.push_back(*p);
    return 0;
}

inline constexpr platform::MessageEntry kGpsTestTable[] = {
    {device_message::GpsSentence, on_gps_sentence},
    {device_message::GpsPosition, on_position},
    {device_message::GpsEvent, on_dop},
    {device_message::AltGpsSentence, on_grid_position},
};
// Windows of this class use the table above, with AltGpsSentence served by on_grid_position.
inline constexpr platform::WindowClass kGpsTestWnd{"GpsTestWnd", kGpsTestTable};

class GpsWindowFixture : public ::testing::Test {
protected:
    void SetUp() override {
        g_messages = {};
        // The process id and test name keep concurrent runs and tests apart; remove_all then
        // clears what an earlier run of the same name left.
        folder = std::filesystem::temp_directory_path() /
                 ("zel-gps-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        // The window is made by the member initializer before SetUp runs, so its creation is only
        // checked here.
        ASSERT_FALSE(window.is_null());
    }
    void TearDown() override {
        // Closed before the folder is removed so the file is flushed and released first.
        app.data_file.close();
        std::filesystem::remove_all(folder);
        g_messages = {};
    }

    void start_logging(platform::Tick logging_start_tick = 0) {
        ASSERT_TRUE(app.data_file.open_for_append(folder / "survey.601"));
        app.run_status.state = RunState::Logging;
        app.gps.logging_start_tick = logging_start_tick;
    }

    std::string file_bytes() const {
        std::ifstream in(folder / "survey.601", std::ios::binary);
        // Yields an empty string when start_logging never created the file.
        return {std::istreambuf_iterator<char>(in), {}};
    }

    // Declaration order is construction order: the clock must exist before ui and app take it, and
    // app before the window borrows it; the start tick 100000 is what records carry as their tick.
    platform::ManualClock clock{100000};
    platform::WindowSystem ui{clock};
    AppState app{kGrad601Build, clock};
    // Borrowed user data: app is declared earlier, so it is destroyed after the window that points
    // at it.
    platform::Window window = ui.create({&kGpsTestWnd, "", {}, {0, 0, 10, 10}, platform::WindowStyle::None, 0,
                                         platform::UserData::borrowed(app)});
    std::filesystem::path folder;
};

}  // namespace zel::test
