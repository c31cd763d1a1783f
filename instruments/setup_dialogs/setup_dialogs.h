#pragma once

// The setup dialogs of the start screen and the logging window's menu: survey, system and
// logger setup. Each edits the settings in memory on OK and writes the settings file at once.

#include <optional>

#include "platform/ui/dialogs/dialog.h"
#include "platform/ui/window.h"

namespace zel {

struct ProgramState;

enum class SetupDialog { Survey, System, Logger };

// The logger setup's answer when the operator chose to reset to the default settings: the
// settings file is gone and the program must end.
inline constexpr int kSettingsReset = 1;

inline constexpr const char* kResetQuestion =
    "Press YES to reset to program default settings, the program will close.";
inline constexpr const char* kResetCaption = "Reset to Default Settings";

// The template the build's dialog runs from on this screen; null where this system has none yet.
const platform::DialogTemplate* setup_dialog_template(SetupDialog dialog, const ProgramState& app);

// Runs the dialog owned by owner and returns its end result (1 for OK, 0 for Cancel, and for
// the logger setup kSettingsReset); 0 when it could not run. Empty when the build's template is
// missing, so the caller can say the dialog is not available.
std::optional<int> run_setup_dialog(SetupDialog dialog, platform::Window owner, ProgramState& app);

}  // namespace zel
