/*
 * Stops recording when the data file refuses a write, and watches free space while a file is open.
 * The logging window's storage-failed handler calls stop_at_storage_failure. That function reads
 * the pending failure, pauses a Logging run, tries the closing records once more and closes the
 * file. It then resets the storage outlook, puts an active run back in Monitor and tells the
 * operator. watch_storage works apart from that on the same app.control.storage outlook and
 * app.data_file, writing the status line's message only when its estimate changes.
 */
#include "app/run_control/storage_failure.h"

#include "app/app_state.h"
#include "app/commands/button_rows.h"
#include "app/commands/logging_commands.h"
#include "app/run/logging_window.h"
#include "app/run_control/run_end.h"
#include "display/status_line/status_texts.h"
#include "platform/ui/dialogs/message_box.h"

namespace zel {

// Worked: safe_readings 1 gives "1 reading is safe in F"; 0 or 2 give "readings are", so only
// exactly one takes the singular.
std::string storage_failure_text(const std::error_code& cause, long safe_readings, std::string_view file_name) {
    return "The data file cannot be written: " + cause.message() + ".\r\nRecording has stopped; " +
           std::to_string(safe_readings) + (safe_readings == 1 ? " reading is" : " readings are") + " safe in " +
           std::string(file_name) + ".\r\nFree space on the card, then create a new data file.";
}

void stop_at_storage_failure(AppState& app) {
    const std::error_code cause = app.data_file.failure();
    // Returns at once without a pending failure or when the file is already closed, so a second
    // delivery of the handler's message does nothing.
    if (!cause || !app.data_file.is_open()) return;
    // The name and the count are taken before the pause and the close change the run, so the
    // message reports them as they were at the refusal.
    const std::string file_name = app.data_file.path().filename().string();
    const long safe_readings = app.counters.reading_counter;
    // Logging ends the way Pause ends it, so a paced instrument stops as usual; its records are
    // refused like every other until the closing records are tried. A pause that ends the run
    // (a failed handshake) has closed the file with it.
    if (app.run_status.state == RunState::Logging) pause_command(app);
    if (app.data_file.is_open()) {
        // The failure is cleared first so that write_end_records is attempted rather than refused
        // because of the earlier error.
        app.data_file.clear_failure();
        write_end_records(app);
        app.data_file.close();
    }
    LoggingView& view = app.display.view;
    // The outlook goes back to its default so a later file starts its estimate afresh.
    app.control.storage = {};
    // Without an active run there is no button row or status line to reset, but the message box
    // below still shows.
    if (app.run_status.active) {
        app.run_status.state = RunState::Monitor;
        show_button_row(view, RunState::Monitor);
        write_status_field(view, StatusField::RunState, run_state_text(RunState::Monitor, app.screen.orientation));
        write_status_field(view, StatusField::FileName, "");
        write_status_field(view, StatusField::Message, "");
    }
    platform::message_box(view.logging, storage_failure_text(cause, safe_readings, file_name), kStorageFailureCaption,
                          platform::MessageButtons::Ok, platform::MessageIcon::Stop);
    if (app.run_status.active) view.logging.focus();
}

void watch_storage(AppState& app) {
    if (!app.data_file.is_open()) return;
    StorageOutlook& outlook = app.control.storage;
    const platform::Tick now = app.clock.tick();
    const std::uint64_t appended = app.data_file.bytes_appended();
    // due() skips most calls, so the free space is only queried at the pace the outlook sets from
    // the tick and the bytes appended.
    if (!outlook.due(now, appended)) return;
    const std::optional<int> before = outlook.minutes();
    const std::optional<int> minutes = outlook.look(now, appended, app.data_file.free_bytes());
    // Comparing with the previous estimate writes the field only on a change; an estimate that
    // disappears blanks the message field.
    if (minutes != before)
        write_status_field(app.display.view, StatusField::Message, minutes ? storage_warning_text(*minutes) : "");
}

namespace logging_handler {

platform::LResult storage_failed(platform::Window w, platform::MessageId, platform::WParam, platform::LParam) {
    if (AppState* app = w.data<AppState>()) stop_at_storage_failure(*app);
    return 0;
}

}  // namespace logging_handler

}  // namespace zel
