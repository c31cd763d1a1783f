/*
 * Defines each entry dialog as a constant table of controls and wraps it in a
 * platform::DialogTemplate with a name, a caption and a size. entry_dialog_templates hands all
 * eight out as one span. Within a table the item order is the order Tab follows, so the edit the
 * operator fills comes before OK and Cancel. The entry_id values from the header name the controls
 * that dialog code fills and reads back.
 */
#include "display/entry_dialogs/entry_templates.h"

#include "platform/ui/dialogs/dialog_item_shorthand.h"

namespace zel {

namespace {

using platform::DialogItem;
using platform::kIdCancel;
using platform::kIdOk;
using namespace platform::dialog_shorthand;

// clang-format off
constexpr DialogItem kCommentItems[] = {
    {E, entry_id::comment, "", 5, 4, 80, 12, kBorder},
    {S, 853, "Maximum 11 characters", 0, 19, 90, 10, kCentred},
    {B, kIdOk, "OK", 5, 32, 38, 14, kDefault},
    {B, kIdCancel, "Cancel", 47, 32, 38, 14},
};

// The two unit labels carry entry_id identifiers of their own, unlike the other captions, so their
// text can be addressed like a field's. "meters" and "feet" are the text the template gives them.
constexpr DialogItem kMapScaleItems[] = {
    {S, 847, "Map Scale:", 4, 6, 52, 10},
    {E, entry_id::map_scale, "", 56, 4, 34, 12, kBorder},
    {S, entry_id::map_scale_unit, "meters", 92, 6, 26, 10},
    {S, 848, "Grid Interval:", 4, 22, 52, 10},
    {E, entry_id::grid_interval, "", 56, 20, 34, 12, kBorder},
    {S, entry_id::grid_interval_unit, "feet", 92, 22, 26, 10},
    {B, kIdOk, "OK", 16, 38, 40, 14, kDefault},
    {B, kIdCancel, "Cancel", 64, 38, 40, 14},
};

// The single-group scale dialog has one minimum and maximum pair, using the first channel group's
// identifiers.
constexpr DialogItem kProfileScaleItems[] = {
    {S, 781, "Minimum:", 4, 6, 40, 10},
    {E, entry_id::group1_min, "", 46, 4, 40, 12, kBorder},
    {S, 782, "Maximum:", 4, 22, 40, 10},
    {E, entry_id::group1_max, "", 46, 20, 40, 12, kBorder},
    {B, kIdOk, "OK", 4, 38, 40, 14, kDefault},
    {B, kIdCancel, "Cancel", 46, 38, 40, 14},
};

// The two-group variant reuses group1_min and group1_max for its first pair and adds group2_min
// and group2_max. Code that reads the first group therefore works with either template.
constexpr DialogItem kProfileScale31Items[] = {
    {S, 785, "Conductivity", 4, 2, 104, 10},
    {S, 781, "Minimum:", 4, 14, 44, 10},
    {E, entry_id::group1_min, "", 50, 12, 58, 12, kBorder},
    {S, 782, "Maximum:", 4, 28, 44, 10},
    {E, entry_id::group1_max, "", 50, 26, 58, 12, kBorder},
    {S, 786, "Inphase", 4, 42, 104, 10},
    {S, 787, "Minimum:", 4, 54, 44, 10},
    {E, entry_id::group2_min, "", 50, 52, 58, 12, kBorder},
    {S, 788, "Maximum:", 4, 68, 44, 10},
    {E, entry_id::group2_max, "", 50, 66, 58, 12, kBorder},
    {B, kIdOk, "OK", 12, 82, 42, 14, kDefault},
    {B, kIdCancel, "Cancel", 58, 82, 42, 14},
};

// speed_max is the only field the operator types. The two centred lines are plain text.
constexpr DialogItem kSpeedScaleItems[] = {
    {S, 902, "Max Speed:", 4, 6, 46, 10},
    {E, entry_id::speed_max, "", 52, 4, 44, 12, kBorder},
    {S, 900, "Speed units as selected", 0, 20, 100, 10, kCentred},
    {S, 901, "in Logger Setup dialog", 0, 30, 100, 10, kCentred},
    {B, kIdOk, "OK", 8, 44, 40, 14, kDefault},
    {B, kIdCancel, "Cancel", 52, 44, 40, 14},
};

// Start and last station are declared like the captions, not like the new_station edit, so they
// are shown but not typed. They still carry entry_id identifiers, so their values can be written
// by identifier.
constexpr DialogItem kNewStationItems[] = {
    {S, 860, "Start Station:", 4, 4, 52, 10},
    {S, entry_id::start_station, "", 58, 4, 48, 10},
    {S, 861, "Last  Station:", 4, 18, 52, 10},
    {S, entry_id::last_station, "", 58, 18, 48, 10},
    {S, 862, "New  Station:", 4, 32, 52, 10},
    {E, entry_id::new_station, "", 58, 30, 48, 12, kBorder},
    {B, kIdOk, "OK", 10, 48, 42, 14, kDefault},
    {B, kIdCancel, "Cancel", 58, 48, 42, 14},
};

// Portrait layout: eight captions, each followed by its field, top to bottom. kNewLineHorItems
// holds the same entry_id identifiers in landscape order, so code that addresses the fields by
// identifier works with either template.
constexpr DialogItem kNewLineItems[] = {
    {S, 650, "Current Line:", 4, 2, 52, 10},
    {S, entry_id::current_line, "", 58, 2, 52, 10},
    {S, 652, "Last Station:", 4, 13, 52, 10},
    {S, entry_id::line_last_station, "", 58, 13, 52, 10},
    {S, 654, "New Line", 4, 26, 52, 10},
    {E, entry_id::new_line, "", 58, 24, 52, 12, kBorder},
    {S, 655, "Line Increment", 4, 40, 52, 10},
    {E, entry_id::line_increment, "", 58, 38, 52, 12, kBorder},
    {S, 656, "Sequence", 4, 54, 52, 10},
    {C, entry_id::sequence, "", 58, 52, 52, 40},
    {S, 657, "Direction", 4, 68, 52, 10},
    {C, entry_id::direction, "", 58, 66, 52, 60},
    {S, 658, "Start Station", 4, 82, 52, 10},
    {E, entry_id::line_start_station, "", 58, 80, 52, 12, kBorder},
    {S, 659, "Stn Increment", 4, 96, 52, 10},
    {E, entry_id::station_increment, "", 58, 94, 52, 12, kBorder},
    {B, kIdOk, "OK", 12, 110, 42, 14, kDefault},
    {B, kIdCancel, "Cancel", 60, 110, 42, 14},
};

// Landscape: the same fields in two columns, row by row so that Tab keeps their order.
constexpr DialogItem kNewLineHorItems[] = {
    {S, 650, "Current Line:", 2, 2, 44, 10},
    {S, entry_id::current_line, "", 48, 2, 38, 10},
    {S, 652, "Last Station:", 88, 2, 44, 10},
    {S, entry_id::line_last_station, "", 133, 2, 41, 10},
    {S, 654, "New Line", 2, 16, 44, 10},
    {E, entry_id::new_line, "", 48, 14, 38, 12, kBorder},
    {S, 655, "Line Incr.", 88, 16, 44, 10},
    {E, entry_id::line_increment, "", 133, 14, 41, 12, kBorder},
    {S, 656, "Sequence", 2, 30, 44, 10},
    {C, entry_id::sequence, "", 48, 28, 38, 40},
    {S, 657, "Direction", 88, 30, 44, 10},
    {C, entry_id::direction, "", 133, 28, 41, 60},
    {S, 658, "Start Stn.", 2, 44, 44, 10},
    {E, entry_id::line_start_station, "", 48, 42, 38, 12, kBorder},
    {S, 659, "Stn Incr.", 88, 44, 44, 10},
    {E, entry_id::station_increment, "", 133, 42, 41, 12, kBorder},
    {B, kIdOk, "OK", 40, 58, 42, 14, kDefault},
    {B, kIdCancel, "Cancel", 94, 58, 42, 14},
};
// clang-format on

}  // namespace

// Each template gives the dialog's name, its caption, and its width and height in dialog units.
// The sizes cover the items' extents; for example, Comment's Cancel button ends at 47 + 38 = 85 of
// its 90 units.
const platform::DialogTemplate kGetComment{"GETCOMMENT", "Enter Comment", 90, 50, kCommentItems};
const platform::DialogTemplate kGetNewMapScale{"GETNEWMAPSCALE", "Enter Map Scale", 120, 56, kMapScaleItems};
const platform::DialogTemplate kGetNewProfileScale{"GETNEWPROFILESCALE", "Enter Scale", 90, 56, kProfileScaleItems};
const platform::DialogTemplate kGetNewProfileScale31{"GETNEWPROFILESCALE31", "Enter Profile/Bar Scale", 112, 100,
                                                     kProfileScale31Items};
const platform::DialogTemplate kGetNewSpeedScale{"GETNEWSPEEDSCALE", "Speed Bar Scale", 100, 62, kSpeedScaleItems};
const platform::DialogTemplate kGetNewStation{"GETNEWSTATION", "New Station", 110, 66, kNewStationItems};
const platform::DialogTemplate kGetNewLine{"GETNEWLINE", "New Line", 114, 128, kNewLineItems};
// The landscape New Line dialog is wider and shorter than the portrait one (176 by 76 against 114
// by 128) and holds the same fields.
const platform::DialogTemplate kGetNewLineHor{"GETNEWLINEHOR", "New Line", 176, 76, kNewLineHorItems};

std::span<const platform::DialogTemplate* const> entry_dialog_templates() {
    // A function-local static array gives the span storage that outlives every call. The order is
    // the order in which the templates are declared above.
    static const platform::DialogTemplate* const kAll[] = {
        &kGetComment,       &kGetNewMapScale, &kGetNewProfileScale, &kGetNewProfileScale31,
        &kGetNewSpeedScale, &kGetNewStation,  &kGetNewLine,         &kGetNewLineHor,
    };
    return kAll;
}

}  // namespace zel
