#include "gps/gps_dialogs/gps_warning_mask.h"

#include "core/program_state.h"
#include "gps/gps_dialogs/warning_fields.h"

namespace zel {

namespace {

using platform::LParam;
using platform::LResult;
using platform::MessageId;
using platform::WParam;
using platform::Window;

constexpr const char* kQualityMatch[] = {"Equal/Above", "Equal only"};

ProgramState& app_of(Window dialog) { return *platform::dialog_data<ProgramState>(dialog); }

LResult warning_mask_init(Window dialog, MessageId, WParam, LParam) {
    const ProgramState& app = app_of(dialog);
    fill_warning_fields(dialog, app, kQualityMatch);
    show_warning_labels(dialog, app.settings.gps_sentence_type, LabelRoom::Long);
    return 1;
}

LResult warning_mask_command(Window dialog, MessageId, WParam wparam, LParam) {
    if (platform::high_word(wparam) != platform::notify::clicked) return 0;
    switch (platform::low_word(wparam)) {
    case platform::kIdOk:
        store_warning_fields(dialog, app_of(dialog));
        save_settings(app_of(dialog));
        platform::end_dialog(dialog, 1);
        return 1;
    case platform::kIdCancel: platform::end_dialog(dialog, 0); return 1;
    default: return 0;
    }
}

constexpr platform::DialogEntry kWarningMaskProcedure[] = {{platform::dlg::init, warning_mask_init},
                                                           {platform::msg::command, warning_mask_command}};

}  // namespace

int run_gps_warning_mask(const platform::DialogTemplate& dialog, Window owner, ProgramState& app) {
    return platform::run_dialog_or_cancel(owner, dialog, kWarningMaskProcedure, platform::UserData::borrowed(app));
}

}  // namespace zel
