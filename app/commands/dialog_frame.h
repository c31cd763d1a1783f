#pragma once

// The frame every dialog opened from the logging window follows: the soft-keyboard button while
// the operator types, full screen and the logging screen restored afterwards, the map free to
// draw again and the keys back with the logging window.

#include "app/commands/entry_dialogs.h"
#include "gps/gps_dialogs/gps_dialogs.h"

namespace zel {

struct AppState;

enum class Typing { None, Typed };
enum class AfterDialog { RestoreImage, RebuildProfile };

// What precedes a dialog or the popup menu over the profile: no map drawing under it, and the
// profile's picture kept for when it is gone.
void cover_profile(AppState& app);

// Runs the entry dialog owned by the profile window and returns its result; the soft-keyboard
// button is shown for typed input and hidden again, with full screen restored.
int open_entry_dialog(AppState& app, EntryDialog dialog, Typing typing);
// The same for a GPS setting dialog; 1 for OK.
int open_gps_dialog(AppState& app, GpsDialog dialog, Typing typing);

// The GPS dialog run as the program runs it: an OK in the port setup also switches the logging
// window between the map and the profile as GPS is enabled or not.
int run_gps_setup_dialog(GpsDialog dialog, platform::Window owner, AppState& app);

// Repaints the logging screen, restores or rebuilds the profile, lets the map draw again and
// gives the keys back to the logging window.
void finish_dialog(AppState& app, AfterDialog after = AfterDialog::RestoreImage);

}  // namespace zel
