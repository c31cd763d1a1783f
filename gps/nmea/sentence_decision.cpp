/*
 * Decides what becomes of one GPS sentence or total-station block, with no side effect beyond the
 * handler state it updates. decide_gps_sentence checks the sentence first, then tries the fix tag,
 * the RtsPgga type and a GSA after a forwarded fix, in that order, and the first that matches
 * decides. Only the fix and GSA branches touch GpsHandlerState. Every record goes through the
 * logging filter, so nothing is recorded outside logging.
 */
#include "gps/nmea/sentence_decision.h"

#include <cstdlib>

#include "core/run/run_state.h"

namespace zel {

namespace {

// Ticks wrap after about 49.7 days, so the distance is taken from the signed difference.
std::int64_t tick_distance(platform::Tick a, platform::Tick b) {
    // Casting the unsigned difference to int32 makes a wrapped pair read as close: a = 5 and b =
    // 0xFFFFFFFB give a - b = 10, so the distance is 10, not about 4.29e9. Widening to int64
    // before llabs keeps the lowest int32 value from overflowing.
    return std::llabs(static_cast<std::int64_t>(static_cast<std::int32_t>(a - b)));
}

// The counter only counts what reaches the file, so the logging-start rule is applied here.
bool recorded(platform::Tick tick, RunState run_state, platform::Tick logging_start_tick) {
    // Being in the Logging state is not enough: a sentence whose start tick started_before_logging
    // places before logging_start_tick is dropped as well.
    return run_state == RunState::Logging && !started_before_logging(tick, logging_start_tick);
}

std::optional<GpsRecord> record_if_logging(const GpsSentenceContext& context, platform::Tick tick, GpsRecord record) {
    if (!recorded(tick, context.run_state, context.logging_start_tick)) return std::nullopt;
    return record;
}

}  // namespace

// Maps the forward choice onto the device message ids; None gives no message, so the caller sends
// nothing.
std::optional<std::uint32_t> GpsSentenceDecision::message() const {
    switch (forward) {
        case GpsForward::Fix: return device_message::GpsPosition;
        case GpsForward::Dop: return device_message::GpsEvent;
        case GpsForward::None: break;
    }
    return std::nullopt;
}

GpsSentenceDecision decide_gps_sentence(std::string_view sentence, platform::Tick tick,
                                        const GpsSentenceContext& context, GpsHandlerState& state) {
    GpsSentenceDecision d;
    // Every sentence is checked with the checksum test of the configured type. A failure is never
    // forwarded, and while logging it is recorded under the rejected family, uncounted.
    d.check = check_nmea_sentence(sentence, sentence_type_info(context.type).checksum);
    if (d.check != SentenceCheck::Ok) {
        d.record = record_if_logging(context, tick, {kRejectedGpsSentence, GpsFlag::None, false});
        return d;
    }
    if (contains_tag(sentence, context.layout.tag)) {
        GpsFlag flag = GpsFlag::None;
        // Strict greater-than: with a min_fix_interval of 910, a fix 910 ticks after the last
        // forwarded one is not forwarded, but one 911 ticks after is.
        if (tick_distance(tick, state.last_fix_tick) > context.min_fix_interval) {
            state.last_fix_tick = tick;
            state.fix_forwarded = true;
            d.forward = GpsForward::Fix;
            flag = GpsFlag::NewPosition;
        }
        // A fix sentence is counted whether or not it was forwarded. Under walk simulation it gets
        // no record here.
        if (!context.walk_simulation) d.record = record_if_logging(context, tick, {kGpsSentence, flag, true});
        return d;
    }
    // With RtsPgga, a valid sentence without the tag is still recorded, uncounted, and the GSA
    // branch is never reached.
    if (context.type == GpsSentenceType::RtsPgga) {
        d.record = record_if_logging(context, tick, {kGpsSentence, GpsFlag::None, false});
        return d;
    }
    // A sentence that is itself the fix never counts as the GSA following it.
    if (context.type == GpsSentenceType::GgaGsa && state.fix_forwarded &&
        sentence.find("GSA") != std::string_view::npos) {
        state.fix_forwarded = false;
        d.forward = GpsForward::Dop;
        d.record = record_if_logging(context, tick, {kGpsSentence, GpsFlag::None, false});
    }
    // Any other valid sentence gives neither a message nor a record.
    return d;
}

std::optional<GpsRecord> decide_total_station_block(platform::Tick tick, RunState run_state,
                                                    platform::Tick logging_start_tick) {
    if (!recorded(tick, run_state, logging_start_tick)) return std::nullopt;
    return GpsRecord{kGpsSentence, GpsFlag::NewPosition, true};
}

}  // namespace zel
