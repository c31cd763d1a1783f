/*
 * Lets the user choose how positions are shown during data collection, from a single list whose
 * contents depend on the stored sentence type. coordinates_init fills the list from the settings
 * and accept reads it back and saves. Both call grid_sentence_type and use kGridOffset to convert
 * between the stored value and the list position, so they always agree on which list is showing.
 * run_coordinates_display hands both handlers the program state, which they reach through
 * program_of.
 */
#include "gps/gps_dialogs/coordinates_display.h"

#include "core/program_state.h"
#include "display/entry_dialogs/dialog_fields.h"
#include "display/entry_dialogs/settings_dialog.h"
#include "gps/gps_dialogs/gps_dialog_templates.h"
#include "gps/nmea/sentence_type.h"

namespace zel {

namespace {

using platform::LParam;
using platform::LResult;
using platform::MessageId;
using platform::WParam;
using platform::Window;

// Each position is the value stored in the coordinates setting: 0 is Geodetic, and 1 to 3 are the
// UTM units.
constexpr const char* kGeographic[] = {"Geodetic", "UTM meters", "UTM feet", "UTM US S. Feet"};
// Each grid entry sits one place before the geographic entry with the same units: kGrid[0]
// "meters" stands for stored value 1.
constexpr const char* kGrid[] = {"meters", "feet", "US Survey Feet"};
// The grid list leaves out "Geodetic", the first of the settings' values.
constexpr int kGridOffset = 1;

// The setting changed here stays changed even when the dialog is cancelled; the next save
// writes it.
LResult coordinates_init(Window dialog, MessageId, WParam, LParam) {
    Settings& s = program_of(dialog).settings;
    // Non-grid sentences show all four entries, and the stored value is used as the list index
    // unchanged.
    if (!grid_sentence_type(s.gps_sentence_type)) {
        fill_list(dialog, coordinates_id::coordinates, kGeographic, s.coordinates);
        return 1;
    }
    // A stored 0 has no grid entry, so it becomes 1 and shows as list index 0, "meters".
    if (s.coordinates == 0) s.coordinates = kGridOffset;
    fill_list(dialog, coordinates_id::coordinates, kGrid, s.coordinates - kGridOffset);
    return 1;
}

void accept(Window dialog) {
    ProgramState& app = program_of(dialog);
    Settings& s = app.settings;
    const int offset = grid_sentence_type(s.gps_sentence_type) ? kGridOffset : 0;
    // The fallback and the result are both converted between list and stored terms. For a grid
    // type, picking index 2 ("US Survey Feet") stores 3; for other types the offset is 0.
    s.coordinates = chosen(dialog, coordinates_id::coordinates, s.coordinates - offset) + offset;
    save_settings(app);
}

LResult coordinates_command(Window dialog, MessageId, WParam wparam, LParam) {
    return answer_ok_cancel(dialog, wparam, accept).value_or(0);
}

constexpr platform::DialogEntry kCoordinatesProcedure[] = {{platform::dlg::init, coordinates_init},
                                                           {platform::msg::command, coordinates_command}};

}  // namespace

bool grid_sentence_type(int setting) {
    // A setting that names no known type is judged as the default type.
    switch (gps_sentence_type(setting).value_or(kDefaultGpsSentenceType)) {
    case GpsSentenceType::Llk:
    case GpsSentenceType::Llq:
    case GpsSentenceType::RtsPgga:
    case GpsSentenceType::RtsTrimble: return true;
    default: return false;
    }
}

int run_coordinates_display(const platform::DialogTemplate& dialog, Window owner, ProgramState& app) {
    // The program state is lent to the dialog, not copied, so the handlers change the program's
    // own settings.
    return platform::run_dialog_or_cancel(owner, dialog, kCoordinatesProcedure, platform::UserData::borrowed(app));
}

}  // namespace zel
