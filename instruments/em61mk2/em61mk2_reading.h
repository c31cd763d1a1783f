#pragma once

// The logging window's handling of one EM61-MK2 frame, by the instrument's phase: the
// normalisation's progress, the nulling's count, or a measured frame that is decoded, recorded
// by its kind and survey mode, and shown.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "core/run/view_mode.h"
#include "instruments/em61mk2/em61mk2_decoder.h"
#include "instruments/family/reading_steps.h"
#include "platform/clock/clock.h"

namespace zel {

struct ProgramState;

// The profile and bar rows of up to four channels.
struct ChannelRows {
    std::array<int, 4> profile{};
    std::array<int, 4> bar{};
};

struct Em61Mk2Shown {
    enum class Phase { Nothing, Nulling, Normalising, Measuring };
    Phase phase = Phase::Nothing;

    int nulling_count = 0;             // Nulling: "    %2d of %2d" with 50
    int progress = 0;                  // Normalising: percent
    bool enable_monitor_buttons = false;  // the normalisation is nearly done: File, Null, Menu work

    // Measuring
    int channels = 4;                      // 3 in the BLU variant
    std::optional<char> channel4_label;    // "4" or "T"; none in the BLU variant
    std::optional<StationStep> recorded;   // the frame was written while Logging
    ChannelRows rows;
    std::string battery_text;              // "B:%5.2fV"
    char marker = ' ';
    std::array<std::string, 4> reading_texts;  // "%8.1f", before the profile transform
    bool refresh_battery = false;
};

// One frame as the reader handed it over (13 data bytes and the first 0x7F) with the tick its
// record carries.
Em61Mk2Shown handle_em61mk2_frame(ProgramState& program, std::span<const std::uint8_t> frame,
                                  platform::Tick frame_tick, ViewMode view);

// The instrument as the settings and the build describe it.
Em61Mk2Model em61mk2_model(const ProgramState& program);

// "%8.1f" with a point whatever the locale.
std::string em61_value_text(float value);

// What the EM61 families share in measuring a frame.
// The rows of the decoded channels after the profile transform ("Compressed Profiles").
ChannelRows em61_channel_rows(const ProgramState& program, const Em61Mk2Values& channels);
// Manual is read from the stored survey mode: a run keeps its working mode at Auto so that the
// run timer goes on triggering, so only the setting tells that the operator records by hand.
bool em61_manual_survey(const ProgramState& program);
// Takes the frame's record decision, kept for the next frame: true when it is written now.
bool em61_decide_record(ProgramState& program, char kind);

// The EM61 families' nulling step on the decoded channels; a nulling that completes in Stand By
// writes its offset records. True when it completed.
bool em61_nulling_step(ProgramState& program, const std::array<float, 4>& channels);

}  // namespace zel
