/*
 * Gives the geometry of the live profile's two-pixel scroll and the strokes that join each
 * channel's newest row to its previous one. For profiles rebuilt from a data file, it also gives
 * the order of the drawn channels and the runs their points are cut into. ChannelTraces holds each
 * channel's last row and a has-previous flag. After restart, the next stroke of each channel is a
 * single point.
 */
#include "display/profile/profile_trace.h"

#include "core/catalogue/catalogue.h"

#include <algorithm>

namespace zel {

// Example, x 167: columns 2 to 167 move to 0 to 165, and columns 166 to 168 are erased. Each right
// edge is one past the last column.
ScrollStep scroll_step(int x, int ph) {
    ScrollStep s;
    s.source = {2, 0, x + 1, ph};
    s.erased = {x - 1, 0, x + 2, ph};
    s.grid_from_x = x - 1;
    s.grid_to_x = x + 1;
    return s;
}

std::vector<TraceStroke> ChannelTraces::step(int x, std::span<const int> rows,
                                              const std::array<bool, kProfileChannels>& shown) {
    std::vector<TraceStroke> segments;
    // A hidden channel's previous row stays untouched. When it is shown again, its first stroke
    // starts from the row it last had.
    const std::size_t channels = std::min(rows.size(), m_previous.size());
    for (std::size_t i = 0; i < channels; ++i) {
        if (shown[i]) segments.push_back(step_channel(x, static_cast<int>(i), rows[i]));
    }
    return segments;
}

// Without a previous row, from equals to and the stroke is one point. Example: previous 40, x 167,
// y 50 gives {165,40} to {167,50}.
TraceStroke ChannelTraces::step_channel(int x, int channel, int y) {
    const auto i = static_cast<std::size_t>(channel);
    TraceStroke stroke{channel, {x, y}, {x, y}};
    if (m_has_previous[i]) stroke.from = {x - kProfileStep, m_previous[i]};
    m_has_previous[i] = true;
    m_previous[i] = y;
    return stroke;
}

std::vector<int> rebuilt_trace_channels(const BuildConfig& build, int em61mk2_type, int sensors,
                                        const std::array<bool, kProfileChannels>& flags) {
    std::vector<int> order;
    switch (build.type) {
        case InstrumentType::Grad601:
            // With any other sensor count the Grad601 draws nothing. The G823 likewise draws
            // nothing outside 1 to 6 sensors.
            if (sensors == 2) order = {1, 0};
            if (sensors == 1) order = {0};
            break;
        case InstrumentType::G823:
            if (sensors >= 1 && sensors <= 6) {
                for (int c = sensors - 1; c >= 0; --c) order.push_back(c);
            }
            break;
        case InstrumentType::Em61: order = {0, 1}; break;
        case InstrumentType::Em61Mk2:
            order = is_minelab_f3(build, em61mk2_type) ? std::vector<int>{0, 1} : std::vector<int>{0, 1, 2, 3};
            break;
        case InstrumentType::Ferex: order = {0, 1, 2, 3}; break;
        default:
            for (int c = 0; c < kProfileChannels; ++c) order.push_back(c);
            break;
    }
    // Filtering after the switch keeps the drawing order of the channels that remain.
    std::erase_if(order, [&flags](int c) { return !flags[static_cast<std::size_t>(c)]; });
    return order;
}

std::vector<std::vector<platform::Point>> rebuilt_runs(std::span<const RebuildPoint> points, RunCut cut) {
    std::vector<std::vector<platform::Point>> runs;
    for (std::size_t i = 0; i < points.size(); ++i) {
        // Points are newest first, so x falls along the list and gap is the previous x minus this
        // one. Example NotOneStep, x 20, 18, 14: gaps 2 and 4 give [20,18] and [14]. A gap of 0
        // joins only under BeyondOneStep.
        const int gap = i > 0 ? points[i - 1].x - points[i].x : 0;
        const bool joins = i > 0 && (cut == RunCut::NotOneStep ? gap == kProfileStep : gap <= kProfileStep);
        // The first point always opens a run, so runs.back() exists. Empty input gives no runs.
        if (!joins) runs.emplace_back();
        runs.back().push_back({points[i].x, points[i].row});
    }
    return runs;
}

}  // namespace zel
