// Placeholder until the run end lands: hides the logging window and nothing more.
#include "app/run_control/run_end.h"

#include "app/app_state.h"

namespace zel {

bool leave_run(AppState& app, LeaveKind) {
    if (!app.view.logging.is_null()) app.view.logging.hide();
    return true;
}

}  // namespace zel
