/*
 * Runs on the window thread for each GPS sentence message and carries out the decisions made in
 * sentence_decision. gps_sentence_context gathers the settings, derived values and run state,
 * handle_gps_sentence takes one waiting item, and the helpers send the decided message and write
 * the record. The GPS record counter in ProgramState is shared by sentences and blocks.
 */
#include "gps/nmea/sentence_handler.h"

#include "gps/nmea/sentence_type.h"

namespace zel {

namespace {

void write_record(ProgramState& program, GpsInput& gps, std::string_view text, const GpsRecord& record,
                  platform::Tick tick) {
    // The increment comes first, so the record carries the new count: a counter at 41 makes this
    // record 42.
    if (record.counted) ++program.counters.gps_records;
    program.records.write_gps_sentence(text, record.family, program.counters.gps_records, record.flag, tick,
                                   gps.logging_start_tick);
}

void handle_nmea_sentence(ProgramState& program, GpsInput& gps, platform::Window logging_window) {
    const NmeaSentence& sentence = gps.sentence;
    const GpsSentenceDecision d =
        decide_gps_sentence(sentence.view(), sentence.start_tick, gps_sentence_context(program, gps), gps.handler);
    // The fix handling runs before the record is written.
    if (const auto message = d.message()) logging_window.send(*message);
    if (d.record) write_record(program, gps, sentence.view(), *d.record, sentence.start_tick);
}

void handle_total_station_block(ProgramState& program, GpsInput& gps, const TotalStationBlockRing::Slot& block) {
    // A block sends no message here; outside logging, or when it began before logging, it is
    // simply dropped.
    if (const auto record =
            decide_total_station_block(block.start_tick, program.run_status.state, gps.logging_start_tick))
        write_record(program, gps, block.view(), *record, block.start_tick);
}

}  // namespace

GpsSentenceContext gps_sentence_context(const ProgramState& program, const GpsInput& gps) {
    GpsSentenceContext context;
    // An out-of-range setting falls back to the default type, and apply_sentence_type_setting then
    // leaves the layout as default_field_layout() made it.
    context.type = gps_sentence_type(program.settings.gps_sentence_type).value_or(kDefaultGpsSentenceType);
    apply_sentence_type_setting(program.settings.gps_sentence_type, context.layout);
    context.min_fix_interval = static_cast<platform::Tick>(program.derived.min_fix_interval_ms);
    context.run_state = program.run_status.state;
    context.logging_start_tick = gps.logging_start_tick;
    context.walk_simulation = program.build.gps_simulation.walk;
    return context;
}

bool handle_gps_sentence(ProgramState& program, GpsInput& gps, platform::Window logging_window) {
    // Only one GPS reader runs, so whichever hand-over holds something is the one that sent.
    if (TotalStationBlockRing::Slot block; gps.blocks.pop(block)) {
        handle_total_station_block(program, gps, block);
        return true;
    }
    // The sentence is popped into gps.sentence, which handle_nmea_sentence reads next; false means
    // the message found nothing waiting.
    if (!program.run.gps.pop(gps.sentence)) return false;
    handle_nmea_sentence(program, gps, logging_window);
    return true;
}

}  // namespace zel
