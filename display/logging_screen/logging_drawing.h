#pragma once

// What the logging window's screen keeps between drawings: the fonts it measured its layout
// with, the traces and bars that join each reading to the previous one, the profile picture
// saved under a dialog, and the speed the speed bar and its field show.

#include "display/bars/bar_update.h"
#include "display/profile/profile_trace.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/font.h"

namespace zel {

struct LoggingFonts {
    const platform::Font* normal = nullptr;
    const platform::Font* bold = nullptr;
    // The font text is drawn in when none is chosen: the profile's axis labels.
    const platform::Font* system = nullptr;
    // The G823's fields with five or six sensors.
    const platform::Font* small_bold = nullptr;
};

struct LoggingDrawing {
    LoggingFonts fonts;
    ChannelTraces traces;
    LevelBars bars;   // instrument types below 0
    LevelBars bar_q;  // first channel group of the EM family
    LevelBars bar_i;  // second channel group
    platform::Bitmap saved_profile;
    float speed = 0.0f;  // the unit system's length per second
    bool speed_bar_on = true;
    int shown_group = 0;  // EM family: 0 the first channel group is profiled, 1 the second
    // The profile options reopen where the operator left them: the selected channel, and the
    // grid-lines choice of the EM family, which becomes the shown group on OK.
    int options_channel = 0;
    int candidate_group = 0;
};

}  // namespace zel
