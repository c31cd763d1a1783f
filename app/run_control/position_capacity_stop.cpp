#include "app/run_control/position_capacity_stop.h"

#include <cstdio>
#include <string>

#include "app/app_state.h"
#include "app/run_control/instrument_start.h"
#include "platform/ui/dialogs/message_box.h"

namespace zel {

namespace {

template <typename Count>
std::string count_event(const char* format, Count count) {
    char text[24];
    std::snprintf(text, sizeof text, format, count);
    return text;
}

}  // namespace

void stop_at_position_capacity(AppState& app) {
    // Readers go on delivering until the program ends, but in the Monitor state with the file
    // closed nothing of theirs reaches the file.
    if (app.settings.instrument_enabled != 0) stop_run_timer(app);
    app.run_status.state = RunState::Monitor;
    app.display.view.map_update = false;

    const platform::Tick now = app.clock.tick();
    app.records.write_comment(CommentKind::Event, count_event("$F %6ld", static_cast<long>(app.counters.gps_records)),
                              now);
    app.records.write_comment(CommentKind::Event, count_event("$P %6d", static_cast<int>(app.fix.saved.count())), now);
    // Closed here so that the run end at program exit finds no file to write its counts again.
    app.data_file.close();

    platform::message_box(app.display.view.logging, kCapacityStopText, kCapacityStopCaption,
                          platform::MessageButtons::Ok, platform::MessageIcon::Exclamation);
    const platform::Window main = app.display.view.logging.parent();
    if (!main.is_null()) main.close();
}

}  // namespace zel
