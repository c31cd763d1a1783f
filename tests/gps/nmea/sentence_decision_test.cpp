/*
 * Tests the pure decision step that takes one sentence, its tick, a context and a mutable
 * GpsHandlerState, and returns what to forward to the window and which record family, if any, to
 * write. Each scenario runs its steps in order against one state, so later steps depend on fixes
 * forwarded earlier: the minimum fix interval and the one GSA allowed after a forwarded fix.
 * record_of folds a decision into a small Rec value and checks the family characters as it goes.
 * Further tests cover wrapping ticks, the logging start tick, the walk simulation, total-station
 * blocks and a sentence carrying both tags.
 */
#include "gps/nmea/sentence_decision.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace zel {
namespace {

// Exclusive-or of every byte after the leading dollar, appended as a star and two upper-case hex
// digits; "$A" gives 0x41 and so "$A*41". The body must not already hold a star.
std::string with_checksum(const std::string& body) {
    unsigned sum = 0;
    for (std::size_t i = 1; i < body.size(); ++i) sum ^= static_cast<unsigned char>(body[i]);
    // The sum stays below 256, so a star, two digits and the terminator fit.
    char suffix[8];
    std::snprintf(suffix, sizeof suffix, "*%02X", sum);
    return body + suffix;
}

const std::string kGga = with_checksum("$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,");
const std::string kGnGga = with_checksum("$GNGGA,123520,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,");
const std::string kGsa = with_checksum("$GPGSA,A,3,09,23,08,11,27,28,,,,,,,2.5,1.2,2.2");
const std::string kVtg = with_checksum("$GPVTG,,T,,M,0.117,N,0.216,K,A");
// The same body as kGga, which sums to 0x47, so *00 fails whenever the checksum is tested.
const std::string kBadGga = "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*00";

// Rejected is a '?' family; Fix and FixNoFlag are counted '@' records with and without
// NewPosition; Other is an uncounted '@' record.
enum class Rec { None, Rejected, Fix, FixNoFlag, Other };

// One sentence of a scenario and what must come of it.
struct Step {
    std::string sentence;
    platform::Tick tick;
    RunState run_state;
    GpsForward forward;
    Rec record;
};

// Besides classifying, fails the test when a family's characters, flag or counting do not fit its
// kind.
Rec record_of(const GpsSentenceDecision& d) {
    if (!d.record) return Rec::None;
    const GpsRecord& r = *d.record;
    if (r.family.first == '?') {
        EXPECT_EQ(r.family.continuation, '"');
        EXPECT_EQ(r.family.trailer, '!');
        EXPECT_EQ(r.flag, GpsFlag::None);
        EXPECT_FALSE(r.counted);
        return Rec::Rejected;
    }
    EXPECT_EQ(r.family.first, '@');
    EXPECT_EQ(r.family.continuation, '#');
    EXPECT_EQ(r.family.trailer, '!');
    // Only counted records may carry NewPosition; an uncounted '@' record must have no flag.
    if (r.counted) return r.flag == GpsFlag::NewPosition ? Rec::Fix : Rec::FixNoFlag;
    EXPECT_EQ(r.flag, GpsFlag::None);
    return Rec::Other;
}

struct Scenario {
    const char* name;
    GpsSentenceType type;
    std::vector<Step> steps;
};

TEST(GpsSentenceDecision, Scenarios) {
    constexpr RunState L = RunState::Logging;
    constexpr RunState M = RunState::Monitor;
    constexpr RunState S = RunState::StandBy;
    using F = GpsForward;
    // In "fix interval" 1911 is the first tick forwarded after the fix at 1000, while the
    // unforwarded one at 1500 is still recorded and counted. "GSA follows a forwarded fix once"
    // yields Dop only on the first GSA after a forwarded GGA. RtsPgga forwards kBadGga as a fix
    // but rejects a sentence lacking its star.
    const Scenario scenarios[] = {
        {"fix interval", GpsSentenceType::Gga,
         {{kGga, 1000, L, F::Fix, Rec::Fix},
          {kGga, 1500, L, F::None, Rec::FixNoFlag},  // too soon: recorded and counted, not forwarded
          {kGga, 1910, L, F::None, Rec::FixNoFlag},  // exactly the interval is still too soon
          {kGga, 1911, L, F::Fix, Rec::Fix}}},
        {"not recorded outside Logging", GpsSentenceType::Gga,
         {{kGga, 1000, M, F::Fix, Rec::None}, {kBadGga, 3000, S, F::None, Rec::None}, {kGga, 5000, S, F::Fix, Rec::None}}},
        {"any talker", GpsSentenceType::Gga, {{kGnGga, 1000, L, F::Fix, Rec::Fix}}},
        {"bad checksum is rejected", GpsSentenceType::Gga,
         {{kBadGga, 1000, L, F::None, Rec::Rejected}, {"GPGGA,1*00", 2000, L, F::None, Rec::Rejected},
          {"$GPGGA,1", 3000, L, F::None, Rec::Rejected}, {"", 4000, L, F::None, Rec::Rejected}}},
        {"other sentences are dropped", GpsSentenceType::Gga,
         {{kVtg, 1000, L, F::None, Rec::None}, {kGsa, 2000, L, F::None, Rec::None}}},
        {"GSA follows a forwarded fix once", GpsSentenceType::GgaGsa,
         {{kGsa, 500, L, F::None, Rec::None},
          {kGga, 1000, L, F::Fix, Rec::Fix},
          {kGsa, 1100, L, F::Dop, Rec::Other},
          {kGsa, 1200, L, F::None, Rec::None},
          {kGga, 1300, L, F::None, Rec::FixNoFlag},  // not forwarded, so no GSA is due
          {kGsa, 1400, L, F::None, Rec::None}}},
        {"GSA after a fix forwarded outside Logging", GpsSentenceType::GgaGsa,
         {{kGga, 1000, M, F::Fix, Rec::None}, {kGsa, 1100, L, F::Dop, Rec::Other}}},
        {"total-station GGA skips the checksum", GpsSentenceType::RtsPgga,
         {{kBadGga, 1000, L, F::Fix, Rec::Fix},
          {"$TSVTG,1,2*00", 1100, L, F::None, Rec::Other},
          {"$TSGGA,1,2", 1200, L, F::None, Rec::Rejected}}},
        {"GLL setting ignores GGA", GpsSentenceType::Gll,
         {{kGga, 1000, L, F::None, Rec::None},
          {with_checksum("$GPGLL,4916.45,N,12311.12,W,225444,A"), 2000, L, F::Fix, Rec::Fix}}},
        {"over-long sentence is rejected", GpsSentenceType::RtsPgga,
         {{"$GPGGA," + std::string(200, '1') + "*00", 1000, L, F::None, Rec::Rejected}}},
    };
    // A fresh state and context per scenario, so no fix carries over between them; only run_state
    // changes from step to step.
    for (const Scenario& scenario : scenarios) {
        SCOPED_TRACE(scenario.name);
        GpsHandlerState state;
        GpsSentenceContext context;
        context.type = scenario.type;
        // Fills the layout from the setting number that matches the scenario's sentence type.
        apply_sentence_type_setting(static_cast<int>(scenario.type), context.layout);
        for (std::size_t i = 0; i < scenario.steps.size(); ++i) {
            const Step& step = scenario.steps[i];
            SCOPED_TRACE(testing::Message() << "step " << i << ": " << step.sentence);
            context.run_state = step.run_state;
            const GpsSentenceDecision d = decide_gps_sentence(step.sentence, step.tick, context, state);
            EXPECT_EQ(d.forward, step.forward);
            EXPECT_EQ(record_of(d), step.record);
        }
    }
}

// A default decision forwards nothing and so has no message; Fix and Dop map to fixed device
// message numbers.
TEST(GpsSentenceDecision, MessagesAreTheDeviceMessages) {
    GpsSentenceDecision d;
    EXPECT_FALSE(d.message().has_value());
    d.forward = GpsForward::Fix;
    EXPECT_EQ(d.message(), 1035u);
    d.forward = GpsForward::Dop;
    EXPECT_EQ(d.message(), 1040u);
}

// Ticks are compared by their unsigned distance, so a fix is judged the same across the 32-bit
// wrap.
TEST(GpsSentenceDecision, TwoHertzIntervalAndWrappingTicks) {
    GpsSentenceContext context;
    context.min_fix_interval = 410;
    // Last fix 256 ms before the wrap; with a 410 ms interval, 0x100 is 0x100 + 0x100 = 512 ms
    // later.
    GpsHandlerState state{.last_fix_tick = 0xFFFFFF00u, .fix_forwarded = false};
    // 0x100 + 0x100 = 512 ms after the last fix across the wrap: forwarded at 2 Hz.
    EXPECT_EQ(decide_gps_sentence(kGga, 0x100u, context, state).forward, GpsForward::Fix);
    EXPECT_EQ(state.last_fix_tick, 0x100u);
    // A tick far before the last fix also counts by its distance.
    EXPECT_EQ(decide_gps_sentence(kGga, 0x100u - 300u, context, state).forward, GpsForward::None);
    // This counts from 0x100, not from the refused tick 0x100 - 300, so a fix that is not
    // forwarded leaves last_fix_tick unchanged.
    EXPECT_EQ(decide_gps_sentence(kGga, 0x100u - 411u, context, state).forward, GpsForward::Fix);
}

// A tick equal to logging_start_tick already counts as inside the run; anything earlier is still
// shown but never written.
TEST(GpsSentenceDecision, SentencesOlderThanTheLoggingStartAreNeitherWrittenNorCounted) {
    GpsSentenceContext context;
    context.run_state = RunState::Logging;
    context.logging_start_tick = 5000;
    GpsHandlerState state;
    const GpsSentenceDecision before = decide_gps_sentence(kGga, 4990, context, state);
    EXPECT_EQ(before.forward, GpsForward::Fix);  // the fix is still shown
    EXPECT_FALSE(before.record.has_value());
    // Even a bad sentence before the start leaves no rejected record.
    EXPECT_FALSE(decide_gps_sentence(kBadGga, 4999, context, state).record.has_value());
    EXPECT_TRUE(decide_gps_sentence(kGga, 5000, context, state).record.has_value());

    EXPECT_FALSE(decide_total_station_block(4999, RunState::Logging, 5000).has_value());
    // Outside Logging a total-station block gives no record even after the start tick.
    EXPECT_FALSE(decide_total_station_block(6000, RunState::StandBy, 5000).has_value());
    const auto block = decide_total_station_block(5000, RunState::Logging, 5000);
    ASSERT_TRUE(block.has_value());
    EXPECT_EQ(block->family.first, '@');
    EXPECT_EQ(block->flag, GpsFlag::NewPosition);
    EXPECT_TRUE(block->counted);
}

// The walk simulation records its own moved copy of each fix; the received one is only handled.
TEST(GpsSentenceDecision, WalkSimulationLeavesFixSentencesToTheFixHandling) {
    // Only fix records are held back here; GSA still gives Dop plus an Other record and a bad
    // sentence is still rejected.
    GpsSentenceContext context;
    context.type = GpsSentenceType::GgaGsa;
    context.run_state = RunState::Logging;
    context.walk_simulation = true;
    GpsHandlerState state;
    const GpsSentenceDecision fix = decide_gps_sentence(kGga, 1000, context, state);
    EXPECT_EQ(fix.forward, GpsForward::Fix);
    EXPECT_FALSE(fix.record.has_value());
    const GpsSentenceDecision gsa = decide_gps_sentence(kGsa, 1100, context, state);
    EXPECT_EQ(gsa.forward, GpsForward::Dop);
    EXPECT_EQ(record_of(gsa), Rec::Other);
    EXPECT_EQ(record_of(decide_gps_sentence(kBadGga, 1200, context, state)), Rec::Rejected);
}

// A sentence with both GGA and GSA is decided as a GGA: the repeat within the interval is a
// counted FixNoFlag rather than a Dop, and fix_forwarded is still set afterwards.
TEST(GpsSentenceDecision, SentenceHoldingBothTagsIsOneRecord) {
    GpsSentenceContext context;
    context.type = GpsSentenceType::GgaGsa;
    apply_sentence_type_setting(0, context.layout);
    context.run_state = RunState::Logging;
    GpsHandlerState state;
    const std::string both = with_checksum("$GPGGA,GSA,1");
    EXPECT_EQ(decide_gps_sentence(both, 1000, context, state).forward, GpsForward::Fix);
    const GpsSentenceDecision again = decide_gps_sentence(both, 1100, context, state);
    EXPECT_EQ(again.forward, GpsForward::None);
    EXPECT_EQ(record_of(again), Rec::FixNoFlag);
    EXPECT_TRUE(state.fix_forwarded);
}

}  // namespace
}  // namespace zel
