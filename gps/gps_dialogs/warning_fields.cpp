/*
 * Fills, stores and relabels the warning-mask fields for both GPS dialogs, using the warning_id
 * controls that both templates share. Lists are filled and read by index. The satellites list is
 * shifted by kFewestSatellites, so a stored count maps to a list position and back. Most fields
 * live in the settings, but the quality-match choice lives in the session state.
 */
#include "gps/gps_dialogs/warning_fields.h"

#include <string>

#include "core/ports/line_choices.h"
#include "core/program_state.h"
#include "display/entry_dialogs/dialog_fields.h"
#include "gps/gps_dialogs/gps_dialog_templates.h"
#include "platform/ui/dialogs/dialog.h"

namespace zel {

namespace {

// The list index is the stored gps_min_quality value.
constexpr const char* kQualities[] = {"AGPS (Raw)", "DGPS",  "RTK 3", "RTK 4", "RTK 5",
                                      "RTK 6",      "RTK 7", "RTK 8", "RTK 9"};
// Entry i reads i + 3, so the list covers counts from 3 to 12.
constexpr const char* kSatellites[] = {"3", "4", "5", "6", "7", "8", "9", "10", "11", "12"};
// The satellites list starts at this count.
constexpr int kFewestSatellites = 3;

}  // namespace

void fill_warning_fields(platform::Window dialog, const ProgramState& app,
                         std::span<const char* const> quality_match_texts) {
    const Settings& s = app.settings;
    fill_list(dialog, warning_id::warning, kSwitchLabels, s.gps_warning);
    fill_list(dialog, warning_id::quality, kQualities, s.gps_min_quality);
    fill_list(dialog, warning_id::quality_match, quality_match_texts, app.session.quality_match);
    // The PDOP is shown with one decimal: a stored 2.5 shows as "2.5".
    platform::set_dialog_text(dialog, warning_id::dop, printed("%.1f", static_cast<double>(s.max_pdop)));
    // For example, a stored minimum of 5 selects index 2, which reads "5".
    fill_list(dialog, warning_id::satellites, kSatellites, s.min_satellites - kFewestSatellites);
}

void store_warning_fields(platform::Window dialog, ProgramState& app) {
    Settings& s = app.settings;
    s.gps_warning = chosen(dialog, warning_id::warning, s.gps_warning);
    s.gps_min_quality = chosen(dialog, warning_id::quality, s.gps_min_quality);
    // The quality-match choice goes to the session state, not the settings, so save_settings does
    // not write it.
    app.session.quality_match = chosen(dialog, warning_id::quality_match, app.session.quality_match);
    s.max_pdop = float_in(dialog, warning_id::dop);
    // Index 2 is stored as 5. The fallback passes the current count in list terms, and the result
    // is converted back.
    s.min_satellites = chosen(dialog, warning_id::satellites, s.min_satellites - kFewestSatellites) + kFewestSatellites;
}

void show_warning_labels(platform::Window dialog, int sentence_type_setting, LabelRoom room) {
    const WarningLabels labels = warning_labels(sentence_type_setting, room);
    platform::set_dialog_text(dialog, warning_id::warning_label, std::string(labels.warning));
    platform::set_dialog_text(dialog, warning_id::quality_label, std::string(labels.quality));
    platform::set_dialog_text(dialog, warning_id::dop_label, std::string(labels.dop));
    platform::set_dialog_text(dialog, warning_id::satellites_label, std::string(labels.satellites));
}

}  // namespace zel
