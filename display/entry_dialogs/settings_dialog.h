#pragma once

// What the settings dialogs share: their program state, and how they answer OK and Cancel.

#include <optional>

#include "platform/ui/dialogs/dialog.h"
#include "platform/ui/window.h"

namespace zel {

struct ProgramState;

// The program state a settings dialog was opened with as its data.
ProgramState& program_of(platform::Window dialog);

// OK and Cancel as every settings dialog answers them: a click on OK stores the fields with
// `accept` and ends the dialog with `ok_result`; a click on Cancel ends it with 0. Nothing for
// any other command, which stays the dialog's own.
std::optional<platform::LResult> answer_ok_cancel(platform::Window dialog, platform::WParam wparam,
                                                  void (*accept)(platform::Window), int ok_result = 1);

}  // namespace zel
