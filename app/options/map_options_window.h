#pragma once

// The map display-options window ("Display Map Options"): the symbol size and colour of the
// current, the saved and the external positions, with a preview and the map's scale and grid
// interval. Created hidden at start and shown when opened; sizes take effect on OK, colours at once
// (Cancel puts them back).

#include "platform/ui/window.h"
#include "platform/ui/window_class.h"

namespace zel {

struct AppState;

inline constexpr const char* kMapOptionsClassName = "DisplayMapOptionsWnd";
inline constexpr const char* kMapOptionsTitle = "Display Map Options";
inline constexpr int kMapOptionsWndId = 21;

namespace map_options_id {
inline constexpr int kOk = 332;
inline constexpr int kCancel = 333;
inline constexpr int kFirstColour = 334;  // one per column: current, saved, external
inline constexpr int kFirstSize = 350;    // column c's size i is kFirstSize + 10 c + i
}  // namespace map_options_id

// Whether OK and Cancel bring the logging window back.
enum class MapOptionsFrom { StartScreen, LoggingWindow };

const platform::WindowClass& map_options_window_class();

// Creates the window hidden and full-screen as a child of the main window, as the program's
// start does. A null handle when it could not be created.
platform::Window create_map_options_window(platform::Window main, AppState& app);

// The window among the main window's children; a null handle before the start made it.
platform::Window map_options_window(AppState& app);

// Takes a working copy of the sizes and a backup of the colours, shows the window over the
// logging window (hiding that when opened from it) and gives it the focus.
platform::Window open_map_options(AppState& app, MapOptionsFrom from);

}  // namespace zel
