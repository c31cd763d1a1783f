#pragma once

// What the run rigs share around the program they drive: a watcher that answers message boxes,
// and the settings that make a started program ready for measured runs.

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/app_state.h"
#include "app/program.h"
#include "app/startup/main_window.h"
#include "bench/support/bench_program.h"
#include "platform/backend/headless/headless_display.h"
#include "platform/backend/key_codes.h"
#include "platform/ui/window_system.h"

namespace zel::bench {

// Notes and answers every message box: a box nobody answers would hold the loop forever, and a box
// during a measured run is a finding the benchmark reports.
struct BoxWatch {
    platform::HeadlessDisplay* display = nullptr;
    std::vector<std::string> captions;
    platform::WindowId answered = 0;
};

inline platform::LResult watch_boxes(platform::Window w, platform::MessageId, platform::WParam, platform::LParam) {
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
inline constexpr platform::MessageEntry kBoxWatchTable[] = {{platform::msg::timer, watch_boxes}};
inline constexpr platform::WindowClass kBoxWatchClass{"BenchBoxWatch", kBoxWatchTable};

// The watcher's window; it looks seldom, as its wake-ups would count in the program's CPU share.
inline platform::Window start_box_watch(Program& program, BoxWatch& watch) {
    constexpr platform::TimerId kBoxWatchTimer = 7;
    constexpr std::uint32_t kBoxWatchMs = 1000;
    watch.display = program.headless();
    const platform::Window watcher = program.ui().create(
        {&kBoxWatchClass, "", {}, {}, platform::WindowStyle::None, 0, platform::UserData::borrowed(watch)});
    watcher.set_timer(kBoxWatchTimer, kBoxWatchMs);
    return watcher;
}

// A started program made ready for measured runs: the profile view (the start may have chosen the
// map from the GPS setting), no memory warning box (the free memory is read from a file of the
// root instead of a busy machine's), and the data folder.
inline void prepare_for_runs(Program& program, const BenchRoot& root, std::string_view data_folder) {
    AppState& app = program.app();
    app.display.view.mode = ViewMode::Profile;
    const std::filesystem::path meminfo = root.path() / "meminfo";
    std::ofstream(meminfo) << "MemTotal:        4000000 kB\nMemFree:         4000000 kB\nMemAvailable:    4000000 kB\n";
    app.control.meminfo_file = meminfo.string();
    program.main_state().files.create_folder(data_folder);
}

}  // namespace zel::bench
