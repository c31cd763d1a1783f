/*
 * Runs the six entry dialogs of the logging window: comment, map scale, profile and bar scale,
 * speed bar scale, new station and new line. Each dialog has a template and a procedure table that
 * sends init to a handler filling the fields from settings and derived values, and command
 * messages to a handler acting on OK, Cancel or a field change. run_entry_dialog puts an
 * EntryContext on its own stack as the dialog's borrowed data, and every handler reaches AppState
 * through it. The OK handlers write the typed values back, and most of them save the settings.
 */
#include "app/commands/entry_dialogs.h"

#include <algorithm>
#include <string>

#include "app/app_state.h"
#include "display/entry_dialogs/dialog_fields.h"
#include "display/entry_dialogs/entry_rules.h"
#include "display/entry_dialogs/entry_templates.h"
#include "display/entry_dialogs/typed_number.h"
#include "display/status_line/status_texts.h"
#include "map/map_transform/map_transform.h"

namespace zel {

namespace {

using platform::DialogEntry;
using platform::LParam;
using platform::LResult;
using platform::MessageId;
using platform::WParam;
using platform::Window;

// The longest comment the edit takes; the comment record keeps the first 11 of them.
constexpr int kCommentEditLimit = 42;

// It lives on run_entry_dialog's stack, so the data pointer it gives the dialog is valid only
// while the dialog runs.
struct EntryContext {
    AppState& app;
    // Set while the dialog itself writes an edit, whose change notification must not be taken
    // for typing.
    bool writing = false;
};

AppState& app_of(Window dialog) { return platform::dialog_data<EntryContext>(dialog)->app; }

// The previous flag is restored rather than cleared, so a write made inside another write leaves
// the outer one still marked.
void write_field(Window dialog, int id, std::string text) {
    EntryContext* context = platform::dialog_data<EntryContext>(dialog);
    bool was_writing = std::exchange(context->writing, true);
    platform::set_dialog_text(dialog, id, std::move(text));
    context->writing = was_writing;
}

bool clicked(WParam wparam, int id) {
    return platform::low_word(wparam) == id && platform::high_word(wparam) == platform::notify::clicked;
}

// OK and Cancel of the dialogs whose Cancel ends with 0 whatever was typed.
LResult on_ok_or_cancel(Window dialog, WParam wparam, int (*accept)(Window)) {
    // OK ends the dialog with whatever accept returns; Cancel always ends it with 0.
    if (clicked(wparam, platform::kIdOk)) {
        platform::end_dialog(dialog, accept(dialog));
        return 1;
    }
    if (clicked(wparam, platform::kIdCancel)) {
        platform::end_dialog(dialog, 0);
        return 1;
    }
    return 0;
}

// Enter Comment ---------------------------------------------------------------------------------

LResult comment_init(Window dialog, MessageId, WParam, LParam) {
    platform::limit_text(platform::dialog_item(dialog, entry_id::comment), kCommentEditLimit);
    return 1;
}

LResult comment_command(Window dialog, MessageId, WParam wparam, LParam) {
    // The text is read before the button is known, because both OK and Cancel use it.
    std::string text = platform::dialog_text(dialog, entry_id::comment);
    if (clicked(wparam, platform::kIdOk)) {
        AppState& app = app_of(dialog);
        app.records.write_comment(CommentKind::Comment, text, app.clock.tick());
        platform::end_dialog(dialog, 1);
        return 1;
    }
    if (clicked(wparam, platform::kIdCancel)) {
        // Cancel ends with 2 when text was typed and 0 when the edit is empty; OK ends with 1
        // after the comment record is written.
        platform::end_dialog(dialog, text.empty() ? 0 : 2);
        return 1;
    }
    return 0;
}

constexpr DialogEntry kCommentProcedure[] = {{platform::dlg::init, comment_init},
                                             {platform::msg::command, comment_command}};

// Enter Map Scale -------------------------------------------------------------------------------

int map_drawing_width(const AppState& app) {
    return app.display.layout.profile.width - (app.screen.quarter_vga() ? 3 : 5);
}

LResult map_scale_init(Window dialog, MessageId, WParam, LParam) {
    const AppState& app = app_of(dialog);
    write_field(dialog, entry_id::map_scale, std::to_string(app.settings.map_scale));
    write_field(dialog, entry_id::grid_interval, printed("%.2f", static_cast<double>(app.settings.grid_interval)));
    const char* unit = app.settings.units == 0 ? "meters" : "feet";
    platform::set_dialog_text(dialog, entry_id::map_scale_unit, unit);
    platform::set_dialog_text(dialog, entry_id::grid_interval_unit, unit);
    return 1;
}

void correct_while_typing(Window dialog) {
    // A corrected scale is rewritten as 1, and a corrected interval is rewritten with two
    // decimals. write_field marks these writes, so they do not start another correction.
    MapScaleEdit e = correct_map_scale_edit(number_in(dialog, entry_id::map_scale),
                                            number_in(dialog, entry_id::grid_interval));
    if (e.scale_corrected) write_field(dialog, entry_id::map_scale, "1");
    if (e.interval_corrected) write_field(dialog, entry_id::grid_interval, printed("%.2f", e.interval));
}

int accept_map_scale(Window dialog) {
    AppState& app = app_of(dialog);
    // A typed scale of 0 or below, or one that does not parse, is stored as 1.
    app.settings.map_scale = std::max(1, typed_int(platform::dialog_text(dialog, entry_id::map_scale)));
    // The previous zoom stays the one the map was last laid out at; the next redraw moves the view
    // from it, so that scaling twice before the map is seen still keeps the last position in place.
    app.map.zoom.pixels_per_unit = map_pixels_per_unit(map_drawing_width(app), app.settings.map_scale);
    app.settings.grid_interval = float_in(dialog, entry_id::grid_interval);
    save_settings(app);
    return 1;
}

LResult map_scale_command(Window dialog, MessageId, WParam wparam, LParam) {
    int id = platform::low_word(wparam);
    // Typing in either field is corrected at once; changes made by the dialog's own writes are
    // skipped.
    if ((id == entry_id::map_scale || id == entry_id::grid_interval) &&
        platform::high_word(wparam) == platform::notify::edit_change) {
        if (!platform::dialog_data<EntryContext>(dialog)->writing) correct_while_typing(dialog);
        return 1;
    }
    return on_ok_or_cancel(dialog, wparam, accept_map_scale);
}

constexpr DialogEntry kMapScaleProcedure[] = {{platform::dlg::init, map_scale_init},
                                              {platform::msg::command, map_scale_command}};

// Enter Scale (profile and bars) ----------------------------------------------------------------

LResult profile_scale_init(Window dialog, MessageId, WParam, LParam) {
    const AppState& app = app_of(dialog);
    const Settings& s = app.settings;
    // The limits are shown rounded to whole numbers. The second group's fields exist only in the
    // template that builds other than below_zero get.
    write_field(dialog, entry_id::group1_min, printed("%.0f", static_cast<double>(s.profile_min)));
    write_field(dialog, entry_id::group1_max, printed("%.0f", static_cast<double>(s.profile_max)));
    if (!app.build.below_zero()) {
        write_field(dialog, entry_id::group2_min, printed("%.0f", static_cast<double>(s.profile2_min)));
        write_field(dialog, entry_id::group2_max, printed("%.0f", static_cast<double>(s.profile2_max)));
    }
    return 1;
}

// Stores the group's limits and its profile and bar factors; the grids follow from them.
void store_group(AppState& app, float& minimum, float& maximum, ChannelGroupScale& scale,
                 std::optional<GroupLimits> typed) {
    // Limits the check rejects leave the group untouched, yet OK still saves the settings and
    // restarts the traces.
    if (!typed) return;
    minimum = typed->minimum;
    maximum = typed->maximum;
    scale = channel_group_scale(minimum, maximum, layout_sizes(app.display.layout));
}

int accept_profile_scale(Window dialog) {
    AppState& app = app_of(dialog);
    Settings& s = app.settings;
    // The first group is checked with an open range and the second with a clamped one.
    store_group(app, s.profile_min, s.profile_max, app.derived.group1,
                checked_group_limits(float_in(dialog, entry_id::group1_min), float_in(dialog, entry_id::group1_max),
                                     LimitRange::Open));
    if (!app.build.below_zero()) {
        store_group(app, s.profile2_min, s.profile2_max, app.derived.group2,
                    checked_group_limits(float_in(dialog, entry_id::group2_min),
                                         float_in(dialog, entry_id::group2_max), LimitRange::Clamped));
    }
    // Saved once both groups are stored, so the second group's limits reach the file too.
    save_settings(app);
    restart_profile_traces(app.display.view);
    return 1;
}

LResult profile_scale_command(Window dialog, MessageId, WParam wparam, LParam) {
    return on_ok_or_cancel(dialog, wparam, accept_profile_scale);
}

constexpr DialogEntry kProfileScaleProcedure[] = {{platform::dlg::init, profile_scale_init},
                                                  {platform::msg::command, profile_scale_command}};

// Speed Bar Scale -------------------------------------------------------------------------------

LResult speed_scale_init(Window dialog, MessageId, WParam, LParam) {
    write_field(dialog, entry_id::speed_max, printed("%.2f", static_cast<double>(app_of(dialog).settings.speed_max)));
    return 1;
}

// A maximum not above the speed minimum leaves the stored one: it would make the factor
// infinite or negative and the settings file unloadable.
int accept_speed_scale(Window dialog) {
    AppState& app = app_of(dialog);
    float maximum = float_in(dialog, entry_id::speed_max);
    // Example: with a minimum of 0 and a typed maximum of 0, the factor is empty, the stored
    // maximum stays, and the unchanged settings are still saved.
    std::optional<float> factor = speed_bar_factor(app.display.layout.profile.width, app.settings.speed_min, maximum);
    if (factor) {
        app.settings.speed_max = maximum;
        app.derived.speed_bar_scale = *factor;
    }
    save_settings(app);
    return 1;
}

LResult speed_scale_command(Window dialog, MessageId, WParam wparam, LParam) {
    return on_ok_or_cancel(dialog, wparam, accept_speed_scale);
}

constexpr DialogEntry kSpeedScaleProcedure[] = {{platform::dlg::init, speed_scale_init},
                                                {platform::msg::command, speed_scale_command}};

// New Station -----------------------------------------------------------------------------------

LResult new_station_init(Window dialog, MessageId, WParam, LParam) {
    const AppState& app = app_of(dialog);
    platform::set_dialog_text(dialog, entry_id::start_station, printed("%.3f", app.settings.start_station));
    platform::set_dialog_text(dialog, entry_id::last_station, printed("%.3f", app.derived.current_station));
    return 1;
}

int accept_new_station(Window dialog) {
    AppState& app = app_of(dialog);
    // The typed station replaces the current one at once, and the station and time records written
    // below carry the same tick.
    double station = number_in(dialog, entry_id::new_station);
    app.derived.current_station = station;
    restart_profile_traces(app.display.view);
    write_status_field(app.display.view, StatusField::Station, station_text(station));
    // The next reading lies at the new station itself instead of one increment beyond it.
    app.counters.station_started = false;
    platform::Tick tick = app.clock.tick();
    app.records.write_station_record(station, tick);
    app.records.write_time_record(app.clock.local_time(), tick);
    // The logging window is updated only when it exists, for dialogs run without one.
    if (!app.display.view.logging.is_null()) app.display.view.logging.update();
    // This dialog ends with 0 on OK as well as on Cancel.
    return 0;
}

LResult new_station_command(Window dialog, MessageId, WParam wparam, LParam) {
    return on_ok_or_cancel(dialog, wparam, accept_new_station);
}

constexpr DialogEntry kNewStationProcedure[] = {{platform::dlg::init, new_station_init},
                                                {platform::msg::command, new_station_command}};

// New Line --------------------------------------------------------------------------------------

constexpr const char* kSequences[] = {"Alternate", "One Way"};
// The combo index is the stored direction value: West is 0, South 1, North 2 and East 3.
constexpr const char* kDirections[] = {"West", "South", "North", "East"};

void show_proposal(Window dialog, Sequence sequence) {
    const AppState& app = app_of(dialog);
    // The start station and increment proposed for the next line follow from the sequence, the
    // start and current stations, the increment and the direction.
    LineProposal p = propose_line(sequence, {app.settings.start_station, app.derived.current_station,
                                             app.derived.station_increment, app.settings.direction});
    write_field(dialog, entry_id::line_start_station, printed("%.3f", p.start_station));
    write_field(dialog, entry_id::station_increment, printed("%.3f", p.station_increment));
    platform::set_selection(platform::dialog_item(dialog, entry_id::direction), p.direction);
}

LResult new_line_init(Window dialog, MessageId, WParam, LParam) {
    const AppState& app = app_of(dialog);
    const Settings& s = app.settings;
    platform::set_dialog_text(dialog, entry_id::current_line, s.line_name);
    platform::set_dialog_text(dialog, entry_id::line_last_station, printed("%.3f", app.derived.current_station));
    platform::limit_text(platform::dialog_item(dialog, entry_id::new_line), static_cast<int>(kLineNameMaxLength));
    // The proposed name is the line's number plus the increment, with two decimals. Example: if
    // typed_number reads 12 from the name and the increment is 1.5, the field shows 13.50.
    write_field(dialog, entry_id::new_line, printed("%.2f", typed_number(s.line_name) + s.line_increment));
    write_field(dialog, entry_id::line_increment, printed("%.2f", s.line_increment));
    Window sequence = platform::dialog_item(dialog, entry_id::sequence);
    for (const char* text : kSequences) platform::combo_add(sequence, text);
    platform::set_selection(sequence, s.sequence);
    Window direction = platform::dialog_item(dialog, entry_id::direction);
    for (const char* text : kDirections) platform::combo_add(direction, text);
    // The sequence index follows kSequences: 1 is One Way, and any other value is treated as
    // Alternate.
    show_proposal(dialog, s.sequence == 1 ? Sequence::OneWay : Sequence::Alternate);
    return 1;
}

int accept_new_line(Window dialog) {
    AppState& app = app_of(dialog);
    Settings& s = app.settings;
    s.line_name = fitted_line_name(platform::dialog_text(dialog, entry_id::new_line));
    s.line_increment = number_in(dialog, entry_id::line_increment);
    // A combo with no selection keeps the stored sequence or direction.
    s.sequence = chosen(dialog, entry_id::sequence, s.sequence);
    s.direction = chosen(dialog, entry_id::direction, s.direction);
    s.start_station = number_in(dialog, entry_id::line_start_station);
    // The current station restarts at the line's start station, so the next reading begins there.
    app.derived.current_station = s.start_station;
    app.derived.station_increment =
        static_cast<double>(static_cast<float>(number_in(dialog, entry_id::station_increment)));
    return 1;
}

LResult new_line_command(Window dialog, MessageId, WParam wparam, LParam) {
    // Changing the sequence proposes again, overwriting whatever was typed in the start-station
    // and increment fields and changing the direction selection.
    if (platform::low_word(wparam) == entry_id::sequence &&
        platform::high_word(wparam) == platform::notify::selection_change) {
        int index = platform::selection(platform::dialog_item(dialog, entry_id::sequence));
        show_proposal(dialog, index == 1 ? Sequence::OneWay : Sequence::Alternate);
        return 1;
    }
    return on_ok_or_cancel(dialog, wparam, accept_new_line);
}

constexpr DialogEntry kNewLineProcedure[] = {{platform::dlg::init, new_line_init},
                                             {platform::msg::command, new_line_command}};

// A value outside the six gets an empty procedure.
platform::DialogProcedure procedure_of(EntryDialog dialog) {
    switch (dialog) {
    case EntryDialog::Comment: return kCommentProcedure;
    case EntryDialog::MapScale: return kMapScaleProcedure;
    case EntryDialog::ProfileScale: return kProfileScaleProcedure;
    case EntryDialog::SpeedBarScale: return kSpeedScaleProcedure;
    case EntryDialog::NewStation: return kNewStationProcedure;
    case EntryDialog::NewLine: return kNewLineProcedure;
    }
    return {};
}

}  // namespace

// The profile-scale template depends on below_zero, and the new-line template on portrait or
// landscape.
const platform::DialogTemplate& entry_dialog_template(EntryDialog dialog, const AppState& app) {
    switch (dialog) {
    case EntryDialog::Comment: return kGetComment;
    case EntryDialog::MapScale: return kGetNewMapScale;
    case EntryDialog::ProfileScale: return app.build.below_zero() ? kGetNewProfileScale : kGetNewProfileScale31;
    case EntryDialog::SpeedBarScale: return kGetNewSpeedScale;
    case EntryDialog::NewStation: return kGetNewStation;
    case EntryDialog::NewLine: return app.screen.portrait() ? kGetNewLine : kGetNewLineHor;
    }
    // Any value outside the six falls back to the comment template.
    return kGetComment;
}

int run_entry_dialog(EntryDialog dialog, Window owner, AppState& app) {
    EntryContext context{app};
    // The context is lent to the dialog for the length of this call only, and is gone once it
    // returns.
    return platform::run_dialog_or_cancel(owner, entry_dialog_template(dialog, app), procedure_of(dialog),
                                          platform::UserData::borrowed(context));
}

}  // namespace zel
