/*
 * Runs the GPS Warning Mask dialog, which edits only the five warning-mask fields. It uses the
 * helpers from warning_fields, as the port setup does, but with longer quality-match texts and the
 * long form of the precision label. OK stores the fields and writes the settings file.
 */
#include "gps/gps_dialogs/gps_warning_mask.h"

#include "core/program_state.h"
#include "display/entry_dialogs/settings_dialog.h"
#include "gps/gps_dialogs/warning_fields.h"

namespace zel {

namespace {

using platform::LParam;
using platform::LResult;
using platform::MessageId;
using platform::WParam;
using platform::Window;

// Longer than the port setup's texts because this dialog's quality-match list is wider.
constexpr const char* kQualityMatch[] = {"Equal/Above", "Equal only"};

LResult warning_mask_init(Window dialog, MessageId, WParam, LParam) {
    const ProgramState& app = program_of(dialog);
    fill_warning_fields(dialog, app, kQualityMatch);
    // The labels follow the stored sentence type, since this dialog offers no way to change it.
    show_warning_labels(dialog, app.settings.gps_sentence_type, LabelRoom::Long);
    return 1;
}

void accept(Window dialog) {
    store_warning_fields(dialog, program_of(dialog));
    // Writes the settings file on each OK, straight after the fields are stored.
    save_settings(program_of(dialog));
}

LResult warning_mask_command(Window dialog, MessageId, WParam wparam, LParam) {
    return answer_ok_cancel(dialog, wparam, accept).value_or(0);
}

constexpr platform::DialogEntry kWarningMaskProcedure[] = {{platform::dlg::init, warning_mask_init},
                                                           {platform::msg::command, warning_mask_command}};

}  // namespace

int run_gps_warning_mask(const platform::DialogTemplate& dialog, Window owner, ProgramState& app) {
    return platform::run_dialog_or_cancel(owner, dialog, kWarningMaskProcedure, platform::UserData::borrowed(app));
}

}  // namespace zel
