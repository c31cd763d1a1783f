/*
 * Draws the map view into the profile window from two pixel indexes: the track of saved positions
 * and the points of a loaded position file. Positions become world pixels through a transform that
 * puts the run's origin on the centre pixel, and the view window subtracts its left and top to
 * give window pixels. draw_map_area repaints any rectangle from nothing and is shared by full
 * paints, re-centring and scroll strips. A scale change goes through rebuild_track_index, which
 * must run before the next paint so that the indexes and the view window match the new scale.
 */
#include "app/map_view/map_drawing.h"

#include <algorithm>
#include <span>

#include "app/app_state.h"
#include "display/profile/profile_resources.h"
#include "map/map_view/map_grid.h"
#include "map/map_view/map_symbols.h"
#include "map/map_view/pixel_index.h"
#include "platform/ui/screen.h"

namespace zel {

namespace {

// Inclusive on all four sides, so a pixel on the world rectangle's right or bottom edge still
// counts.
bool inside(const platform::Rect& world, WorldPixel p) {
    return p.x >= world.left && p.x <= world.right && p.y >= world.top && p.y <= world.bottom;
}

// lower_bound and the early stop at world.bottom only work if the positions are sorted by
// ascending pixel y; only x then needs testing point by point.
void draw_external_points(AppState& app, platform::Painter& p, const platform::Rect& world, const MapResources& paint) {
    const auto positions = app.map.external.positions();
    auto first = std::lower_bound(positions.begin(), positions.end(), world.top,
                                  [](const ExternalPosition& e, int y) { return e.pixel.y < y; });
    const ViewWindow& v = app.map.view;
    for (auto it = first; it != positions.end() && it->pixel.y <= world.bottom; ++it) {
        if (inside(world, it->pixel))
            draw_position_point(app, p, {it->pixel.x - v.left, it->pixel.y - v.top}, PositionKind::External, paint);
    }
}

// An unallocated track draws nothing. Only the first t.count entries are live, and rows_between
// narrows them to the range that lies between world.top and world.bottom.
void draw_track_points(AppState& app, platform::Painter& p, const platform::Rect& world, const MapResources& paint) {
    const TrackArrays& t = app.map.track;
    if (!t.allocated()) return;
    const auto n = static_cast<std::size_t>(t.count);
    const std::span<const std::int32_t> xs = std::span(t.x_pixels).first(n);
    const std::span<const std::int32_t> ys = std::span(t.y_pixels).first(n);
    const IndexRange rows = rows_between(ys, world.top, world.bottom);
    const ViewWindow& v = app.map.view;
    for (std::size_t i = rows.first; i < rows.last; ++i) {
        if (xs[i] >= world.left && xs[i] <= world.right)
            draw_position_point(app, p, {xs[i] - v.left, ys[i] - v.top}, PositionKind::Saved, paint);
    }
}

// For example, at (500, 300) with centre 100 gives left 401, right 599, top 201, bottom 399.
ViewWindow centred_on(WorldPixel at, int centre) {
    return {at.x - centre + 1, at.x + centre - 1, at.y - centre + 1, at.y + centre - 1};
}

// Edges count as outside, so a last position exactly on the view's border still forces a
// re-centre.
bool on_or_outside(const ViewWindow& v, WorldPixel p) {
    return p.x <= v.left || p.x >= v.right || p.y <= v.top || p.y >= v.bottom;
}

}  // namespace

// The map width comes from the profile layout, adjusted for the screen class.
int map_side(const AppState& app) {
    return map_drawing_side(app.display.layout.profile.width, app.screen.screen_class);
}

platform::Rect map_area(const AppState& app) {
    const int side = map_side(app);
    // For example, side 400 gives {0, 0, 401, 401}.
    return {0, 0, side + 1, side + 1};
}

MapTransform map_view_transform(const AppState& app) {
    // For example, side 401 puts the origin on pixel (200, 200).
    const int centre = map_side(app) / 2;
    const MapPosition& origin = app.fix.current.origin;
    return {origin.x, origin.y, centre, centre, app.map.zoom.pixels_per_unit};
}

void start_map_run(AppState& app) {
    const int side = map_side(app);
    // With the origin transformed onto the centre pixel, a view from 0 to side shows the origin in
    // the middle of the area.
    app.map.view = {0, side, 0, side};
    app.map.drawn = false;
    app.map.cross = {};
    app.map.zoom.pixels_per_unit = map_pixels_per_unit(side, app.settings.map_scale);
    // Setting previous equal to the new scale keeps the first rebuild_track_index from treating
    // the run's start as a rescale.
    app.map.zoom.previous = app.map.zoom.pixels_per_unit;
    app.map.track.count = 0;
}

void end_map_run(AppState& app) {
    app.map.drawn = false;
    app.map.cross = {};
    app.map.external = {};
    app.map.position_file = PositionFileKind::None;
}

void draw_map_area(AppState& app, platform::Painter& p, const platform::Rect& area) {
    // The clip keeps symbols centred outside `area` from painting past it; save and restore
    // confine the clip to this call.
    p.save();
    p.add_clip_rect(area);
    p.fill_rect(area, kSharedResources.white_brush);
    const int side = map_side(app);
    const ViewWindow& v = app.map.view;
    draw_grid(p, area, v, side / 2, grid_spacing_pixels(app.settings.grid_interval, side, app.settings.map_scale));
    const MapResources paint = map_resources(app.settings.map_colour, app.screen.screen_class);
    // This is the area in world pixels, widened by kSymbolReach. Right and bottom lose 1 because
    // the area is exclusive there and inside() is inclusive. For example, view left 1000, area
    // right 401 and reach 5 give world left 995 and right 1405.
    const platform::Rect world{v.left + area.left - kSymbolReach, v.top + area.top - kSymbolReach,
                               v.left + area.right - 1 + kSymbolReach, v.top + area.bottom - 1 + kSymbolReach};
    draw_external_points(app, p, world, paint);
    draw_track_points(app, p, world, paint);
    p.restore();
}

void draw_position_point(const AppState& app, platform::Painter& p, platform::Point at, PositionKind kind,
                         const MapResources& resources) {
    const bool saved = kind == PositionKind::Saved;
    // `kind` indexes map_symbol_size, so it must be a valid PositionKind.
    draw_position_symbol(p, at, app.settings.map_symbol_size[static_cast<std::size_t>(kind)],
                         saved ? resources.saved : resources.external, app.screen.screen_class, app.screen.sf);
}

void draw_current_cross(AppState& app, platform::Painter& p, platform::Point at) {
    const int box = app.derived.current_symbol_box;
    const int half = app.derived.current_symbol_half;
    CurrentCross& cross = app.map.cross;
    // The pixels under the cross are copied before the cross is drawn; take_cross_away puts this
    // copy back, so the copy has to come first.
    cross.under = platform::Bitmap({box, box}, platform::colors::white);
    p.copy_to(cross.under, platform::Rect::from_size(at.x - half, at.y - half, box, box), {0, 0});
    draw_current_symbol(p, at, CurrentSymbol{box, half},
                        map_resources(app.settings.map_colour, app.screen.screen_class).current.pen);
    // Stored in window pixels, and compared with the next fix's position to decide whether a saved
    // point joins the index.
    cross.at = at;
    cross.under_valid = true;
}

void paint_map(AppState& app, platform::Painter& p) {
    p.save();
    p.add_clip_rect(map_area(app));
    draw_map_area(app, p, map_area(app));
    // The cross where the antenna is at the current scale, which a scale change may have moved.
    if (app.map.drawn && app.fix.current.first_fix_received) {
        const MapPosition& antenna = app.fix.current.antenna;
        if (const auto at = map_view_transform(app).to_pixel(antenna.x, antenna.y); at && on_plane(*at))
            draw_current_cross(app, p, {at->x - app.map.view.left, at->y - app.map.view.top});
    }
    p.restore();
}

void recentre_map(AppState& app, platform::Painter& p, WorldPixel at) {
    app.map.view = centred_on(at, map_side(app) / 2);
    draw_map_area(app, p, map_area(app));
    // The repaint has covered the old cross, so its saved pixels are stale; restoring them would
    // paint an old picture back.
    app.map.cross.under_valid = false;
}

void rebuild_track_index(AppState& app) {
    TrackArrays& t = app.map.track;
    const std::span<const MapPosition> saved = app.fix.saved.positions();
    MapZoom& zoom = app.map.zoom;
    // Computed before previous is overwritten; previous is always updated, even on the early
    // return, so a later call never sees an old rescale.
    const bool rescaled = zoom.previous > 0.0 && zoom.previous != zoom.pixels_per_unit;
    const double previous = zoom.previous;
    zoom.previous = zoom.pixels_per_unit;
    if (!t.allocated() || saved.empty()) return;

    const MapTransform transform = map_view_transform(app);
    t.count = 0;
    PixelIndex index{t.x_pixels, t.y_pixels, t.count};
    // Saved positions past the saved store's capacity are ignored; a negative capacity counts as
    // zero.
    const std::size_t held = std::min(saved.size(), static_cast<std::size_t>(std::max(app.fix.saved.capacity(), 0)));
    for (std::size_t i = 0; i < held; ++i) {
        const auto pixel = transform.to_pixel(saved[i].x, saved[i].y);
        if (pixel && on_plane(*pixel)) index.insert(*pixel);
    }
    const auto last = transform.to_pixel(saved.back().x, saved.back().y);
    if (!last || !on_plane(*last)) return;
    ViewWindow& v = app.map.view;
    if (rescaled) {
        MapTransform before = transform;
        before.scale = previous;
        if (const auto old = before.to_pixel(saved.back().x, saved.back().y); old && on_plane(*old)) {
            const int dx = last->x - old->x;
            const int dy = last->y - old->y;
            // The view moves by the last point's own shift. For example, if the last point was at
            // x 600 and is now at 1200 with view left 500, left becomes 1100 and the point stays
            // at window x 100.
            v = {v.left + dx, v.right + dx, v.top + dy, v.bottom + dy};
        }
    }
    if (on_or_outside(v, *last)) v = centred_on(*last, map_side(app) / 2);
}

void redraw_map(AppState& app) {
    rebuild_track_index(app);
    // Both indexes are rebuilt even outside the map view, so that a later switch to the map finds
    // them at the current scale.
    if (!app.map.external.positions().empty()) app.map.external.rebuild_pixels(map_view_transform(app));
    app.map.cross.under_valid = false;
    if (app.display.view.mode != ViewMode::Map) return;
    platform::Screen* screen = platform::Screen::of(app.display.view.profile);
    if (screen == nullptr) return;
    forget_profile_image(app.display.view);
    platform::Painter p = screen->painter(app.display.view.profile, map_area(app));
    draw_map_area(app, p, map_area(app));
}

void show_position_file(AppState& app, PositionFileKind kind, ExternalPositions positions) {
    // The new file replaces any shown one before both indexes and the view are rebuilt.
    app.map.external = std::move(positions);
    app.map.position_file = kind;
    redraw_map(app);
}

void remove_position_file(AppState& app) {
    app.map.external = {};
    app.map.position_file = PositionFileKind::None;
    redraw_map(app);
}

}  // namespace zel
