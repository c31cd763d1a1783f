/*
 * Helpers the settings dialogs share: recovering the ProgramState stored as the dialog's data, and
 * answering clicks on OK and Cancel.
 */
#include "display/entry_dialogs/settings_dialog.h"

#include "core/program_state.h"

namespace zel {

ProgramState& program_of(platform::Window dialog) { return *platform::dialog_data<ProgramState>(dialog); }

std::optional<platform::LResult> answer_ok_cancel(platform::Window dialog, platform::WParam wparam,
                                                  void (*accept)(platform::Window), int ok_result) {
    // Only click notifications count. Any other notification from the OK or Cancel identifiers
    // returns nothing and is left to the dialog.
    if (platform::high_word(wparam) != platform::notify::clicked) return std::nullopt;
    switch (platform::low_word(wparam)) {
    case platform::kIdOk:
        accept(dialog);
        platform::end_dialog(dialog, ok_result);
        return 1;
    case platform::kIdCancel: platform::end_dialog(dialog, 0); return 1;
    default: return std::nullopt;
    }
}

}  // namespace zel
