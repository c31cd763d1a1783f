// The two ways a new survey line starts: "&QLine" in one step, "New &Line" through its dialog.
#include "app/app_state.h"
#include "app/commands/dialog_frame.h"
#include "app/commands/logging_commands.h"
#include "app/commands/quick_line.h"
#include "app/data_file/data_file_values.h"
#include "core/settings/settings_file.h"
#include "display/status_line/status_texts.h"
#include "platform/ui/controls/control_messages.h"
#include "platform/ui/dialogs/message_box.h"

namespace zel {

// Nothing changes unless the operator answers Yes. The settings change comes first, so the line
// block written next carries the new line name, start station and direction. The save and the
// status fields then show that same new line.
void quick_line_command(AppState& app) {
    const double line = proposed_line(app.settings);
    const int answer = platform::message_box(app.display.view.logging, quick_line_question(line), kQuickLineCaption,
                                             platform::MessageButtons::YesNo);
    if (answer != platform::kIdYes) return;
    // Changes both the stored settings and the derived station values in place. Every later step
    // in this command reads the result.
    start_quick_line(app.settings, app.derived, line);
    write_new_line_records(app);
    save_settings(app);
    write_status_field(app.display.view, StatusField::Line, app.settings.line_name);
    write_status_field(app.display.view, StatusField::Station, station_text(app.derived.current_station));
}

// finish_dialog runs whether or not the dialog was accepted. Only a result of 1 goes on to write
// records, save the settings and redraw.
void new_line_command(AppState& app) {
    const int result = open_entry_dialog(app, EntryDialog::NewLine, Typing::Typed);
    finish_dialog(app);
    if (result != 1) return;
    write_new_line_records(app);
    save_settings(app);
    restart_profile_traces(app.display.view);
    repaint_logging_screen(app.display.view);
    if (app.display.view.mode == ViewMode::Map) restore_profile_image(app.display.view);
}

// One local time is read once and passed to both records, so the line block and the time record
// carry the same time. The time record also gets the current tick.
void write_new_line_records(AppState& app) {
    const RunFacts facts = run_facts(app);
    const platform::LocalTime time = app.clock.local_time();
    app.records.write_line_block(line_block_values(app.settings, app.derived, facts), time);
    app.records.write_time_record(time, app.clock.tick());
}

bool save_settings(AppState& app) {
    // Without the device files there is nowhere to save, so this reports false. Otherwise the
    // result is whatever the settings file's save returns.
    if (app.files == nullptr) return false;
    return SettingsFile(app.build, *app.files, app.storage).save(settings_to_store(app));
}

}  // namespace zel
