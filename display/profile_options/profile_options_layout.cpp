#include "display/profile_options/profile_options_layout.h"

#include <algorithm>

namespace zel {

using platform::Rect;

Rect ProfileOptionsLayout::channel_button(int row) const {
    return Rect::from_size(xl, row_tops[static_cast<std::size_t>(row)], channel_width, control_height);
}

Rect ProfileOptionsLayout::thickness_button(int n) const {
    return Rect::from_size(thickness_x, thickness_tops[n], thickness_width, control_height);
}

Rect ProfileOptionsLayout::push_button(int i) const {
    return Rect::from_size(xl + i * button_step, yb, button_width, button_height);
}

int ProfileOptionsLayout::thickness_sample_y(int n) const { return thickness_tops[n] + control_height / 2; }

int ProfileOptionsLayout::thickness_sample_left() const { return thickness_x + thickness_width + sample_gap; }

ProfileOptionsLayout profile_options_layout(const ScreenMeasurements& m, InstrumentType type) {
    const bool portrait = m.portrait();
    const auto pick = [portrait](int p, int l) { return portrait ? p : l; };
    ProfileOptionsLayout l;
    l.orientation = m.orientation;
    l.xl = pick(m.x(10), m.x(20));
    l.xr = pick(m.x(135), m.x(200));
    l.yt = m.y(48);
    l.control_height = m.y(14);
    l.channel_width = pick(m.x(46), m.x(52));
    l.button_width = pick(m.x(72), m.x(56));
    l.button_step = pick(m.x(75), m.x(59));
    l.button_height = m.y(30);
    // In landscape that row would start 8 pixels above the bottom of a quarter-VGA screen and
    // the buttons could not be tapped: it is raised until they fit inside the outer frame,
    // under the channel rows.
    l.yb = std::min(l.yt + pick(m.y(186), m.y(184)), m.height() - l.button_height - m.y(6));
    // Rows stand 20 apart below the list; the G823 has no list and starts under the frame top,
    // the EM38-MK2 packs its eight rows 15 apart to stay above the push buttons.
    l.yr = m.y(86);
    int step = 20;
    if (type == InstrumentType::G823) l.yr = l.yt + m.y(9);
    if (type == InstrumentType::Em38Mk2) {
        l.yr = l.yt + m.y(26);
        step = 15;
    }
    for (std::size_t i = 0; i < l.row_tops.size(); ++i) {
        const int k = step * static_cast<int>(i);
        l.row_tops[i] = l.yr + m.y(k + 9);
        l.mark_tops[i] = l.yr + m.y(k + 8);
    }
    l.header_y = l.yr - m.y(10);
    l.combo = Rect::from_size(l.xl + pick(m.x(54), m.x(74)), l.yt, pick(m.x(62), m.x(100)), m.y(180));

    l.thickness_x = l.xr + m.x(6);
    l.thickness_width = m.x(30);
    for (int n = 0; n < 5; ++n) l.thickness_tops[n] = l.yt + m.y(18 * n + 24);
    if (type == InstrumentType::Em38Mk2) {
        for (int n = 0; n < 5; ++n) l.thickness_tops[n] = l.yt + m.y(16 * n + 22);
    }
    l.show_box = Rect::from_size(l.xr + m.x(6), l.yt + m.y(118), m.x(90), m.y(14));
    l.colour_button = Rect::from_size(l.xr + m.x(6), l.yt + m.y(138), m.x(90),
                                      type == InstrumentType::Em38Mk2 ? m.y(32) : m.y(22));
    l.sample_gap = m.x(6);

    l.shown_mark_x = l.xl + pick(m.x(50), m.x(60));
    l.sample_left = l.xl + pick(m.x(68), m.x(100));
    l.sample_right = l.xr - pick(m.x(8), m.x(12));
    l.right_frame_right = pick(m.width() - m.x(8), l.xr + m.x(100));
    l.right_frame_bottom = l.yt + m.y(166);

    l.outer_left = l.xl - pick(m.x(6), m.x(8));
    l.outer_top = l.yt - m.y(18);
    l.outer_right = pick(m.width() - m.x(4), l.xr + m.x(108));
    // The outer frame goes round the push buttons also where their row was raised.
    l.outer_bottom = pick(l.yb + m.y(36), std::max(l.outer_top + m.y(194), l.yb + l.button_height + m.y(3)));
    l.outer_top_return = pick(m.x(90), m.x(150));
    l.circle_radius = m.f(3);
    l.title_y = l.yt - m.y(25);
    return l;
}

}  // namespace zel
