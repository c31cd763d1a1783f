#pragma once

// The logging window's map commands: the scale of the map, the switch between the profile and the
// map, and the position files shown on the map.

#include "core/catalogue/logging_menu.h"
#include "map/position_files/file_passes.h"

namespace zel {

struct AppState;

inline constexpr const char* kPleaseWaitText = "Please Wait...";
inline constexpr const char* kNeedValidGpsText = "Valid GPS position must be \r\nreceived to use this option.";
inline constexpr const char* kNeedValidGpsCaption = "WARNING";
inline constexpr const char* kOpenFileTitle = "Open";

void scale_map_command(AppState& app);
void toggle_view_command(AppState& app);
// "&External File" (kind External) and "ASC&II File" (kind Ascii); either removes a shown file.
void position_file_command(AppState& app, PositionFileKind kind);

// What a position-file load keeps in the status line's message field while it reads the file:
// "Please Wait..." and how far it has come, drawn only when the percentage changes and shown at
// once. The caller clears the field when the load is over.
ProgressCallback load_progress_notice(AppState& app);

// Two short beeps: what the operator hears when a new scale is in force.
void beep_twice(const AppState& app);

}  // namespace zel
