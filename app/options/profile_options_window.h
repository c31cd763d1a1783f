#pragma once

// The profile display-options window ("Display Options"): per channel whether its trace is
// shown, its colour and its thickness, and for the EM families the amplitude or grid-lines
// choice. It edits a working copy, commits it on OK, redraws the profile either way and closes.

#include "platform/ui/window.h"
#include "platform/ui/window_class.h"

namespace zel {

struct AppState;

inline constexpr const char* kProfileOptionsClassName = "DisplayOptionsWnd";
inline constexpr const char* kProfileOptionsTitle = "Display Options";

namespace profile_options_id {
inline constexpr int kFirstChannel = 310;
inline constexpr int kFirstThickness = 320;
inline constexpr int kShowProfile = 331;
inline constexpr int kOk = 332;
inline constexpr int kCancel = 333;
inline constexpr int kHelp = 334;
inline constexpr int kSelectColour = 335;
inline constexpr int kCombo = 770;
}  // namespace profile_options_id

const platform::WindowClass& profile_options_window_class();

// Creates the window full-screen and visible over the logging window, as a child of the main
// window, and gives it the focus. A null handle when it could not be created.
platform::Window open_profile_options(AppState& app);

}  // namespace zel
