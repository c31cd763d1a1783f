/*
 * Paints the profile window through a platform Painter: the grid and axis labels from the current
 * group limits, a step for each live reading, and whole traces rebuilt from stored segments. Each
 * live step scrolls the picture and then asks the ChannelTraces kept in DisplayState for strokes
 * that join each channel's last point to its new row. Channel pens are recomputed from the
 * settings at every draw, so colour changes appear at once. Each public function brackets its work
 * with save and restore, so pen and font changes do not reach the caller.
 */
#include "display/logging_screen/profile_painting.h"

#include <optional>

#include "core/catalogue/catalogue.h"
#include "core/program_state.h"
#include "display/logging_screen/display_scales.h"
#include "display/logging_screen/display_state.h"
#include "display/profile/profile_resources.h"
#include "display/profile/profile_trace.h"
#include "platform/ui/screen.h"

namespace zel {

namespace {

using platform::Painter;
using platform::Point;

const platform::Font* label_font(const LoggingFonts& fonts, LabelFont font) {
    // System is both its own case and the fallback for any value the switch does not list.
    switch (font) {
        case LabelFont::Normal: return fonts.normal;
        case LabelFont::Bold: return fonts.bold;
        case LabelFont::System: break;
    }
    return fonts.system;
}

// Label height comes from the system font alone, and is 0 when that font is not set.
int text_height(const LoggingFonts& fonts) { return fonts.system != nullptr ? fonts.system->metrics().height : 0; }

void draw_axis_labels(Painter& p, const ProgramState& program, const DisplayState& display) {
    const LoggingFonts& fonts = display.view.drawing.fonts;
    const GroupLimits g1 = group_limits(program, ChannelGroup::First);
    const GroupLimits g2 = group_limits(program, ChannelGroup::Second);
    // Both groups' limits go in so the label code can choose between them; the last field is 1
    // when the second group is shown and 0 otherwise.
    const AxisLabelInput in{display.layout.profile.width, display.layout.profile.height, text_height(fonts),
                            g1.minimum, g1.maximum, g2.minimum, g2.maximum, program.settings.em_mode,
                            shown_group(program, display) == ChannelGroup::Second ? 1 : 0};
    // Each label is measured in its own font, and measures 0 when that font is missing.
    const LabelWidth width = [&fonts](LabelFont font, std::string_view text) {
        const platform::Font* f = label_font(fonts, font);
        return f != nullptr ? f->text_width(text) : 0;
    };
    p.save();
    p.set_text_color(platform::colors::black);
    for (const AxisLabel& label : axis_labels(program.build, in, width)) {
        p.set_font(label_font(fonts, label.font));
        p.draw_text(label.at, label.text);
    }
    p.restore();
}

}  // namespace

void draw_grid_lines(Painter& p, const GridTable& grid, bool zero_inside, int from_x, int to_x) {
    p.save();
    const std::span<const int> lines = grid.lines();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Only the table's first line can get the zero-line pen, and only when zero_inside is
        // true; every other line uses the grid pen.
        p.set_pen(i == 0 && zero_inside ? kSharedResources.zero_line : kSharedResources.grid);
        p.draw_line({from_x, lines[i]}, {to_x, lines[i]});
    }
    p.restore();
}

void draw_profile_grid_and_labels(Painter& p, const ProgramState& program, const DisplayState& display) {
    const GroupLimits g = group_limits(program, shown_group(program, display));
    // The zero line is marked only when zero lies strictly inside the shown group's range: a range
    // of -10 to 10 marks it, and 0 to 10 does not.
    draw_grid_lines(p, profile_grid(program, display), zero_strictly_inside(g.minimum, g.maximum), 0,
                    display.layout.profile.width);
    draw_axis_labels(p, program, display);
}

namespace {

// The picture moves two pixels left; the three columns at the sample x are erased and their grid
// drawn again.
void scroll_profile(Painter& p, const ProgramState& program, const DisplayState& display) {
    const int height = display.layout.profile.height;
    // scroll_step derives the source area, the shift, the erased columns and the span to regrid
    // from sample_x and the height.
    const ScrollStep step = scroll_step(display.layout.sample_x, height);
    p.scroll(step.source, step.dx, 0);
    p.set_pen(kSharedResources.white);
    // The erased columns run from left up to, but not including, right, each cleared by a white
    // line down the full height.
    for (int column = step.erased.left; column < step.erased.right; ++column)
        p.draw_line({column, 0}, {column, height});

    const GroupLimits g = group_limits(program, shown_group(program, display));
    // The grid is redrawn only across the erased span, so the scrolled grid continues unbroken
    // into the fresh columns.
    draw_grid_lines(p, profile_grid(program, display), zero_strictly_inside(g.minimum, g.maximum), step.grid_from_x,
                    step.grid_to_x);
}

void draw_strokes(Painter& p, const ProgramState& program, std::span<const TraceStroke> strokes) {
    // The pen table is rebuilt on each call, so a changed colour or thickness applies from the
    // next stroke.
    const auto resources = channel_resources(program.settings.channel_colour, program.settings.channel_thickness);
    for (const TraceStroke& stroke : strokes) {
        p.set_pen(resources[static_cast<std::size_t>(stroke.channel)].pen);
        p.draw_line(stroke.from, stroke.to);
    }
}

}  // namespace

void draw_profile_step(Painter& p, ProgramState& program, DisplayState& display, std::span<const int> rows) {
    p.save();
    scroll_profile(p, program, display);
    // The scroll must come before the strokes, or the new segment would move left with the old
    // picture; step updates each channel's stored point and returns strokes only for shown
    // channels.
    const std::vector<TraceStroke> strokes =
        display.view.drawing.traces.step(display.layout.sample_x, rows, shown_channels(program));
    draw_strokes(p, program, strokes);
    p.restore();
}

void draw_profile_channel_step(Painter& p, ProgramState& program, DisplayState& display, int channel, int row,
                               ProfileScroll scroll) {
    // An out-of-range channel is dropped before anything is drawn, so the picture does not scroll
    // either, even when asked.
    if (channel < 0 || channel >= kProfileChannels) return;
    p.save();
    if (scroll == ProfileScroll::Move) scroll_profile(p, program, display);
    // A hidden channel still lets the picture scroll, but its trace is not stepped, so its stored
    // point stays as it was.
    if (shown_channels(program)[static_cast<std::size_t>(channel)]) {
        const TraceStroke stroke = display.view.drawing.traces.step_channel(display.layout.sample_x, channel, row);
        draw_strokes(p, program, std::span<const TraceStroke>(&stroke, 1));
    }
    p.restore();
}

void draw_profile_slots_step(Painter& p, ProgramState& program, DisplayState& display, std::span<const int> rows,
                             std::span<const bool> present, ProfileScroll scroll) {
    p.save();
    if (scroll == ProfileScroll::Move) scroll_profile(p, program, display);
    const auto shown = shown_channels(program);
    std::vector<TraceStroke> strokes;
    // The loop stops at the shortest of the three spans; a channel missing from this frame, or
    // hidden, has its stored point left untouched.
    for (std::size_t i = 0; i < rows.size() && i < present.size() && i < shown.size(); ++i) {
        if (present[i] && shown[i])
            strokes.push_back(display.view.drawing.traces.step_channel(display.layout.sample_x, static_cast<int>(i),
                                                                       rows[i]));
    }
    draw_strokes(p, program, strokes);
    p.restore();
}

namespace {

// A channel that some readings leave out is drawn in runs. A Ferex probe's lone point is drawn as
// a small cross, an EM slot's as a line on itself, so that it is seen.
void draw_runs(Painter& p, const std::vector<RebuildPoint>& points, RunCut cut) {
    for (const std::vector<Point>& run : rebuilt_runs(points, cut)) {
        // A run of two or more points is drawn as one polyline.
        if (run.size() > 1) {
            p.draw_polyline(run);
            continue;
        }
        const Point c = run.front();
        if (cut == RunCut::BeyondOneStep) {
            // A lone EM point is drawn as a polyline from the point to itself.
            p.draw_polyline(std::vector<Point>{c, c});
            continue;
        }
        // A lone Ferex point becomes a cross: a vertical stroke from y-1 to y+2 and a horizontal
        // one from x-1 to x+2, centred near the point.
        p.draw_line({c.x, c.y - 1}, {c.x, c.y + 2});
        p.draw_line({c.x - 1, c.y}, {c.x + 2, c.y});
    }
}

// How a family's rebuilt channels are drawn: whole, or in runs cut at gaps.
std::optional<RunCut> run_cut(InstrumentType type) {
    // Ferex cuts its runs wherever the step is not one; other types numbered 0 or above cut beyond
    // one step; the remaining below-zero types get nullopt and are drawn whole.
    if (type == InstrumentType::Ferex) return RunCut::NotOneStep;
    if (type_number(type) >= 0) return RunCut::BeyondOneStep;
    return std::nullopt;
}

}  // namespace

void draw_rebuilt_traces(Painter& p, const ProgramState& program, const std::vector<TraceSegment>& segments) {
    const auto resources = channel_resources(program.settings.channel_colour, program.settings.channel_thickness);
    // The channel order comes from the family's drawing order and only covers shown channels, so a
    // later channel in the order paints over an earlier one.
    const std::vector<int> order = rebuilt_trace_channels(program.build, program.settings.em61mk2_type,
                                                          program.settings.sensors, shown_channels(program));
    const std::optional<RunCut> cut = run_cut(program.build.type);
    p.save();
    std::vector<Point> points;
    for (int channel : order) {
        const auto c = static_cast<std::size_t>(channel);
        p.set_pen(resources[c].pen);
        for (const TraceSegment& segment : segments) {
            // A segment holding fewer channels simply has nothing for this one.
            if (c >= segment.channels.size()) continue;
            if (cut) {
                draw_runs(p, segment.channels[c], *cut);
                continue;
            }
            // The point buffer is reused across segments and channels, so it is cleared before
            // each polyline.
            points.clear();
            for (const RebuildPoint& point : segment.channels[c]) points.push_back({point.x, point.row});
            p.draw_polyline(points);
        }
    }
    p.restore();
}

}  // namespace zel
