#include "app/map_view/map_points.h"

#include <cstdlib>

#include "app/app_state.h"
#include "app/map_view/map_drawing.h"
#include "map/map_view/map_symbols.h"
#include "map/map_view/pixel_index.h"
#include "platform/ui/screen.h"

namespace zel {

namespace {

// How far the view moves along one axis for a cross at `at`: a whole scroll step past the
// margin it came within, so that the next fixes do not scroll again at once.
int scroll_shift(int at, int low, int high, int margin, int step) {
    if (at < low + margin) return at - step - low;
    if (at > high - margin) return at + step - high;
    return 0;
}

// The picture moves by -shift; only the strip it uncovered is painted.
void scroll_horizontally(AppState& app, platform::Painter& p, int shift) {
    if (shift == 0) return;
    const platform::Rect area = map_area(app);
    p.scroll(area, -shift, 0);
    app.map.view.left += shift;
    app.map.view.right += shift;
    const platform::Rect strip = shift > 0 ? platform::Rect{area.right - shift, 0, area.right, area.bottom}
                                           : platform::Rect{0, 0, -shift, area.bottom};
    draw_map_area(app, p, strip);
}

void scroll_vertically(AppState& app, platform::Painter& p, int shift) {
    if (shift == 0) return;
    const platform::Rect area = map_area(app);
    p.scroll(area, 0, -shift);
    app.map.view.top += shift;
    app.map.view.bottom += shift;
    const platform::Rect strip = shift > 0 ? platform::Rect{0, area.bottom - shift, area.right, area.bottom}
                                           : platform::Rect{0, 0, area.right, -shift};
    draw_map_area(app, p, strip);
}

// Scrolls the view to keep `at` away from its edges; a jump too far for a scroll on either axis
// re-centres the view, so that the picture and the view window always agree.
void follow(AppState& app, platform::Painter& p, WorldPixel at) {
    const int margin = app.derived.map_scroll_margin;
    const int step = app.derived.map_scroll_step;
    const ViewWindow& v = app.map.view;
    const int dx = scroll_shift(at.x, v.left, v.right, margin, step);
    const int dy = scroll_shift(at.y, v.top, v.bottom, margin, step);
    const int most = map_side(app) - step;
    auto too_far = [most](int shift) { return shift != 0 && std::abs(shift) >= most; };
    if (too_far(dx) || too_far(dy)) return recentre_map(app, p, at);
    scroll_horizontally(app, p, dx);
    scroll_vertically(app, p, dy);
}

void take_cross_away(AppState& app, platform::Painter& p) {
    const CurrentCross& cross = app.map.cross;
    if (!cross.under_valid) return;  // a redraw has already painted over it
    const int half = app.derived.current_symbol_half;
    p.draw_bitmap({cross.at.x - half, cross.at.y - half}, cross.under);
}

// The sensor's point joins the track; a point whose cross did not move adds nothing to the index.
void draw_saved_point(AppState& app, platform::Painter& p, const MapTransform& transform, MapPosition sensor,
                      platform::Point cross_at) {
    const auto q = transform.to_pixel(sensor.x, sensor.y);
    if (!q || !on_plane(*q)) return;
    const ViewWindow& v = app.map.view;
    draw_position_point(app, p, {q->x - v.left, q->y - v.top}, PositionKind::Saved,
                        map_resources(app.settings.map_colour, app.screen.screen_class));
    TrackArrays& t = app.map.track;
    if (!t.allocated()) return;
    if (t.count == 0 || cross_at != app.map.cross.at) PixelIndex{t.x_pixels, t.y_pixels, t.count}.insert(*q);
}

}  // namespace

void draw_map_point(AppState& app, MapPosition antenna, MapPosition sensor) {
    platform::Screen* screen = platform::Screen::of(app.display.view.profile);
    if (screen == nullptr) return;
    const MapTransform transform = map_view_transform(app);
    const auto a = transform.to_pixel(antenna.x, antenna.y);
    if (!a || !on_plane(*a)) return;
    const platform::Rect area = map_area(app);
    platform::Painter p = screen->painter(app.display.view.profile, area);

    if (!app.map.drawn) {
        draw_map_area(app, p, area);
        draw_current_cross(app, p, {a->x - app.map.view.left, a->y - app.map.view.top});
        app.map.drawn = true;
        return;
    }
    take_cross_away(app, p);
    follow(app, p, *a);
    const platform::Point at{a->x - app.map.view.left, a->y - app.map.view.top};
    // Only a placed sensor joins the track: a zero-offset run's first logged fix has none.
    if (app.run_status.state == RunState::Logging && app.fix.offset_state == OffsetState::Placed)
        draw_saved_point(app, p, transform, sensor, at);
    draw_current_cross(app, p, at);
}

}  // namespace zel
