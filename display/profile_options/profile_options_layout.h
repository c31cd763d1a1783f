#pragma once

// Where the profile display-options window puts its controls and drawings, from the screen's
// scale factors; the G823 and the EM38-MK2 move their channel rows to fit six or eight.

#include "core/build_config.h"
#include "core/screen/screen_measurements.h"
#include "platform/gfx/geometry.h"

#include <array>

namespace zel {

struct ProfileOptionsLayout {
    Orientation orientation = Orientation::Portrait;
    int xl = 0;         // left column
    int xr = 0;         // right (channel settings) frame
    int yt = 0;         // frame top
    int yr = 0;         // channel rows start below it
    std::array<int, 8> row_tops{};   // each channel row's button
    std::array<int, 8> mark_tops{};  // each row's "Y" of a shown channel
    int yb = 0;         // push-button row
    platform::Rect combo;
    platform::Rect show_box;
    platform::Rect colour_button;
    int channel_width = 0;
    int button_width = 0;
    int button_step = 0;
    int button_height = 0;
    int shown_mark_x = 0;        // the "Y" of a shown channel
    int sample_left = 0;         // a channel's colour and thickness sample
    int sample_right = 0;
    int right_frame_right = 0;
    int right_frame_bottom = 0;
    int outer_left = 0;          // the outer frame's polyline
    int outer_top = 0;
    int outer_right = 0;
    int outer_bottom = 0;
    int outer_top_return = 0;    // how far the top edge comes back from the right side
    int circle_radius = 0;
    int title_y = 0;
    int header_y = 0;
    int control_height = 0;      // channel and thickness buttons, the check box
    int thickness_x = 0;
    int thickness_width = 0;
    int thickness_tops[5]{};
    int sample_gap = 0;          // from a thickness button to its sample line

    platform::Rect channel_button(int row) const;
    platform::Rect thickness_button(int n) const;  // n 0 to 4 for "&1" to "&5"
    platform::Rect push_button(int i) const;       // OK, Cancel, Help
    int thickness_sample_y(int n) const;
    int thickness_sample_left() const;
};

ProfileOptionsLayout profile_options_layout(const ScreenMeasurements& m, InstrumentType type);

}  // namespace zel
