// The logging window's command handler and what each command code does.
#include "app/app_state.h"
#include "app/commands/button_rows.h"
#include "app/commands/command_decoding.h"
#include "app/commands/dialog_frame.h"
#include "app/commands/logging_commands.h"
#include "app/commands/logging_menus.h"
#include "app/commands/map_commands.h"
#include "app/options/map_options_window.h"
#include "app/options/profile_options_window.h"
#include "app/run/logging_window.h"
#include "app/run_control/run_end.h"
#include "core/catalogue/catalogue.h"
#include "core/catalogue/logging_menu.h"
#include "platform/ui/controls/control_messages.h"
#include "platform/ui/dialogs/message_box.h"
#include "platform/ui/menus/popup_menu.h"

namespace zel {

namespace {

using platform::Window;
using enum CommandCode;

// Where the popup menu's top-right corner goes: higher only in Stand By and Logging with no
// position file on the map.
constexpr int kMenuRight = 180;
constexpr int kMenuTopRecording = 5;
constexpr int kMenuTopOther = 10;

// When leave_run reports that the run was not left, the screen the question covered is painted
// back and the profile picture is put back under it.
void exit_command(AppState& app) {
    if (leave_run(app, LeaveKind::Asked)) return;
    repaint_logging_screen(app.display.view);
    restore_profile_image(app.display.view);
}

// Map drawing stops and the profile picture is saved before the menu covers the screen;
// finish_dialog later undoes both. The menu's id comes from the build, the run state and the
// position file on the map.
void popup_menu_command(AppState& app) {
    app.display.view.map_update = false;
    save_profile_image(app.display.view);
    const RunState state = app.run_status.state;
    const PositionFileKind shown = app.map.position_file;
    const platform::MenuResource* resource = logging_menu_resource(logging_menu_id(app.build, state, shown));
    if (resource == nullptr || resource->items.empty()) return finish_dialog(app);
    // Each resource is a bar with a single "&Menu" item, and its submenu 0 is the popup itself.
    const platform::Menu popup = platform::Menu(resource->items).submenu(0);
    // For example, Logging with no position file puts the menu's top at 5; Monitor, or any state
    // with a file shown, puts it at 10.
    const int top = state != RunState::Monitor && shown == PositionFileKind::None ? kMenuTopRecording : kMenuTopOther;
    // With PostCommand the chosen id is posted back to the logging window and comes through
    // command again, so this call only decides whether the menu was dismissed (0).
    const int chosen = platform::track_popup_menu(popup, app.display.view.logging, {kMenuRight, top},
                                                  {platform::MenuAlign::Right, platform::MenuReply::PostCommand});
    // The chosen item's command restores the screen when it arrives; a dismissed menu must do it
    // here, or the map would stay frozen until the next dialog.
    if (chosen == 0) finish_dialog(app);
}

// The screen is restored first so that the warning for a cancelled text (result 2) appears over
// the restored screen.
void comment_command(AppState& app) {
    const int result = open_entry_dialog(app, EntryDialog::Comment, Typing::Typed);
    finish_dialog(app);
    if (result == 2) platform::message_box(app.display.view.logging, kCommentCancelledText, kCommentCancelledCaption);
}

void scale_profile_command(AppState& app) {
    const int result = open_entry_dialog(app, EntryDialog::ProfileScale, Typing::Typed);
    // Only OK restarts the traces at the new scale. The profile view is then rebuilt, while the
    // map view only gets its saved picture back.
    if (result != 1) return finish_dialog(app);
    restart_profile_traces(app.display.view);
    finish_dialog(app,
                  app.display.view.mode == ViewMode::Profile ? AfterDialog::RebuildProfile : AfterDialog::RestoreImage);
}

// The instrument's next frames null its offsets; the profile starts again, as the values it
// drew were offset differently. A build whose instrument is not in the program yet says so.
void null_command(AppState& app) {
    // The screen is handed back before any check, so the screen is restored even when nothing is
    // nulled.
    restore_profile_image(app.display.view);
    app.display.view.map_update = true;
    if (app.settings.instrument_enabled != 1) return;
    // A null command or zero offset channels for this build and EM61-MK2 type means the version
    // cannot null.
    if (app.family.command == nullptr || offset_channel_count(app.build, app.settings.em61mk2_type) == 0)
        return not_available_yet(app);
    // The phase is set before nulling starts, so frames that arrive from now on are treated as
    // nulling frames.
    app.em61.phase = InstrumentPhase::Nulling;
    app.em61.nulling.start();
    restart_profile_traces(app.display.view);
}

void second_button_command(AppState& app) {
    // In Monitor and Logging the second button does nothing.
    if (app.run_status.state == RunState::StandBy) quick_line_command(app);
}

// One button, three commands: Monitor creates the file, Stand By starts logging and Logging
// pauses.
void main_action(AppState& app) {
    switch (app.run_status.state) {
    case RunState::Monitor: create_file_command(app); break;
    case RunState::StandBy: go_command(app); break;
    case RunState::Logging: pause_command(app); break;
    }
}

}  // namespace

void not_available_yet(AppState& app) {
    platform::message_box(app.display.view.logging, kNotAvailableYetText, kNotAvailableYetCaption,
                          platform::MessageButtons::Ok, platform::MessageIcon::Information);
    finish_dialog(app);
}

void run_logging_command(AppState& app, CommandCode code) {
    // For the codes covers_profile selects, the profile is covered before the command runs and
    // before any dialog it opens.
    if (covers_profile(code)) cover_profile(app);
    switch (code) {
    case MainAction: main_action(app); break;
    case SecondButton: second_button_command(app); break;
    case Exit: exit_command(app); break;
    case Menu: popup_menu_command(app); break;
    case NewLine: new_line_command(app); break;
    // The result of the New Station, Speed Bar and GPS dialogs is ignored: the screen is handed
    // back whatever the operator chose.
    case NewStation:
        open_entry_dialog(app, EntryDialog::NewStation, Typing::Typed);
        finish_dialog(app);
        break;
    case Comment: comment_command(app); break;
    case ScaleMap: scale_map_command(app); break;
    case ScaleProfile: scale_profile_command(app); break;
    case SpeedBar:
        open_entry_dialog(app, EntryDialog::SpeedBarScale, Typing::Typed);
        finish_dialog(app);
        break;
    case HideMenu: finish_dialog(app); break;
    case Null: null_command(app); break;
    case GpsWarning:
        open_gps_dialog(app, GpsDialog::WarningMask, Typing::Typed);
        finish_dialog(app);
        break;
    case Coordinates:
        // The Coordinates dialog is opened with Typing::None.
        open_gps_dialog(app, GpsDialog::Coordinates, Typing::None);
        finish_dialog(app);
        break;
    case ToggleView: toggle_view_command(app); break;
    case ExternalFile: position_file_command(app, PositionFileKind::External); break;
    case AsciiFile: position_file_command(app, PositionFileKind::Ascii); break;
    case MapOptions: open_map_options(app, MapOptionsFrom::LoggingWindow); break;
    case ProfileOptions: open_profile_options(app); break;
    // The letters are the ones em61_gain_command sends: 'H' for high gain, 'L' for low.
    case Em61GainHigh: em61_gain_command(app, 'H'); break;
    case Em61GainLow: em61_gain_command(app, 'L'); break;
    case CalibrateEm38Mk2: calibrate_em38mk2_command(app); break;
    case RemoveCalibration: remove_calibration_command(app); break;
    }
}

namespace logging_handler {

// Button messages and key messages both arrive here, and the message id decides which kind
// decode_command reads. A window with no AppState attached yet ignores the message.
platform::LResult command(Window w, platform::MessageId m, platform::WParam wp, platform::LParam) {
    AppState* app = w.data<AppState>();
    if (app == nullptr) return 0;
    // Taking focus keeps the following keys coming to the logging window.
    w.focus();
    CommandInput in;
    in.kind = m == platform::msg::command ? InputKind::Command : InputKind::Key;
    in.wparam = wp;
    in.state = app->run_status.state;
    in.run_active = app->run_status.active;
    in.type = app->build.type;
    in.pause_key = app->settings.pause_key;
    in.soft_marker = app->settings.soft_marker;
    in.soft_marker_flag = app->flags.soft_marker;
    in.marker_request = app->flags.marker_request;
    in.selection = app->display.view.selection;
    // decode_command works only on this snapshot of state, settings and flags.
    const DecodedCommand d = decode_command(in);
    // The button highlight and both marker flags are written back even when no command is decoded,
    // so a key that only changes the selection or arms a marker still takes effect.
    select_button(app->display.view, app->run_status.state, d.selection);
    app->flags.soft_marker = d.soft_marker_flag;
    app->flags.marker_request = d.marker_request;
    if (d.code) run_logging_command(*app, *d.code);
    return 0;
}

}  // namespace logging_handler

}  // namespace zel
