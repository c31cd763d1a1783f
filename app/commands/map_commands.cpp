#include "app/commands/map_commands.h"

#include "app/run/screen_windows.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "app/app_state.h"
#include "app/commands/dialog_frame.h"
#include "app/data_file/file_naming.h"
#include "app/map_view/map_drawing.h"
#include "map/position_files/position_file_loader.h"
#include "platform/power/power_status.h"
#include "platform/ui/dialogs/file_dialog.h"
#include "platform/ui/dialogs/message_box.h"
#include "platform/ui/screen.h"

namespace zel {

namespace {

// The whole map drawn again under a notice, which goes once the map is there.
template <class Draw>
void under_notice(AppState& app, Draw draw) {
    write_status_field(app.display.view, StatusField::Message, kPleaseWaitText);
    draw();
    write_status_field(app.display.view, StatusField::Message, "");
}

void redraw_map_with_notice(AppState& app) {
    under_notice(app, [&] { redraw_map(app); });
}

// Both passes read the whole file, so each is half of the way.
int load_percent(const LoadProgress& p) {
    const int before = p.pass == LoadPass::Reading ? 50 : 0;
    if (p.bytes_total == 0) return before;
    const std::uint64_t done = std::min(p.bytes_done, p.bytes_total);
    return before + static_cast<int>(done * 50 / p.bytes_total);
}

// The screen back as a closed dialog leaves it, with the map then drawn over the restored picture.
void finish_with_redraw(AppState& app) {
    finish_dialog(app);
    redraw_map(app);
}

std::optional<std::filesystem::path> choose_position_file(AppState& app, PositionFileKind kind) {
    platform::FileDialogOptions options;
    options.title = kOpenFileTitle;
    options.filter = kind == PositionFileKind::Ascii ? kAsciiFileFilter.data() : kDataFileFilter.data();
    if (app.files != nullptr) {
        if (const std::optional<std::string> folder = data_folder_path(app.build, app.storage))
            options.folder = app.files->host_path(*folder).string();
    }
    const platform::Window owner =
        app.display.view.profile.is_null() ? app.display.view.logging : app.display.view.profile;
    const std::optional<std::string> chosen = platform::open_file_dialog(owner, options);
    if (!chosen) return std::nullopt;
    return std::filesystem::path(*chosen);
}

PositionLoadOptions load_options(const AppState& app) {
    PositionLoadOptions options;
    options.units = static_cast<MapUnit>(app.settings.units);
    options.transform = map_view_transform(app);
    options.position_limit = position_limit(platform::free_memory_bytes(app.control.meminfo_file).value_or(0));
    options.checksum_mismatch = app.build.gps_simulation.walk ? ChecksumMismatch::Accept : ChecksumMismatch::Reject;
    return options;
}

// The ASCII File Parameters: columns and delimiter from the settings, the coordinates type from
// this session's choice.
AsciiTableSettings ascii_table(const AppState& app) {
    const Settings& s = app.settings;
    AsciiTableSettings table;
    table.coordinates = static_cast<AsciiCoordinates>(app.session.ascii_coordinates_type);
    table.east_column = s.ascii_east_column;
    table.north_column = s.ascii_north_column;
    table.delimiter = static_cast<AsciiDelimiter>(s.ascii_delimiter);
    return table;
}

void load_position_file(AppState& app, PositionFileKind kind) {
    // An ASCII table is read as its parameters say, asked for before the file. Its dialog has
    // only drop-down lists: nothing to type.
    if (kind == PositionFileKind::Ascii && open_gps_dialog(app, GpsDialog::AsciiFile, Typing::None) != 1)
        return finish_with_redraw(app);
    const std::optional<std::filesystem::path> path = choose_position_file(app, kind);
    if (!path) return finish_with_redraw(app);
    PositionLoadOptions options = load_options(app);
    options.progress = load_progress_notice(app);
    PositionFileLoad load = kind == PositionFileKind::Ascii ? load_ascii_file(*path, ascii_table(app), options)
                                                            : load_data_file(*path, options);
    write_status_field(app.display.view, StatusField::Message, "");
    if (!load.ok()) {
        platform::message_box(app.display.view.logging, error_message(load.error), error_caption(load.error),
                              platform::MessageButtons::Ok, platform::MessageIcon::Exclamation);
        return finish_with_redraw(app);
    }
    platform::message_box(app.display.view.logging, thinning_message(load.positions.thinning()), kThinningCaption,
                          platform::MessageButtons::Ok, platform::MessageIcon::Information);
    finish_dialog(app);
    under_notice(app, [&] { show_position_file(app, kind, std::move(load.positions)); });
}

}  // namespace

ProgressCallback load_progress_notice(AppState& app) {
    return [&app, shown = -1](const LoadProgress& p) mutable {
        const int percent = load_percent(p);
        if (percent == shown) return;
        shown = percent;
        char text[32];
        std::snprintf(text, sizeof text, "%s %d%%", kPleaseWaitText, percent);
        write_status_field(app.display.view, StatusField::Message, text);
        // The window thread is busy until the load ends: nothing else would put the notice on
        // the display.
        if (platform::Screen* screen = platform::Screen::of(app.display.view.logging)) screen->present();
    };
}

void beep_twice(const AppState& app) {
    if (platform::Screen* screen = platform::Screen::of(app.display.view.logging)) {
        screen->beep(platform::Beep::Simple);
        screen->beep(platform::Beep::Simple);
    }
}

// In the profile view the dialog has already set the new scale: the map takes it when it is
// next drawn.
void scale_map_command(AppState& app) {
    const int result = open_entry_dialog(app, EntryDialog::MapScale, Typing::Typed);
    finish_dialog(app);
    if (result != 1) return;
    if (app.display.view.mode == ViewMode::Map) redraw_map_with_notice(app);
    beep_twice(app);
}

// Only a run with both the instrument and GPS has two views to switch between.
void toggle_view_command(AppState& app) {
    if (app.settings.gps_enabled != 1 || app.settings.instrument_enabled != 1) return finish_dialog(app);
    if (app.display.view.mode == ViewMode::Profile) {
        app.display.view.mode = ViewMode::Map;
        repaint_logging_screen(app.display.view);
        redraw_map_with_notice(app);
        beep_twice(app);
    } else {
        app.display.view.mode = ViewMode::Profile;
        repaint_logging_screen(app.display.view);
        rebuild_profile(app);
    }
    app.display.view.map_update = true;
    app.display.view.logging.focus();
}

// Positions of a file are placed relative to the run's map origin, so GPS must have given one.
void position_file_command(AppState& app, PositionFileKind kind) {
    if (app.settings.gps_enabled != 1) return finish_dialog(app);
    if (!app.fix.current.first_fix_received) {
        platform::message_box(app.display.view.logging, kNeedValidGpsText, kNeedValidGpsCaption,
                              platform::MessageButtons::Ok, platform::MessageIcon::None);
        return finish_dialog(app);
    }
    if (app.map.position_file != PositionFileKind::None) {
        finish_dialog(app);
        return remove_position_file(app);
    }
    load_position_file(app, kind);
}

}  // namespace zel
