#pragma once

// Drawing of the profile window: its grid and axis labels, the two-pixel step of each live
// reading, and the traces read back from the data file.

#include <span>
#include <vector>

#include "display/profile/profile_grid.h"
#include "display/profile/trace_segment.h"
#include "platform/gfx/painter.h"

namespace zel {

struct DisplayState;
struct ProgramState;

// Every line of the table from from_x to to_x (end unpainted); the first line with the wider
// zero-line pen when zero lies strictly inside the range.
void draw_grid_lines(platform::Painter& p, const GridTable& grid, bool zero_inside, int from_x, int to_x);

// The grid over the whole width and the minimum and maximum of the shown group at the right.
void draw_profile_grid_and_labels(platform::Painter& p, const ProgramState& program, const DisplayState& display);

// One live reading: the picture moves two pixels left, the three columns at the sample x are
// erased and their grid redrawn, and each shown channel's segment ends at its new row.
void draw_profile_step(platform::Painter& p, ProgramState& program, DisplayState& display, std::span<const int> rows);

// The variant for instruments whose channels report one at a time: the picture moves only when
// asked (once per cycle of the channels), and the call draws only this channel's segment.
enum class ProfileScroll { Move, Stay };
void draw_profile_channel_step(platform::Painter& p, ProgramState& program, DisplayState& display, int channel, int row,
                               ProfileScroll scroll);

// The EM families' step: the picture moves only when asked (for a station's first reading), and
// each channel the frame filled and the run draws gets its segment.
void draw_profile_slots_step(platform::Painter& p, ProgramState& program, DisplayState& display,
                             std::span<const int> rows, std::span<const bool> present, ProfileScroll scroll);

// The traces rebuilt from the data file, channel by channel in the family's drawing order, one
// polyline per stretch between station records.
void draw_rebuilt_traces(platform::Painter& p, const ProgramState& program, const std::vector<TraceSegment>& segments);

}  // namespace zel
