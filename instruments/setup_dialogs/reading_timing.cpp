#include "instruments/setup_dialogs/reading_timing.h"

#include <algorithm>
#include <cmath>

#include "core/program_state.h"

namespace zel {

namespace {

// The instrument's own sentence period in milliseconds, which the reading interval is a
// multiple of.
struct Pacing {
    double period_ms;
    int most_beeps;
};

// truncate(d x 1000 / period + 0.5), at least 1; a huge interval saturates instead of overflowing.
int decimation(double interval, double period_ms) {
    double factor = std::trunc(interval * 1000.0 / period_ms + 0.5);
    return static_cast<int>(std::clamp(factor, 1.0, 1.0e6));
}

// truncate(1 / d) within 1..most; an interval of 0 gives the most.
int beeps(double interval, int most) {
    double per_second = interval > 0.0 ? std::trunc(1.0 / interval) : static_cast<double>(most);
    return static_cast<int>(std::clamp(per_second, 1.0, static_cast<double>(most)));
}

ReadingTiming paced(ReadingTiming t, Pacing p, bool beeps_follow) {
    double d = static_cast<double>(t.reading_interval);
    t.decimation_factor = decimation(d, p.period_ms);
    if (beeps_follow) t.beep_interval = beeps(d, p.most_beeps);
    return t;
}

// The EM61-MK2 period, as the single-precision constant the factor was always computed with.
constexpr float kEm61Mk2PeriodMs = 55.078213f;

}  // namespace

ReadingTiming reading_timing(InstrumentType type, ReadingTiming current) {
    switch (type) {
    case InstrumentType::Em31:
    case InstrumentType::Em38B:
    case InstrumentType::Em38Dd:
    case InstrumentType::Em38: return paced(current, {91.0, 10}, true);
    case InstrumentType::Em34_3:
    case InstrumentType::Type5: return paced(current, {91.0, 10}, false);
    case InstrumentType::Ice31:
        current.decimation_factor = 1;
        current.reading_interval = 1.0f;
        return current;
    case InstrumentType::Em38Mk2: return paced(current, {47.0, 20}, true);
    case InstrumentType::Em61Mk2: return paced(current, {static_cast<double>(kEm61Mk2PeriodMs), 18}, true);
    case InstrumentType::Grad601:
        current.beep_interval = 13;
        return current;
    case InstrumentType::Ferex:
    case InstrumentType::G823:
    case InstrumentType::Em61: return current;
    }
    return current;
}

void recompute_reading_timing(ProgramState& app) {
    ReadingTiming t = reading_timing(app.build.type, {app.run.decimation_factor.load(), app.counters.beep_interval,
                                                      app.settings.reading_interval});
    app.run.decimation_factor.store(t.decimation_factor);
    app.counters.beep_interval = t.beep_interval;
    if (t.reading_interval != app.settings.reading_interval) {
        app.settings.reading_interval = t.reading_interval;
        app.derived.reading_interval_ms = static_cast<int>(t.reading_interval * 1000.0f);
    }
}

}  // namespace zel
