#pragma once

// The five warning-mask fields that the GPS Port Setup and the GPS Warning Mask share.

#include <span>

#include "gps/gps_dialogs/sentence_labels.h"
#include "platform/ui/window.h"

namespace zel {

struct ProgramState;

// Fills the fields from the settings; the quality-match list has each dialog's own texts.
void fill_warning_fields(platform::Window dialog, const ProgramState& app,
                         std::span<const char* const> quality_match_texts);

// Stores the fields into the settings; a PDOP that is not a number is stored as 0.
void store_warning_fields(platform::Window dialog, ProgramState& app);

void show_warning_labels(platform::Window dialog, int sentence_type_setting, LabelRoom room);

}  // namespace zel
