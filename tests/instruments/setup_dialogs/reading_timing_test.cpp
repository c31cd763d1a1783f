#include "instruments/setup_dialogs/reading_timing.h"

#include <gtest/gtest.h>

#include <memory>

#include "app/app_state.h"
#include "platform/clock/clock.h"

namespace zel {
namespace {

struct TimingCase {
    InstrumentType type;
    float interval;
    ReadingTiming expected;
};

// Starting from factor 7, beep 9: what a type does not pace must stay.
TEST(ReadingTiming, FactorAndBeepIntervalFollowTheReadingIntervalPerType) {
    const TimingCase cases[] = {
        {InstrumentType::Em31, 0.2f, {2, 4, 0.2f}},      // 5 readings a second
        {InstrumentType::Em38, 0.05f, {1, 10, 0.05f}},   // 19 beeps a second are capped at 10
        {InstrumentType::Em38Dd, 10.0f, {110, 1, 10.0f}},
        {InstrumentType::Em34_3, 0.2f, {2, 9, 0.2f}},    // the beep is left alone
        {InstrumentType::Type5, 1.0f, {11, 9, 1.0f}},
        {InstrumentType::Ice31, 0.2f, {1, 9, 1.0f}},     // always once a second
        {InstrumentType::Em38Mk2, 0.2f, {4, 4, 0.2f}},
        {InstrumentType::Em38Mk2, 0.01f, {1, 20, 0.01f}},
        {InstrumentType::Em61Mk2, 1.0f, {18, 1, 1.0f}},
        {InstrumentType::Em61Mk2, 0.1f, {2, 9, 0.1f}},   // 1 / 0.1f is just below 10
        {InstrumentType::Grad601, 0.2f, {7, 13, 0.2f}},
        {InstrumentType::Ferex, 0.2f, {7, 9, 0.2f}},
        {InstrumentType::G823, 0.2f, {7, 9, 0.2f}},
        {InstrumentType::Em61, 0.2f, {7, 9, 0.2f}},
        // An interval of 0 (a huge rate typed) still gives a usable factor and beep.
        {InstrumentType::Em31, 0.0f, {1, 10, 0.0f}},
        {InstrumentType::Em31, 1.0e30f, {1000000, 1, 1.0e30f}},
    };
    for (const TimingCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << type_number(c.type) << " at " << c.interval);
        ReadingTiming t = reading_timing(c.type, {7, 9, c.interval});
        EXPECT_EQ(t.decimation_factor, c.expected.decimation_factor);
        EXPECT_EQ(t.beep_interval, c.expected.beep_interval);
        EXPECT_EQ(t.reading_interval, c.expected.reading_interval);
    }
}

TEST(ReadingTiming, RecomputingWritesTheReadersAndHandlersValues) {
    platform::ManualClock clock;
    auto app = std::make_unique<AppState>(BuildConfig{InstrumentType::Ice31}, clock);
    app->settings.reading_interval = 0.25f;
    app->counters.beep_interval = 3;
    recompute_reading_timing(*app);
    EXPECT_EQ(app->run.decimation_factor.load(), 1);
    EXPECT_EQ(app->counters.beep_interval, 3);
    EXPECT_EQ(app->settings.reading_interval, 1.0f);
    EXPECT_EQ(app->derived.reading_interval_ms, 1000);

    app = std::make_unique<AppState>(BuildConfig{InstrumentType::Em38Mk2}, clock);
    app->settings.reading_interval = 0.5f;
    recompute_reading_timing(*app);
    EXPECT_EQ(app->run.decimation_factor.load(), 11);  // 500 / 47 + 0.5
    EXPECT_EQ(app->counters.beep_interval, 2);
}

}  // namespace
}  // namespace zel
