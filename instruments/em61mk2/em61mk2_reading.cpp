/*
 * Routes each frame by program.em61.phase. In Nulling the decoded channels feed the nulling step.
 * In Normalising the raw reference fills the references. In Measuring the frame is decoded, turned
 * into rows and texts, and written if its record decision allows. Both a completed nulling and a
 * full normalisation move the phase to Measuring. Everything for the screen is returned in
 * Em61Mk2Shown, and nothing is drawn here.
 */
#include "instruments/em61mk2/em61mk2_reading.h"

#include <algorithm>

#include "core/program_state.h"
#include "core/run/em61_offsets.h"
#include "core/records/reading_records.h"
#include "core/records/record_fields.h"
#include "instruments/em61mk2/em61mk2_decoder.h"
#include "instruments/em61mk2/em61mk2_frame_rules.h"
#include "instruments/grad601/row_conversion.h"

namespace zel {

namespace {

// Progress above this lets the operator go on: the last frames of the normalisation change little.
constexpr int kReadyProgress = 90;
constexpr int kBluVariant = 3;

// A shorter frame leaves the buffer's tail at zero, and a longer one is cut to the buffer's size.
Em61Mk2Buffer buffer_of(std::span<const std::uint8_t> frame) {
    Em61Mk2Buffer buffer{};
    std::copy_n(frame.begin(), std::min(frame.size(), buffer.size()), buffer.begin());
    return buffer;
}

Em61Mk2Reading decode_live(ProgramState& program, Em61Mk2Buffer& buffer) {
    Em61State& em61 = program.em61;
    // The decoding depends on whether the start command was answered "OK", on the stored
    // references and on the offsets in force.
    return decode_em61mk2_frame(buffer, em61mk2_model(program), em61.answered_ok, em61.references, em61.offsets);
}

void normalise(ProgramState& program, std::span<const std::uint8_t> frame, Em61Mk2Shown& shown) {
    Em61State& em61 = program.em61;
    shown.phase = Em61Mk2Shown::Phase::Normalising;
    // fill returns the percent done. The phase moves on only when the references are filled and
    // the progress reads 100.
    shown.progress = em61.references.fill(em61mk2_raw_reference(frame));
    if (em61.references.filled() && shown.progress == 100) em61.phase = InstrumentPhase::Measuring;
    // The monitor buttons work from 91 percent.
    shown.enable_monitor_buttons = shown.progress > kReadyProgress;
}

void measure(ProgramState& program, std::span<const std::uint8_t> frame, platform::Tick frame_tick, ViewMode view,
             Em61Mk2Shown& shown) {
    shown.phase = Em61Mk2Shown::Phase::Measuring;
    Em61Mk2Buffer buffer = buffer_of(frame);
    const Em61Mk2Reading reading = decode_live(program, buffer);
    // Variant 3 shows three channels and no channel-4 label.
    const bool blu = program.build.em61mk2_variant == kBluVariant;
    shown.channels = blu ? 3 : 4;

    shown.rows = em61_channel_rows(program, reading.channels);
    if (!blu) shown.channel4_label = em61mk2_channel4_label(reading.kind);

    // The decision is taken for every measured frame, recorded or not, so the next frame's
    // decision sees this one.
    if (em61_decide_record(program, reading.kind)) {
        // Binary: the record takes the 16 bytes as they are, NULs included.
        const std::string_view stored(reinterpret_cast<const char*>(buffer.data()), 16);
        record_reading(program, em61mk2_reading_record(stored, frame_tick));
        shown.recorded = step_after_record(program, view, Beeps::Counted);
    }
    shown.battery_text = em61mk2_battery_text(reading.battery);
    shown.marker = em61mk2_marker(reading.kind, em61_manual_survey(program));
    // Texts are set only for the channels shown: in the BLU variant the fourth stays empty.
    for (int i = 0; i < shown.channels; ++i)
        shown.reading_texts[static_cast<std::size_t>(i)] =
            em61_value_text(reading.channels[static_cast<std::size_t>(i)]);
    shown.refresh_battery = take_battery_refresh(program);
}

}  // namespace

Em61Mk2Shown handle_em61mk2_frame(ProgramState& program, std::span<const std::uint8_t> frame,
                                  platform::Tick frame_tick, ViewMode view) {
    Em61Mk2Shown shown;
    // A frame too short to decode comes back with Phase::Nothing and changes no state.
    if (frame.size() < kEm61Mk2FrameBytes) return shown;
    switch (program.em61.phase) {
    case InstrumentPhase::Nulling: {
        Em61Mk2Buffer buffer = buffer_of(frame);
        const Em61Mk2Reading reading = decode_live(program, buffer);
        em61_nulling_step(program, reading.channels);
        shown.phase = Em61Mk2Shown::Phase::Nulling;
        shown.nulling_count = program.em61.nulling.count();
        break;
    }
    case InstrumentPhase::Normalising: normalise(program, frame, shown); break;
    case InstrumentPhase::Measuring: measure(program, frame, frame_tick, view, shown); break;
    }
    return shown;
}

Em61Mk2Model em61mk2_model(const ProgramState& program) {
    // The "ChD Factor" setting is narrowed to float for the decoder.
    return {program.settings.em61mk2_type, program.settings.sensors, program.build.em61mk2_variant,
            static_cast<float>(program.settings.chd_factor)};
}

ChannelRows em61_channel_rows(const ProgramState& program, const Em61Mk2Values& channels) {
    // A profile_amplitude of 1 selects the compressed profile values.
    const Em61Mk2Values drawn = em61mk2_profile_values(channels, program.settings.profile_amplitude == 1);
    const float maximum = program.settings.profile_max;
    const ChannelGroupScale& scale = program.derived.group1;
    ChannelRows rows;
    for (std::size_t i = 0; i < kEm61Mk2Channels; ++i) {
        // Profile and bar rows come from the same value, with the maximum and group 1's two
        // factors.
        rows.profile[i] = row_of(drawn[i], {maximum, scale.profile_factor});
        rows.bar[i] = row_of(drawn[i], {maximum, scale.bar_factor});
    }
    return rows;
}

bool em61_manual_survey(const ProgramState& program) {
    return program.settings.survey_mode == static_cast<int>(SurveyMode::Manual);
}

bool em61_decide_record(ProgramState& program, char kind) {
    Em61State& em61 = program.em61;
    // The decision is stored before the Logging check, so frames in Stand By keep the chain of
    // marked frames going.
    em61.previous_decision = em61mk2_record_decision(kind, em61_manual_survey(program), em61.previous_decision);
    // Only a Recorded decision is written, and only while Logging; Skipped and NotRecorded frames
    // never are.
    return program.run_status.state == RunState::Logging && em61.previous_decision == Em61Mk2Decision::Recorded;
}

// For example, 12.34 becomes "    12.3".
std::string em61_value_text(float value) { return record_fields::fixed(value, 8, 1); }

bool em61_nulling_step(ProgramState& program, const std::array<float, 4>& channels) {
    Em61State& em61 = program.em61;
    // The nulling step is handed the offsets it works on, and it returns false while it is still
    // collecting frames.
    if (!em61.nulling.step(channels, em61.offsets)) return false;
    em61.phase = InstrumentPhase::Measuring;
    // Only a nulling done in Stand By writes offset records here.
    if (program.run_status.state == RunState::StandBy) {
        const std::vector<ChannelOffset> offsets = channel_offsets(program);
        program.records.write_offset_records(offsets);
    }
    return true;
}

}  // namespace zel
