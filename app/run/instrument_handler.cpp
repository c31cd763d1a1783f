// The logging window's entry for every instrument device message: the build's family takes one
// sentence off the instrument ring and handles it. A family whose build has not landed drops it,
// so a run never stalls its reader on a full ring.
#include "app/app_state.h"
#include "app/commands/logging_commands.h"
#include "app/run/logging_window.h"
#include "app/run_control/storage_failure.h"
#include "platform/ui/window.h"

namespace zel::logging_handler {

platform::LResult instrument_sentence(platform::Window w, platform::MessageId, platform::WParam, platform::LParam) {
    if (AppState* app = w.data<AppState>()) {
        app->family.handle_sentence(*app, app->display, w);
        watch_storage(*app);
    }
    return 0;
}

platform::LResult calibration_ended(platform::Window w, platform::MessageId, platform::WParam, platform::LParam) {
    if (AppState* app = w.data<AppState>()) end_em38mk2_calibration(*app);
    return 0;
}

}  // namespace zel::logging_handler
