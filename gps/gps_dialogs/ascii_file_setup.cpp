/*
 * Runs the setup dialog for ASCII files: the coordinate type, the columns holding easting and
 * northing, and the delimiter. The coordinate type lives in the session, and the columns and
 * delimiter live in the settings, which accept saves. Choosing a coordinate type relabels the
 * column captions at once. The dialog reaches the program state through the user data that
 * run_ascii_file_setup lends it.
 */
#include "gps/gps_dialogs/ascii_file_setup.h"

#include "core/program_state.h"
#include "display/entry_dialogs/dialog_fields.h"
#include "display/entry_dialogs/settings_dialog.h"
#include "gps/gps_dialogs/gps_dialog_templates.h"

namespace zel {

namespace {

using platform::LParam;
using platform::LResult;
using platform::MessageId;
using platform::WParam;
using platform::Window;

// Index order matches the coordinate display coding: 0 is geographic and 1 to 3 are UTM units.
constexpr const char* kCoordinateTypes[] = {"Lat/Lon degrees", "UTM meters", "UTM feet", "UTM US feet"};
// A list position is stored as the column setting, so the first entry is stored as 0.
constexpr const char* kColumns[] = {"Column 1", "Column 2", "Column 3", "Column 4", "Column 5",
                                    "Column 6", "Column 7", "Column 8", "Column 9", "Column 10"};
constexpr const char* kDelimiters[] = {"Space", "Comma", "Tab", "Semicolon"};

void show_column_labels(Window dialog, int coordinates_type) {
    const bool geographic = coordinates_type == 0;
    // Any type other than 0 is a grid type and gets the grid captions.
    platform::set_dialog_text(dialog, ascii_id::longitude_label, geographic ? "Longitude" : "Easting");
    platform::set_dialog_text(dialog, ascii_id::latitude_label, geographic ? "Latitude" : "Northing");
}

LResult ascii_init(Window dialog, MessageId, WParam, LParam) {
    const ProgramState& app = program_of(dialog);
    const Settings& s = app.settings;
    fill_list(dialog, ascii_id::coordinates_type, kCoordinateTypes, app.session.ascii_coordinates_type);
    fill_list(dialog, ascii_id::longitude_column, kColumns, s.ascii_east_column);
    fill_list(dialog, ascii_id::latitude_column, kColumns, s.ascii_north_column);
    fill_list(dialog, ascii_id::delimiter, kDelimiters, s.ascii_delimiter);
    show_column_labels(dialog, app.session.ascii_coordinates_type);
    return 1;
}

void accept(Window dialog) {
    ProgramState& app = program_of(dialog);
    Settings& s = app.settings;
    // Only the coordinate type goes into the session; save_settings is called after the three
    // settings fields are updated.
    app.session.ascii_coordinates_type = chosen(dialog, ascii_id::coordinates_type, app.session.ascii_coordinates_type);
    s.ascii_east_column = chosen(dialog, ascii_id::longitude_column, s.ascii_east_column);
    s.ascii_north_column = chosen(dialog, ascii_id::latitude_column, s.ascii_north_column);
    s.ascii_delimiter = chosen(dialog, ascii_id::delimiter, s.ascii_delimiter);
    save_settings(app);
}

LResult ascii_command(Window dialog, MessageId, WParam wparam, LParam) {
    // The control id is in the low word of wparam.
    const int id = platform::low_word(wparam);
    if (id == ascii_id::coordinates_type) {
        // The labels follow the list's current choice before OK is pressed, and the stored type is
        // not changed until accept.
        show_column_labels(
            dialog, chosen(dialog, ascii_id::coordinates_type, program_of(dialog).session.ascii_coordinates_type));
        return 1;
    }
    // Any other command goes to answer_ok_cancel along with accept; when it gives no result, the
    // message counts as not handled.
    return answer_ok_cancel(dialog, wparam, accept).value_or(0);
}

constexpr platform::DialogEntry kAsciiProcedure[] = {{platform::dlg::init, ascii_init},
                                                     {platform::msg::command, ascii_command}};

}  // namespace

int run_ascii_file_setup(const platform::DialogTemplate& dialog, Window owner, ProgramState& app) {
    return platform::run_dialog_or_cancel(owner, dialog, kAsciiProcedure, platform::UserData::borrowed(app));
}

}  // namespace zel
