#pragma once

// The logging window's children as window classes: the profile window, which shows the profile
// or the map, the level-bar windows and the speed bar. Their entries call down into the display
// and the map; the profile rebuild joins the data file's records to the display.

#include <vector>

#include "display/profile/trace_segment.h"
#include "platform/ui/window_class.h"

namespace zel {

struct AppState;

// Reads the open data file's current line back; empty for a family with no rebuild or with no
// file open.
std::vector<TraceSegment> rebuilt_segments(const AppState& app);

// Redraws the profile from the data file's newest readings (after a scale change or a switch
// from the map back to the profile).
void rebuild_profile(AppState& app);

// The profile window's class ("CurveWnd"): paint only.
const platform::WindowClass& profile_window_class();
const platform::WindowClass& bars_window_class();
const platform::WindowClass& bar_q_window_class();
const platform::WindowClass& bar_i_window_class();
const platform::WindowClass& speed_bar_window_class();

}  // namespace zel
