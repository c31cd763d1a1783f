#include "app/run_control/position_capacity_stop.h"

#include "app/app_state.h"
#include "app/run_control/instrument_start.h"
#include "app/run_control/run_end.h"
#include "platform/ui/dialogs/message_box.h"

namespace zel {

void stop_at_position_capacity(AppState& app) {
    // Readers go on delivering until the program ends, but in the Monitor state with the file
    // closed nothing of theirs reaches the file.
    if (app.settings.instrument_enabled != 0) stop_run_timer(app);
    app.run_status.state = RunState::Monitor;
    app.display.view.map_update = false;

    write_end_records(app);
    // Closed here so that the run end at program exit finds no file to write its counts again.
    app.data_file.close();

    platform::message_box(app.display.view.logging, kCapacityStopText, kCapacityStopCaption,
                          platform::MessageButtons::Ok, platform::MessageIcon::Exclamation);
    const platform::Window main = app.display.view.logging.parent();
    if (!main.is_null()) main.close();
}

}  // namespace zel
