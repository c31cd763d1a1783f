#pragma once

// Where the map display-options window puts its three symbol columns, its buttons and the
// preview, from the screen's scale factors and orientation.

#include "core/screen/screen_measurements.h"
#include "platform/gfx/geometry.h"

namespace zel {

struct MapOptionsLayout {
    bool portrait = true;
    int width = 0;
    int height = 0;
    int cl = 0;  // first column's left edge
    int ct = 0;  // column top
    int cw = 0;  // column width
    int ch = 0;  // column height
    int gap = 0;
    int x3 = 0;  // landscape: the preview beside the columns
    platform::Rect preview_frame;
    platform::Rect preview_box;
    platform::Rect info_frame;  // landscape only
    int info_indent = 0;        // the larger screens' information texts move left

    int column_left(int column) const { return cl + column * (cw + gap); }
    platform::Rect size_button(int column, int size) const;
    platform::Rect colour_button(int column) const;
    platform::Rect push_button(int i) const;  // OK, Cancel
    platform::Point symbol_centre(int column, int size) const;

    int size_button_top = 0;  // R
    int colour_button_height = 0;
    int colour_button_gap = 0;
    int ok_left = 0;
    int ok_top = 0;
    platform::Size ok_size;
    platform::Size size_button_size;
    int button_inset = 0;
    int ok_step = 0;
    int size_button_steps[6]{};  // [20 i sy]
    int symbol_dx = 0;
    int symbol_tops[6]{};        // [(20 i + 37) sy]
};

MapOptionsLayout map_options_layout(const ScreenMeasurements& m);

}  // namespace zel
