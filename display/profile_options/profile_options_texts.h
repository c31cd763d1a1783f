#pragma once

// The texts of the profile display-options window, per instrument family and orientation: the
// channel buttons and long names, the column header, the drop-down list and the help.

#include <string>
#include <string_view>
#include <vector>

#include "core/build_config.h"
#include "core/catalogue/screen_kind.h"

namespace zel {

// What the drop-down list chooses: nothing (no list), the profile amplitude of the EM61
// family, or the channel group whose grid lines the EM family draws.
enum class OptionsCombo { None, Amplitude, GridLines };

int options_channel_rows(InstrumentType type);
std::vector<std::string> channel_button_labels(InstrumentType type, Orientation orientation);
std::string channel_long_name(InstrumentType type, Orientation orientation, int channel);
std::string_view channel_column_header(InstrumentType type, Orientation orientation);

OptionsCombo options_combo(InstrumentType type);
std::vector<std::string_view> combo_entries(InstrumentType type, Orientation orientation);
// "Amplitude" or "Grid Lines"; empty without a list.
std::string_view combo_label(InstrumentType type);

// Ten lines joined by CR LF.
std::string options_help_text(InstrumentType type, Orientation orientation);
inline constexpr const char* kOptionsHelpCaption = "Display Options Help";

}  // namespace zel
