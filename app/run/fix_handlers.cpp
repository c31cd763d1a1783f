/*
 * Turns the fix core's results into screen output and records for the logging window. fix_context
 * gathers settings, session and run facts into a FixContext, and handle_fix, handle_dop or
 * handle_total_station computes an outcome from it. show_fix_outcome then applies that outcome in
 * a fixed order: receiver purge, simulated-walk record, status texts, indicator circles, speed
 * bar, map point, and the capacity stop last. The logging_handler entries fetch the AppState
 * attached to the window, do nothing when none is attached, and always return 0.
 */
#include "app/run/fix_handlers.h"

#include "app/app_state.h"
#include "app/map_view/map_points.h"
#include "app/run/logging_window.h"
#include "app/run_control/position_capacity_stop.h"
#include "app/run_control/storage_failure.h"
#include "display/logging_screen/bar_painting.h"
#include "display/profile/profile_resources.h"
#include "gps/nmea/sentence_handler.h"
#include "platform/ui/screen.h"

namespace zel {

namespace {

// Coordinates are hidden only on a portrait screen that is not of the Larger class; any landscape
// screen, and a Larger portrait one, shows them.
bool coordinates_shown(const ScreenMeasurements& screen) {
    return !(screen.portrait() && screen.screen_class != ScreenClass::Larger);
}

struct IndicatorPaint {
    platform::Pen pen;
    platform::Brush brush;
};

// Green and Red get their shared pen and brush; White, and any value not listed, falls through to
// the white pair.
IndicatorPaint indicator_paint(IndicatorColour colour) {
    const SharedResources& r = kSharedResources;
    switch (colour) {
        case IndicatorColour::Green: return {r.green, r.green_brush};
        case IndicatorColour::Red: return {r.red, r.red_brush};
        case IndicatorColour::White: break;
    }
    return {r.white, r.white_brush};
}

// A circle inscribed in its field from one pixel below the field's top.
void draw_indicator_circle(platform::Screen& screen, platform::Window logging, const platform::Rect& field,
                           IndicatorColour colour) {
    platform::Painter p = screen.painter(logging, field);
    // The silver fill comes first so the new circle replaces the previous one instead of being
    // drawn over it.
    p.fill_rect(field, kSharedResources.silver);
    const IndicatorPaint paint = indicator_paint(colour);
    p.set_pen(paint.pen);
    p.set_brush(paint.brush);
    p.draw_ellipse({field.left, field.top + 1, field.right, field.bottom});
}

void draw_indicator(AppState& app, const IndicatorPair& indicator) {
    // When the logging window has no screen, both indicators are skipped.
    platform::Screen* screen = platform::Screen::of(app.display.view.logging);
    if (screen == nullptr) return;
    draw_indicator_circle(*screen, app.display.view.logging, app.display.view.status[StatusField::FirstFix],
                          indicator.first);
    draw_indicator_circle(*screen, app.display.view.logging, app.display.view.status[StatusField::SecondFix],
                          indicator.second);
}

}  // namespace

FixContext fix_context(const AppState& app) {
    const Settings& s = app.settings;
    const GpsSentenceContext sentence = gps_sentence_context(app, app.gps);
    FixContext c;
    c.sentence.type = sentence.type;
    c.sentence.layout = sentence.layout;
    c.sentence.coordinate_display = s.coordinates;
    c.sentence.units = s.units;
    c.sentence.rts_pgga_units = s.rts_pgga_units;
    c.sentence.coordinates_shown = coordinates_shown(app.screen);
    c.sentence.satellites_fixed = app.build.gps_simulation.satellites;
    // The stored minimum quality is one below the quality compared against: a setting of 0 gives
    // 1. A quality_match of 1 accepts only equal quality; any other value accepts equal or above.
    // Warnings are on only when gps_warning is exactly 1.
    c.warning = {s.gps_warning == 1, s.gps_min_quality + 1,
                 app.session.quality_match == 1 ? QualityMatch::EqualOnly : QualityMatch::EqualOrAbove, s.max_pdop,
                 s.min_satellites};
    c.run_state = app.run_status.state;
    // Map points are asked for only in the map view with map updating on.
    c.map_drawing = app.display.view.mode == ViewMode::Map && app.display.view.map_update;
    c.speed_unit = s.speed_units;
    c.speed_maximum = s.speed_max;
    c.speed_bar_factor = app.derived.speed_bar_scale;
    c.x_offset = s.gps_x_offset;
    c.y_offset = s.gps_y_offset;
    c.gps_record_counter = app.counters.gps_records;
    c.rts_trimble_units = s.rts_trimble_units;
    c.walk_simulation = app.build.gps_simulation.walk;
    return c;
}

void show_fix_outcome(AppState& app, const FixOutcome& outcome) {
    // A turn of the simulated walk drops what the receiver sent meanwhile.
    if (outcome.walk_turn && app.ports.is_open(PortRole::Gps)) app.ports.port(PortRole::Gps).purge();
    // The counter is raised before the write, so the first walk record carries 1, and the next
    // fix_context reads the new count.
    if (outcome.walk_record) {
        ++app.counters.gps_records;
        app.records.write_gps_sentence(*outcome.walk_record, kGpsSentence, app.counters.gps_records,
                                       GpsFlag::NewPosition, app.gps.sentence.start_tick, app.gps.logging_start_tick);
    }
    for (const FieldWrite& w : outcome.writes) write_status_field(app.display.view, w.field, w.text);
    draw_indicator(app, outcome.indicator);
    if (outcome.speed_bar) draw_speed_bar(app.display, *outcome.speed_bar);
    if (outcome.map_point) draw_map_point(app, outcome.map_point->antenna, outcome.map_point->sensor);
    // Last, so this fix's texts, indicators and map point are already drawn when the run stops.
    if (outcome.capacity_reached) stop_at_position_capacity(app);
}

FixOutcome handle_gps_position(AppState& app) {
    // The outcome is returned after it has been shown, for callers that inspect it.
    FixOutcome outcome = handle_fix(app.fix, app.gps.sentence.view(), fix_context(app));
    show_fix_outcome(app, outcome);
    return outcome;
}

void handle_gps_dop(AppState& app) {
    const FieldWrite w = handle_dop(app.fix, app.gps.sentence.view());
    write_status_field(app.display.view, w.field, w.text);
}

bool handle_total_station_position(AppState& app) {
    // An empty pop means no total-station position is queued; nothing is drawn then.
    const auto position = app.gps.positions.pop();
    if (!position) return false;
    show_fix_outcome(app, handle_total_station(app.fix, position->position, position->tick, fix_context(app)));
    return true;
}

namespace logging_handler {

platform::LResult gps_position(platform::Window w, platform::MessageId, platform::WParam, platform::LParam) {
    if (AppState* app = w.data<AppState>()) handle_gps_position(*app);
    return 0;
}

platform::LResult gps_event(platform::Window w, platform::MessageId, platform::WParam, platform::LParam) {
    if (AppState* app = w.data<AppState>()) handle_gps_dop(*app);
    return 0;
}

platform::LResult gps_sentence(platform::Window w, platform::MessageId, platform::WParam, platform::LParam) {
    if (AppState* app = w.data<AppState>()) {
        handle_gps_sentence(*app, app->gps, w);
        // Storage is checked after every GPS sentence is handled.
        watch_storage(*app);
    }
    return 0;
}

platform::LResult alt_gps_sentence(platform::Window w, platform::MessageId, platform::WParam, platform::LParam) {
    if (AppState* app = w.data<AppState>()) handle_total_station_position(*app);
    return 0;
}

}  // namespace logging_handler

}  // namespace zel
