/*
 * Lets the operator name the run's data file and creates it. A save-file dialog is opened in a
 * loop, with a name proposed from the local time. The chosen host path is turned back into a
 * device system path, a name that is taken or a failed creation is refused with a message box, and
 * the dialog opens again. The loop ends only on a cancel or a created file.
 */
#include "app/commands/data_file_command.h"

#include <filesystem>

#include "app/app_state.h"
#include "app/data_file/data_file_creation.h"
#include "app/data_file/file_naming.h"
#include "core/catalogue/catalogue.h"
#include "platform/ui/dialogs/file_dialog.h"
#include "platform/ui/dialogs/message_box.h"

namespace zel {

namespace {

// The refusal waits a moment so the closing file dialog is gone from the screen first.
constexpr platform::Tick kRefusalPauseMs = 10;

// The system path ("Storage\DATAZEL601\a.601") of a file the dialog chose; empty for a path
// outside the device root, which the system cannot name.
std::optional<std::string> system_path_of(const platform::DeviceFiles& files, const std::string& host_path) {
    // Example: with the root at /r, a choice of /r/Storage/a.601 gives Storage/a.601. A choice
    // outside the root gives a path starting with "..", or an empty one when the two paths share
    // nothing.
    const std::filesystem::path relative =
        std::filesystem::path(host_path).lexically_normal().lexically_relative(files.root());
    if (relative.empty() || *relative.begin() == "..") return std::nullopt;
    std::string system;
    for (const std::filesystem::path& part : relative) {
        if (!system.empty()) system += '\\';
        system += part.string();
    }
    return system;
}

void refuse(const platform::Clock& clock, platform::Window owner, std::string_view text) {
    clock.wait(kRefusalPauseMs);
    platform::message_box(owner, text, kNameTakenCaption, platform::MessageButtons::Ok,
                          platform::MessageIcon::Exclamation);
}

}  // namespace

std::optional<std::string> ask_and_create_data_file(AppState& app) {
    const InstrumentUse use = app.settings.instrument_enabled == 1 ? InstrumentUse::Enabled : InstrumentUse::Disabled;
    const std::optional<std::string> folder = data_folder_path(app.build, app.storage);
    const std::optional<std::string_view> extension = data_extension(app.build, use);
    const std::optional<std::string> filter = data_filter(app.build, use);
    // A missing device, folder, extension or filter ends here with no dialog shown and nothing
    // created.
    if (app.files == nullptr || !folder || !extension || !filter) return std::nullopt;
    const platform::DeviceFiles& files = *app.files;
    // The run facts are taken once, so every attempt in the loop creates its file from the same
    // facts.
    const RunFacts facts = run_facts(app);
    const platform::Window owner = app.display.view.logging;

    for (;;) {
        platform::FileDialogOptions options;
        options.title = std::string(kCreateDataFileTitle);
        // The name is proposed again on each pass, from the time at that pass.
        options.file_name = propose_name(files, *folder, *extension, app.clock.local_time());
        options.folder = files.host_path(*folder).string();
        options.filter = filter->c_str();
        options.default_extension = std::string(*extension);
        const std::optional<std::string> chosen = platform::save_file_dialog(owner, options);
        if (!chosen) return std::nullopt;
        const std::optional<std::string> path = system_path_of(files, *chosen);
        // A choice outside the device root just reopens the dialog, with no message.
        if (!path) continue;
        // The existence check comes before creation; creation can still report the name taken,
        // which gets the same refusal.
        if (files.file_exists(*path)) {
            refuse(app.clock, owner, kNameTakenText);
            continue;
        }
        const CreatedDataFile created = create_data_file(app, files, *path, facts);
        switch (created.outcome) {
        case DataFileCreation::Created: return created.base_name;
        case DataFileCreation::NameTaken: refuse(app.clock, owner, kNameTakenText); break;
        case DataFileCreation::Failed: refuse(app.clock, owner, kCreateFailedText); break;
        }
    }
}

}  // namespace zel
