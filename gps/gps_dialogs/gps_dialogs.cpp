/*
 * Maps each GpsDialog to its template and its runner. run_gps_dialog looks up the template each
 * time it is called, so the port setup opens with the layout for the orientation the screen has at
 * that moment.
 */
#include "gps/gps_dialogs/gps_dialogs.h"

#include "core/program_state.h"
#include "gps/gps_dialogs/ascii_file_setup.h"
#include "gps/gps_dialogs/coordinates_display.h"
#include "gps/gps_dialogs/gps_dialog_templates.h"
#include "gps/gps_dialogs/gps_port_setup.h"
#include "gps/gps_dialogs/gps_warning_mask.h"

namespace zel {

const platform::DialogTemplate& gps_dialog_template(GpsDialog dialog, const ProgramState& app) {
    switch (dialog) {
    case GpsDialog::PortSetup: return app.screen.portrait() ? kGetGpsPortSetupV : kGetGpsPortSetup;
    case GpsDialog::WarningMask: return kGetGpsWarningMask;
    case GpsDialog::Coordinates: return kGetCoordinatesDisplay;
    case GpsDialog::AsciiFile: return kGetAsciiFileSetup;
    }
    // Reached only for a value outside the enum's named ones; such a value gets the warning mask's
    // template.
    return kGetGpsWarningMask;
}

int run_gps_dialog(GpsDialog dialog, platform::Window owner, ProgramState& app) {
    const platform::DialogTemplate& t = gps_dialog_template(dialog, app);
    switch (dialog) {
    case GpsDialog::PortSetup: return run_gps_port_setup(t, owner, app);
    case GpsDialog::WarningMask: return run_gps_warning_mask(t, owner, app);
    case GpsDialog::Coordinates: return run_coordinates_display(t, owner, app);
    case GpsDialog::AsciiFile: return run_ascii_file_setup(t, owner, app);
    }
    // Reached only for a value outside the enum's named ones; it answers 0, the same as Cancel.
    return 0;
}

}  // namespace zel
