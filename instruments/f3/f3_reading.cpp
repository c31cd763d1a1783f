/*
 * Turns one F3 sentence into what the logging window shows: each of its two channel counts is
 * scaled into a profile row and a bar row and formatted as text. Only while the run is Logging is
 * the reading also recorded with its frame tick and the station stepped, without a beep.
 */
#include "instruments/f3/f3_reading.h"

#include <cstdio>

#include "core/program_state.h"
#include "core/records/reading_records.h"
#include "instruments/f3/f3_decoder.h"
#include "instruments/grad601/row_conversion.h"

namespace zel {

std::string f3_count_text(int value) {
    char text[16];
    // Any int is at most eleven characters with its sign, so it always fits the 16-byte buffer; 42
    // becomes five blanks then "42".
    std::snprintf(text, sizeof text, "%7d", value);
    return text;
}

F3Shown handle_f3_reading(ProgramState& program, std::string_view sentence, platform::Tick sentence_tick,
                          ViewMode view) {
    F3Shown shown;
    shown.channels = f3_channels(sentence);
    const float maximum = program.settings.profile_max;
    const RowScale profile{maximum, program.derived.group1.profile_factor};
    const RowScale bar{maximum, program.derived.group1.bar_factor};
    for (std::size_t i = 0; i < shown.channels.size(); ++i) {
        const auto value = static_cast<float>(shown.channels[i]);
        shown.profile_rows[i] = row_of(value, profile);
        shown.bar_rows[i] = row_of(value, bar);
        shown.reading_texts[i] = f3_count_text(shown.channels[i]);
    }
    if (program.run_status.state == RunState::Logging) {
        record_reading(program, f3_reading_record(sentence, sentence_tick));
        shown.recorded = step_after_record(program, view, Beeps::No);
    }
    // An empty sentence is never marked.
    shown.marked = !sentence.empty() && sentence.front() == kF3MarkedReading;
    return shown;
}

}  // namespace zel
