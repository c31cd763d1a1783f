#include "display/logging_screen/profile_painting.h"

#include "app/app_state.h"
#include "core/catalogue/catalogue.h"
#include "display/logging_screen/display_scales.h"
#include "display/profile/profile_resources.h"
#include "map/map_view/map_drawing.h"
#include "platform/ui/screen.h"

namespace zel {

namespace {

using platform::Painter;
using platform::Point;

const platform::Font* label_font(const LoggingFonts& fonts, LabelFont font) {
    switch (font) {
        case LabelFont::Normal: return fonts.normal;
        case LabelFont::Bold: return fonts.bold;
        case LabelFont::System: break;
    }
    return fonts.system;
}

int text_height(const LoggingFonts& fonts) { return fonts.system != nullptr ? fonts.system->metrics().height : 0; }

void draw_axis_labels(Painter& p, const AppState& app) {
    const LoggingFonts& fonts = app.view.drawing.fonts;
    const GroupLimits g1 = group_limits(app, ChannelGroup::First);
    const GroupLimits g2 = group_limits(app, ChannelGroup::Second);
    const AxisLabelInput in{app.layout.profile.width, app.layout.profile.height, text_height(fonts),
                            g1.minimum, g1.maximum, g2.minimum, g2.maximum, app.settings.em_mode,
                            shown_group(app) == ChannelGroup::Second ? 1 : 0};
    const LabelWidth width = [&fonts](LabelFont font, std::string_view text) {
        const platform::Font* f = label_font(fonts, font);
        return f != nullptr ? f->text_width(text) : 0;
    };
    p.save();
    p.set_text_color(platform::colors::black);
    for (const AxisLabel& label : axis_labels(app.build, in, width)) {
        p.set_font(label_font(fonts, label.font));
        p.draw_text(label.at, label.text);
    }
    p.restore();
}

// Which rebuild reads this build's data files; none yet for the families whose rebuild has not
// landed, whose profile then restarts empty.
std::optional<RebuildFamily> rebuild_family(const AppState& app) {
    const RowScale scale{app.settings.profile_max, app.derived.group1.profile_factor};
    if (app.build.type == InstrumentType::Grad601) {
        return grad601_rebuild_family(app.settings.sensors, scale, static_cast<std::size_t>(record_length(app.build)));
    }
    if (is_minelab_f3(app.build, app.settings.em61mk2_type)) return minelab_f3_rebuild_family(scale);
    return std::nullopt;
}

}  // namespace

void draw_grid_lines(Painter& p, const GridTable& grid, bool zero_inside, int from_x, int to_x) {
    p.save();
    const std::span<const int> lines = grid.lines();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        p.set_pen(i == 0 && zero_inside ? kSharedResources.zero_line : kSharedResources.grid);
        p.draw_line({from_x, lines[i]}, {to_x, lines[i]});
    }
    p.restore();
}

void draw_profile_grid_and_labels(Painter& p, const AppState& app) {
    const GroupLimits g = group_limits(app, shown_group(app));
    draw_grid_lines(p, profile_grid(app), zero_strictly_inside(g.minimum, g.maximum), 0, app.layout.profile.width);
    draw_axis_labels(p, app);
}

void draw_profile_step(Painter& p, AppState& app, std::span<const int> rows) {
    const int x = app.layout.sample_x;
    const int height = app.layout.profile.height;
    const ScrollStep step = scroll_step(x, height);
    p.save();
    p.scroll(step.source, step.dx, 0);
    p.set_pen(kSharedResources.white);
    for (int column = step.erased.left; column < step.erased.right; ++column) p.draw_line({column, 0}, {column, height});

    const GroupLimits g = group_limits(app, shown_group(app));
    draw_grid_lines(p, profile_grid(app), zero_strictly_inside(g.minimum, g.maximum), step.grid_from_x, step.grid_to_x);

    const auto resources = channel_resources(app.settings.channel_colour, app.settings.channel_thickness);
    for (const TraceStroke& stroke : app.view.drawing.traces.step(x, rows, shown_channels(app))) {
        p.set_pen(resources[static_cast<std::size_t>(stroke.channel)].pen);
        p.draw_line(stroke.from, stroke.to);
    }
    p.restore();
}

void draw_rebuilt_traces(Painter& p, const AppState& app, const std::vector<TraceSegment>& segments) {
    const auto resources = channel_resources(app.settings.channel_colour, app.settings.channel_thickness);
    const std::vector<int> order =
        rebuilt_trace_channels(app.build, app.settings.em61mk2_type, app.settings.sensors, shown_channels(app));
    p.save();
    std::vector<Point> points;
    for (int channel : order) {
        const auto c = static_cast<std::size_t>(channel);
        p.set_pen(resources[c].pen);
        for (const TraceSegment& segment : segments) {
            if (c >= segment.channels.size()) continue;
            points.clear();
            for (const RebuildPoint& point : segment.channels[c]) points.push_back({point.x, point.row});
            p.draw_polyline(points);
        }
    }
    p.restore();
}

std::vector<TraceSegment> rebuilt_segments(const AppState& app) {
    const std::optional<RebuildFamily> family = rebuild_family(app);
    if (!family) return {};
    RebuildView view;
    view.sample_x = app.layout.sample_x;
    const auto shown = shown_channels(app);
    for (std::size_t i = 0; i < view.shown.size(); ++i) view.shown[i] = shown[i];
    return rebuild_profile(app.data_file, static_cast<std::size_t>(record_length(app.build)), *family, view);
}

namespace {

// Only the grid and labels come back on a repaint: the traces are kept by the saved picture
// under dialogs and rebuilt from the data file, never stored here. The map, in its view, is
// drawn again from its indexes.
platform::LResult paint_profile(platform::Window w, platform::MessageId, platform::WParam, platform::LParam) {
    AppState* app = w.data<AppState>();
    platform::Screen* screen = platform::Screen::of(w);
    if (app == nullptr || screen == nullptr) return 0;
    Painter p = screen->painter(w);
    p.fill_rect(w.client_rect(), platform::colors::white);
    if (app->view.mode == ViewMode::Profile) draw_profile_grid_and_labels(p, *app);
    else paint_map(*app, p);
    return 0;
}

constexpr std::array<platform::MessageEntry, 1> kCurveWndTable{{{platform::msg::paint, paint_profile}}};
constexpr platform::WindowClass kCurveWndClass{"CurveWnd", kCurveWndTable};

}  // namespace

const platform::WindowClass& profile_window_class() { return kCurveWndClass; }

}  // namespace zel
