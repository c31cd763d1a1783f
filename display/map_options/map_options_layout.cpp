/*
 * Works out where the map display-options window puts its parts, from the screen's scale factors
 * and orientation. map_options_layout fills every field once and picks the landscape or the
 * portrait value for each. The member functions then build each column's buttons and symbol
 * positions from those fields, so they only give real positions on a layout it returned. In
 * portrait the preview frame sits under the columns; in landscape it sits beside them at x3, with
 * the information frame below it.
 */
#include "display/map_options/map_options_layout.h"

namespace zel {

using platform::Point;
using platform::Rect;

// size must be 0 to 5, the length of size_button_steps. Those steps are m.y(20 i), so the six
// buttons stack 20 scaled units apart below size_button_top.
Rect MapOptionsLayout::size_button(int column, int size) const {
    return Rect::from_size({column_left(column) + button_inset, ct + size_button_top + size_button_steps[size]},
                           size_button_size);
}

// The button is anchored to the column's bottom edge (ct + ch), raised by its height and gap. It
// spans the column less button_inset on each side.
Rect MapOptionsLayout::colour_button(int column) const {
    return Rect::from_size(column_left(column) + button_inset, ct + ch - colour_button_height - colour_button_gap,
                           cw - 2 * button_inset, colour_button_height);
}

Rect MapOptionsLayout::push_button(int i) const { return Rect::from_size({ok_left + i * ok_step, ok_top}, ok_size); }

Point MapOptionsLayout::symbol_centre(int column, int size) const {
    return {column_left(column) + symbol_dx, ct + symbol_tops[size]};
}

MapOptionsLayout map_options_layout(const ScreenMeasurements& m) {
    const bool portrait = m.portrait();
    const auto pick = [portrait](int landscape, int port) { return portrait ? port : landscape; };
    MapOptionsLayout l;
    l.portrait = portrait;
    l.width = m.width();
    l.height = m.height();
    l.cl = pick(m.x(12), m.x(18));
    l.ct = pick(m.y(20), m.y(20) - m.y(6));
    l.cw = m.x(60);
    l.ch = pick(m.y(180), m.y(180) - m.y(12));
    l.gap = pick(m.x(4), m.x(12));
    // The third column's right edge is cl + 3 cw + 2 gap, so x3 starts two gaps further right.
    l.x3 = l.cl + 3 * l.cw + 4 * l.gap;

    l.button_inset = m.x(4);
    l.size_button_top = pick(m.y(30), m.y(28));
    l.size_button_size = {m.x(15), m.y(15)};
    for (int i = 0; i < 6; ++i) {
        l.size_button_steps[i] = m.y(20 * i);
        l.symbol_tops[i] = m.y(20 * i + 37);
    }
    l.symbol_dx = m.x(42);
    l.colour_button_height = pick(m.y(22), m.y(16));
    l.colour_button_gap = m.y(2);
    l.ok_left = pick(m.x(75), m.x(35));
    // ok_top is measured up from the window's bottom, not down from the columns.
    l.ok_top = l.height - pick(m.y(34), m.y(28));
    l.ok_size = {m.x(80), m.y(24)};
    l.ok_step = m.x(90);

    // The preview and information frames share this right edge in both orientations.
    const int right = l.width - m.x(6) - l.gap;
    if (portrait) {
        const int top = l.ct + l.ch + m.y(4);
        l.preview_frame = {l.cl, top, right, top + m.y(104)};
        const int pl = l.cl + m.x(4);
        const int pt = l.preview_frame.top + m.y(4);
        const int pb = l.preview_frame.bottom - m.y(4);
        // Width pb - pt equals the height, so the portrait preview box is square and left-aligned
        // in its frame.
        l.preview_box = {pl, pt, pl + (pb - pt), pb};
    } else {
        l.preview_frame = {l.x3, l.ct, right, l.ct + l.ch - m.y(60)};
        l.preview_box = {l.x3 + m.x(4), l.ct + m.y(20), right - m.x(4), l.preview_frame.bottom - m.y(4)};
        l.info_frame = {l.x3, l.ct + l.ch - m.y(54), right, l.ct + l.ch};
    }
    // This indent is a raw 20, not scaled by m.x.
    l.info_indent = m.screen_class == ScreenClass::Larger ? 20 : 0;
    return l;
}

}  // namespace zel
