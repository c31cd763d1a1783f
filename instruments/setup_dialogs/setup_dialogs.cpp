/*
 * Picks the template for a setup dialog from the build and the screen orientation, by name through
 * find_setup_template, and runs the matching dialog with it. A missing template stops
 * run_setup_dialog before any dialog code runs.
 */
#include "instruments/setup_dialogs/setup_dialogs.h"

#include "core/catalogue/dialog_templates.h"
#include "core/program_state.h"
#include "instruments/setup_dialogs/logger_setup.h"
#include "instruments/setup_dialogs/setup_templates.h"
#include "instruments/setup_dialogs/survey_setup.h"
#include "instruments/setup_dialogs/system_setup.h"

namespace zel {

const platform::DialogTemplate* setup_dialog_template(SetupDialog dialog, const ProgramState& app) {
    const Orientation orientation = app.screen.orientation;
    std::optional<std::string_view> name;
    switch (dialog) {
    case SetupDialog::Survey: name = survey_setup_template(app.build, orientation); break;
    case SetupDialog::System: name = system_setup_template(app.build, orientation); break;
    case SetupDialog::Logger: name = logger_setup_template(app.build, orientation); break;
    }
    // The result is null both when the build names no template for this dialog and when the name
    // is not in the catalogue.
    return name ? find_setup_template(*name) : nullptr;
}

std::optional<int> run_setup_dialog(SetupDialog dialog, platform::Window owner, ProgramState& app) {
    const platform::DialogTemplate* found = setup_dialog_template(dialog, app);
    // The result is empty here, unlike the 0 from a run that failed to start.
    if (found == nullptr) return std::nullopt;
    switch (dialog) {
    case SetupDialog::Survey: return run_survey_setup(*found, owner, app);
    case SetupDialog::System: return run_system_setup(*found, owner, app);
    case SetupDialog::Logger: return run_logger_setup(*found, owner, app);
    }
    return std::nullopt;
}

}  // namespace zel
