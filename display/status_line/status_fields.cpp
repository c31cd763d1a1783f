/*
 * Lays out the status line's field rectangles once, from the screen measurements, the logging
 * window's layout and the widths of sizing texts. status_layout picks the portrait or landscape
 * row tops and columns and measures the sizing texts. It then places the top row, the instrument
 * block, the GPS block, and the speed and message fields, in that order. Some steps read
 * rectangles an earlier step stored, so the order of the place_ calls and of the lines inside them
 * matters. Every rectangle goes into the StatusLayout's field array, indexed by StatusField.
 */
#include "display/status_line/status_fields.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "core/catalogue/catalogue.h"
#include "display/status_line/status_texts.h"

namespace zel {

using platform::Rect;
using F = StatusField;

// The lambdas capture both fonts by reference, so the fonts must outlive the returned measure and
// every layout made with it.
TextMeasure text_measure(const platform::Font& normal, const platform::Font& bold, int system_text_height) {
    return {[&normal](std::string_view t) { return normal.text_width(t); },
            [&bold](std::string_view t) { return bold.text_width(t); }, system_text_height};
}

// The pitch is the text height plus 2, less a scaled gap. The gap is 5 units by default, 4.5 in
// landscape off quarter VGA, and 3 in portrait on the larger screen class.
int status_line_pitch(const ScreenMeasurements& m, int h) {
    int k = m.f(5);
    if (!m.portrait() && !m.quarter_vga()) k = m.f(4.5);
    if (m.portrait() && m.screen_class == ScreenClass::Larger) k = m.f(3);
    return h + 2 - k;
}

namespace {

// Returns the widest of the texts in one font; an empty list gives 0.
int widest(const TextWidth& width, std::initializer_list<std::string_view> texts) {
    int w = 0;
    for (std::string_view t : texts) w = std::max(w, width(t));
    return w;
}

// Sizing texts: the widest value each field has to hold.
constexpr std::string_view kBatterySizing = "999%";
constexpr std::string_view kInstrumentBatterySizing = "B:99.99V";  // "B:%5.2fV" of 99.99
constexpr std::string_view kDopSizing = "P:99.9 ";
constexpr std::string_view kZoneSizing = "Z33";
constexpr std::string_view kSpeedSizing = "Speed:99.99 km/h";
constexpr std::string_view kSpeedMaximumSizing = "99.99";

// Fields are filled positionally by measure_common, so their order here must match its initializer
// order.
struct Widths {
    int battery, instrument_battery, mode_letter, dipole_letter, fourth_label, s, sequence, marker, quality, dop,
        hemisphere, zone, speed, speed_maximum;
};

// Letter fields take the widest letter they can show, so any of those letters fits without the
// field moving.
Widths measure_common(const TextMeasure& t) {
    return {t.bold(kBatterySizing),
            t.normal(kInstrumentBatterySizing),
            widest(t.bold, {"M", "W", "A"}),
            widest(t.bold, {"H", "V"}),
            widest(t.normal, {"4:", "T:"}),
            t.normal("S"),
            widest(t.normal, {"0", "1", "2", "3", "4", "5", "6"}),
            t.normal("M"),
            widest(t.normal, {"NO FIX", "AGPS", "DGPS", "RTK", "CODE"}),
            t.normal(kDopSizing),
            widest(t.normal, {"N", "S", "W", "E"}),
            t.normal(kZoneSizing),
            t.normal(kSpeedSizing),
            t.normal(kSpeedMaximumSizing)};
}

// The reading labels stand at the column's left edge with the reading fields right of them; the
// widest label the build can show sets the room, so no field paints over its label.
int reading_label_room(const ScreenMeasurements& m, const TextMeasure& t, const BuildConfig& build) {
    // The room is at least 12 scaled units. It then grows to the widest label for type 0 and the
    // MineLab F3 type, each with and without the second coil set.
    int room = m.x(12);
    for (int type : {0, kEm61Mk2TypeMineLabF3}) {
        for (bool second_coil : {false, true}) {
            for (std::string_view label : reading_labels(build, type, second_coil))
                room = std::max(room, t.normal(label));
        }
    }
    return room;
}

// A field one line high at (left, top).
Rect line_field(int left, int right, int top, int pitch) { return {left, top, right, top + pitch}; }

// Rows stack one pitch apart, with 2 extra units before f and before hr. For example, with pitch
// 15, y(1)=1, y(2)=2 and the bar ending at 40: a=41, b=56, e=101, f=118, g=133, hr=150, k=195.
StatusRows landscape_rows(const ScreenMeasurements& m, const LoggingLayout& l, int pitch) {
    StatusRows r;
    r.pitch = pitch;
    r.t = m.y(1);
    r.t2 = r.t + pitch;
    r.a = l.bar_top + l.bar_height + m.y(1);
    r.b = r.a + pitch;
    r.c = r.a + 2 * pitch;
    r.d = r.a + 3 * pitch;
    r.e = r.a + 4 * pitch;
    r.f = r.a + 5 * pitch + m.y(2);
    r.g = r.f + pitch;
    r.hr = r.f + 2 * pitch + m.y(2);
    r.i = r.hr + pitch;
    r.j = r.hr + 2 * pitch;
    r.k = r.hr + 3 * pitch;
    return r;
}

// In portrait the readings and the GPS block share rows from under the speed bar.
StatusRows portrait_rows(const ScreenMeasurements& m, const LoggingLayout& l, int pitch) {
    // t, t2 and a stay 0. f to k restart at b, so GPS rows share tops with the reading rows and
    // are told apart by column, xr against x1.
    StatusRows r;
    r.pitch = pitch;
    r.b = l.speed_bar_top + l.speed_bar_height - m.y(1);
    r.c = r.b + pitch;
    r.d = r.b + 2 * pitch;
    r.e = r.b + 3 * pitch;
    r.f = r.b;
    r.g = r.b + pitch;
    r.hr = r.b + 2 * pitch;
    r.i = r.b + 3 * pitch;
    r.j = r.b + 4 * pitch;
    r.k = r.b + 5 * pitch;
    return r;
}

void place_top_landscape(StatusLayout& s, const ScreenMeasurements& m, const TextMeasure& t, const Widths& w,
                         bool dipole) {
    // Landscape puts map scale and run state on the left, and the battery fields on the right
    // edge, on rows t and t2.
    const StatusRows& r = s.rows;
    const int W = m.width();
    const int L = r.pitch;
    s[F::MapScale] = {s.x1, r.t, s.x1 + widest(t.normal, {"Sc:99999 ft", "Sc:99999 m"}), L + 2};
    s[F::BatteryPercent] = line_field(W - w.battery - m.x(3), W, r.t, L);
    s[F::RunState] = {s.x1, r.t2, s.x1 + widest(t.normal, {"Stand By", "Logging", "Monitor"}), r.t2 + L + 3};
    s[F::InstrumentBattery] = line_field(W - w.instrument_battery, W, r.t2, L);
    s[F::SurveyMode] = line_field(W - w.mode_letter - 1, W, r.a, L);
    // The file name fills the space up to 3 units before the mode letter, so SurveyMode must be
    // placed first.
    s[F::FileName] = line_field(s.x1, s[F::SurveyMode].left - m.x(3), r.a, L);
    if (dipole) {
        Rect& file = s[F::FileName];
        // The dipole letter takes its width plus 3 units from the file name and sits 2 units past
        // the shortened name. For example, with name right 200, letter width 8, x(3)=3 and x(2)=2:
        // the name ends at 189 and the letter spans 191 to 200.
        file.right -= w.dipole_letter + m.x(3);
        const int left = file.right + m.x(2);
        s[F::Dipole] = line_field(left, left + w.dipole_letter + 1, r.a, L);
    }
}

void place_top_portrait(StatusLayout& s, const ScreenMeasurements& m, const LoggingLayout& l, const TextMeasure& t,
                        const Widths& w, bool dipole) {
    const int W = m.width();
    const int L = s.rows.pitch;
    // In portrait every top field shares row 0. Battery, scale and instrument battery chain
    // leftwards from the right edge; run state and mode letter run rightwards from the profile's
    // x0.
    s[F::BatteryPercent] = line_field(W - w.battery - m.x(3), W, 0, L);
    const int scale_right = s[F::BatteryPercent].left - m.x(1);
    s[F::MapScale] = line_field(scale_right - t.normal("S:99999 ft"), scale_right, 0, L);
    const int x0 = l.profile.x0;
    // These are the portrait run-state words that run_state_text returns.
    s[F::RunState] = line_field(x0, x0 + widest(t.normal, {"StB", "Log", "Mon"}), 0, L);
    const int scale_left = s[F::MapScale].left;
    s[F::InstrumentBattery] = line_field(scale_left - w.instrument_battery - m.x(8), scale_left - m.x(1), 0, L);
    const int mode_left = s[F::RunState].right + m.x(2);
    s[F::SurveyMode] = line_field(mode_left, mode_left + w.mode_letter, 0, L);
    // This needs both SurveyMode and InstrumentBattery already placed, since it spans the gap
    // between them.
    s[F::FileName] = line_field(s[F::SurveyMode].right + m.x(4), s[F::InstrumentBattery].left - m.x(1), 0, L);
    if (dipole) {
        Rect& file = s[F::FileName];
        file.right -= w.dipole_letter + m.x(3);
        const int left = file.right + m.x(2);
        s[F::Dipole] = line_field(left, left + w.dipole_letter + m.x(1), 0, L);
    }
}

// Readings, line and station, marker: the instrument block.
void place_instrument_block(StatusLayout& s, const ScreenMeasurements& m, const Widths& w, int label_room) {
    const StatusRows& r = s.rows;
    const int W = m.width();
    const int L = r.pitch;
    // In portrait the readings stop at 135 units, just short of the GPS column at xr (140 units).
    const int reading_right = m.portrait() ? m.x(135) : W;
    const int tops[] = {r.b, r.c, r.d, r.e};
    for (int i = 0; i < 4; ++i) {
        // Reading1 to Reading4 are consecutive in StatusField, so Reading1 + i reaches each; every
        // reading starts past the label room.
        s[static_cast<F>(static_cast<int>(F::Reading1) + i)] = line_field(s.x1 + label_room, reading_right, tops[i], L);
    }
    s[F::FourthRowLabel] = line_field(s.x1, s.x1 + w.fourth_label, r.e, L);
    // Line and station sit in the GPS column in portrait and under the readings in landscape. Both
    // start 20 units in, leaving room for their labels.
    const int column = m.portrait() ? s.xr : s.x1;
    s[F::Line] = line_field(column + m.x(20), W, r.f, L);
    s[F::Station] = line_field(column + m.x(20), W, r.g, L);
    // The sequence digit starts just past the width of "S", inside the gap the Manual station
    // label leaves.
    const int sequence_left = column + w.s + m.x(1);
    s[F::SequenceDigit] = line_field(sequence_left, sequence_left + w.sequence + m.x(1), r.g, L);
    s[F::Marker] = line_field(W - w.marker - m.x(3), W, r.g, L);
}

void place_gps_block(StatusLayout& s, const ScreenMeasurements& m, const Widths& w) {
    const StatusRows& r = s.rows;
    const int W = m.width();
    const int L = r.pitch;
    const int x = m.portrait() ? s.xr : s.x1;
    s[F::Quality] = line_field(x, x + w.quality, r.hr, L);
    // Quality, both fixes and the count chain left to right on row hr; each fix is 10 units wide
    // and the count runs to the right edge.
    const int first = s[F::Quality].right + m.x(1);
    s[F::FirstFix] = line_field(first, first + m.x(10), r.hr, L);
    const int second = s[F::FirstFix].right + m.x(3);
    s[F::SecondFix] = line_field(second, second + m.x(10), r.hr, L);
    s[F::GpsCount] = line_field(s[F::SecondFix].right + m.x(3), W, r.hr, L);

    // The 9 extra units go inside the DOP field in portrait and into the gap before the satellites
    // in landscape.
    if (m.portrait()) {
        s[F::Dop] = line_field(x, x + w.dop + m.x(9), r.i, L);
        s[F::Satellites] = line_field(s[F::Dop].right, W, r.i, L);
    } else {
        s[F::Dop] = line_field(x, x + w.dop, r.i, L);
        s[F::Satellites] = line_field(s[F::Dop].right + m.x(9), W, r.i, L);
    }

    s[F::North] = line_field(x, x + w.hemisphere, r.j, L);
    s[F::East] = line_field(x, x + w.hemisphere, r.k, L);
    if (!m.portrait()) {
        s[F::Latitude] = line_field(s[F::North].right + m.x(1), W, r.j, L);
        s[F::Longitude] = line_field(s[F::East].right + m.x(1), W, r.k, L);
        s[F::Zone] = line_field(W - w.zone - m.x(3), W, r.k, L);
    } else if (m.screen_class == ScreenClass::Larger) {
        // On larger portrait screens the gap after the hemisphere letter is a fixed 2 pixels, not
        // scaled.
        s[F::Latitude] = line_field(s[F::North].right + 2, W, r.j, L);
        s[F::Longitude] = line_field(s[F::East].right + 2, W, r.k, L);
    } else {
        // Here the values span the column over the rows above; the GPS handlers leave them alone.
        s[F::Latitude] = line_field(x, W, r.hr + L / 2, L);
        // With hr 150 and L 15, the latitude spans 157 to 172 and the longitude 165 to 180, half a
        // pitch apart.
        s[F::Longitude] = line_field(x, W, r.i, L);
    }
    if (m.portrait()) {
        const Rect& lon = s[F::Longitude];
        // The zone takes the longitude's top and bottom from whichever branch placed it, so it
        // must come after. Its gap is 3 × sf truncated toward zero.
        s[F::Zone] = {static_cast<int>(std::trunc(W - w.zone - 3 * m.sf)), lon.top, W, lon.bottom};
    }
}

void place_speed_and_message(StatusLayout& s, const ScreenMeasurements& m, const LoggingLayout& l, const Widths& w) {
    const ProfileArea& p = l.profile;
    const int W = m.width();
    const int L = s.rows.pitch;
    // The profile's horizontal middle is kept as a double and truncated only after the speed's
    // offset is applied.
    const double centre = p.x0 + 0.5 * p.width;
    if (m.portrait()) {
        const int top = p.y0 + p.height - m.x(2);
        // Portrait offsets the speed by 40 pixels; landscape offsets it by 40 scaled units.
        const int left = static_cast<int>(std::trunc(centre - 40));
        s[F::Speed] = line_field(left, left + w.speed + m.x(10), top, L);
        s[F::SpeedMaximum] = line_field(p.width - w.speed_maximum - m.x(1), p.width, top, L);
        // The message box is one pitch plus 5 units high here, and one pitch plus 5 pixels in
        // landscape.
        const int message_top = p.height + m.x(10);
        s[F::Message] = {m.x(5), message_top, W - m.x(5), message_top + L + m.y(5)};
    } else {
        const int top = p.height + m.y(4);
        const int left = static_cast<int>(std::trunc(centre - m.x(40)));
        s[F::Speed] = line_field(left, left + w.speed + m.x(10), top, L);
        s[F::SpeedMaximum] = line_field(p.width - w.speed_maximum - m.x(2), p.width, top, L);
        const int message_top = p.height + m.y(10);
        s[F::Message] = {m.x(5), message_top, W - m.x(5), message_top + L + 5};
    }
}

}  // namespace

StatusLayout status_layout(const ScreenMeasurements& m, const LoggingLayout& l, const BuildConfig& build,
                           const TextMeasure& measure) {
    StatusLayout s;
    // Pitch and widths come first, because every row and field below depends on them.
    const int pitch = status_line_pitch(m, measure.system_text_height);
    const Widths w = measure_common(measure);
    // Only the EM38-MK2 build places a Dipole field; for the others it stays the default empty
    // rectangle.
    const bool dipole = build.type == InstrumentType::Em38Mk2;
    if (m.portrait()) {
        s.rows = portrait_rows(m, l, pitch);
        // x1 and xr must be set before any place_ step, since they all read them.
        s.x1 = l.profile.x0 + l.bar_width + m.x(4);
        s.xr = m.x(140);
        place_top_portrait(s, m, l, measure, w, dipole);
    } else {
        s.rows = landscape_rows(m, l, pitch);
        // In landscape the column starts 8 units right of the profile.
        s.x1 = l.profile.width + m.x(8);
        s.xr = 0;
        place_top_landscape(s, m, measure, w, dipole);
    }
    // These three steps are shared by both orientations and read the rows and columns set above.
    place_instrument_block(s, m, w, reading_label_room(m, measure, build));
    place_gps_block(s, m, w);
    place_speed_and_message(s, m, l, w);
    return s;
}

}  // namespace zel
