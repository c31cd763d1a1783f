#pragma once

// "&File": the operator names the run's data file in the save-file dialog, starting from a name
// proposed from the date and hour; names of existing files are refused as often as they are
// typed.

#include <optional>
#include <string>

namespace zel {

struct AppState;

// The base name of the created data file, now open for appending; empty when the operator
// cancelled (or the build has no data folder), and nothing was created.
std::optional<std::string> ask_and_create_data_file(AppState& app);

}  // namespace zel
