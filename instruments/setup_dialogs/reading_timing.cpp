/*
 * Turns the survey setup's reading interval into the readers' decimation factor and the handlers'
 * beep interval, depending on the instrument type. paced derives the factor from the type's own
 * sending period and, for types with a beep ceiling, derives the beeps through beeps.
 * recompute_reading_timing gathers the current values from ProgramState, runs reading_timing on
 * them and stores the results back.
 */
#include "instruments/setup_dialogs/reading_timing.h"

#include <algorithm>
#include <cmath>

#include "core/catalogue/run_machinery.h"
#include "core/program_state.h"
#include "core/run/decimation.h"

namespace zel {

namespace {

// truncate(1 / d) within 1..most; an interval of 0 gives the most.
int beeps(double interval, int most) {
    // For example, 0.3 s gives trunc(3.33) = 3; 0.05 s gives 20, which a ceiling of 10 clamps to
    // 10; 2 s gives 0, which is raised to 1.
    double per_second = interval > 0.0 ? std::trunc(1.0 / interval) : static_cast<double>(most);
    return static_cast<int>(std::clamp(per_second, 1.0, static_cast<double>(most)));
}

// The factor at the instrument's own period; the beeps, where they follow, at most `most_beeps`
// a second.
ReadingTiming paced(ReadingTiming t, InstrumentType type, int em_period_ms, std::optional<int> most_beeps) {
    const double d = static_cast<double>(t.reading_interval);
    // A type with no known period is treated as sending every 1 ms.
    t.decimation_factor = decimation_factor_for(d, instrument_period_ms(type, em_period_ms).value_or(1.0));
    if (most_beeps) t.beep_interval = beeps(d, *most_beeps);
    return t;
}

}  // namespace

ReadingTiming reading_timing(InstrumentType type, ReadingTiming current, int em_period_ms) {
    switch (type) {
    case InstrumentType::Em31:
    case InstrumentType::Em38B:
    case InstrumentType::Em38Dd:
    case InstrumentType::Em38: return paced(current, type, em_period_ms, 10);
    case InstrumentType::Em34_3:
    case InstrumentType::Type5: return paced(current, type, em_period_ms, std::nullopt);
    case InstrumentType::Ice31:
        current.decimation_factor = 1;
        // The interval is fixed at once a second, whatever the setup asked for.
        current.reading_interval = 1.0f;
        return current;
    case InstrumentType::Em38Mk2: return paced(current, type, em_period_ms, 20);
    case InstrumentType::Em61Mk2: return paced(current, type, em_period_ms, 18);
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
    ReadingTiming t = reading_timing(app.build.type,
                                     {app.run.decimation_factor.load(), app.counters.beep_interval,
                                      app.settings.reading_interval},
                                     app.em.period_ms);
    app.run.decimation_factor.store(t.decimation_factor);
    app.counters.beep_interval = t.beep_interval;
    if (t.reading_interval != app.settings.reading_interval) {
        app.settings.reading_interval = t.reading_interval;
        // The millisecond value is updated only when the interval changed; for example, an ICE31
        // set to 0.2 s becomes 1.0 s and 1000 ms.
        app.derived.reading_interval_ms = static_cast<int>(t.reading_interval * 1000.0f);
    }
}

}  // namespace zel
