#pragma once

// What a decoded EM61-MK2 frame means for the record and the status line, by its kind and the
// survey mode: whether it is recorded, its marker, the label of channel 4, and the field texts.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/run/em61_state.h"

namespace zel {

// Whether a frame's kind letter is one of `kinds`.
constexpr bool em61mk2_kind_in(char kind, std::string_view kinds) { return kinds.find(kind) != std::string_view::npos; }

// Unmarked kinds ("T", "D", "E", "F") are recorded unless the survey mode is Manual. Marked kinds
// are recorded too, but in Manual only the first of each run of marked frames: the previous
// decision tells whether the frame before was marked.
Em61Mk2Decision em61mk2_record_decision(char kind, bool manual, Em61Mk2Decision previous);

// "M" for a marked kind ("M", "N", "P", "Q") outside Manual, else a blank.
char em61mk2_marker(char kind, bool manual);

// Channel 4 is the fourth time gate for "T", "E", "M" and "P" frames, and the total otherwise.
char em61mk2_channel4_label(char kind);

// "B:%5.2fV" of the battery byte in volts.
std::string em61mk2_battery_text(std::uint8_t battery);

}  // namespace zel
