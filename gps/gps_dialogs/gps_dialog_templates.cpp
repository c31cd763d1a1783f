/*
 * Lays out the GPS setup dialogs as constant item tables and binds each table to a named template
 * with its caption and size in dialog units. Each item gives its kind, control id, text, x, y,
 * width, height and an optional style. The dialog code finds fields by the ids in
 * gps_dialog_templates.h. Labels whose text the code rewrites carry ids of their own, while
 * unchanging labels use kFixed or a plain number. The port setup has one table per screen
 * orientation, and gps_dialogs.cpp picks between them.
 */
#include "gps/gps_dialogs/gps_dialog_templates.h"

#include "platform/ui/dialogs/dialog_item_shorthand.h"

namespace zel {

namespace {

using platform::DialogItem;
using platform::kIdCancel;
using platform::kIdOk;
using namespace platform::dialog_shorthand;

// Labels the dialogs never change have no id of their own.
constexpr int kFixed = 0;

// clang-format off
// Portrait: the short labels let the port's fields stand two to a row, the warning mask's under
// them. The sentence type's list holds the longest names, so it shares its row only with the
// narrow data bits; the warning mask's wide lists share theirs with the short ones. The items
// keep the order of the labels' pairs, which is the order Tab follows.
constexpr DialogItem kPortSetupVItems[] = {
    {S, kFixed, "GPS ", 2, 4, 19, 10},
    {C, gps_port_id::enabled, "", 22, 3, 42, 30},
    {S, kFixed, "NMEA", 2, 15, 19, 10},
    {C, gps_port_id::sentence_type, "", 22, 14, 53, 90},
    {S, kFixed, "Port", 67, 4, 24, 10},
    {C, gps_port_id::port, "", 92, 3, 41, 90},
    {S, kFixed, "B.Rate", 67, 26, 24, 10},
    {C, gps_port_id::baud, "", 92, 25, 41, 60},
    {S, kFixed, "Parity", 2, 26, 19, 10},
    {C, gps_port_id::parity, "", 22, 25, 42, 40},
    {S, kFixed, "Data", 77, 15, 15, 10},
    {C, gps_port_id::data_bits, "", 92, 14, 41, 30},
    {S, kFixed, "Stop", 2, 37, 19, 10},
    {C, gps_port_id::stop_bits, "", 22, 36, 42, 30},
    {S, gps_port_id::rts_units_label, "RTS Un", 67, 37, 24, 10},
    {C, gps_port_id::rts_units, "", 92, 36, 41, 40},
    {S, gps_port_id::max_display_label, "Max GPS Display", 2, 48, 88, 10},
    {C, gps_port_id::max_display, "", 92, 47, 41, 30},
    {S, 707, "Warning Mask", 2, 60, 131, 10, kCentred},
    {S, warning_id::warning_label, "Warning", 2, 72, 27, 10},
    {C, warning_id::warning, "", 30, 71, 42, 30},
    {S, warning_id::quality_label, "Quality", 2, 83, 27, 10},
    {C, warning_id::quality, "", 30, 82, 51, 90},
    {S, warning_id::quality_match_label, "Q.Match", 2, 94, 27, 10},
    {C, warning_id::quality_match, "", 30, 93, 46, 30},
    {S, warning_id::dop_label, "PDOP", 78, 94, 32, 10},
    {E, warning_id::dop, "", 111, 93, 22, 10, kBorder},
    {S, warning_id::satellites_label, "Satellites", 74, 72, 31, 10},
    {C, warning_id::satellites, "", 106, 71, 27, 90},
    {S, 928, "If any of above not", 2, 106, 131, 8, kCentred},
    {S, 929, "met then the GPS", 2, 114, 131, 8, kCentred},
    {S, 930, "indicator will blink", 2, 122, 131, 8, kCentred},
    {S, 931, "in red", 2, 130, 131, 8, kCentred},
    {B, kIdOk, "OK", 22, 141, 42, 14, kDefault},
    {B, kIdCancel, "Cancel", 72, 141, 42, 14},
};

// Landscape: the port on the left, the warning mask on the right, one row lower, beside the
// port's narrower lists: the sentence type's list reaches under the mask's title.
constexpr DialogItem kPortSetupItems[] = {
    {S, kFixed, "GPS Input", 2, 4, 35, 10},
    {C, gps_port_id::enabled, "", 38, 3, 42, 30},
    {S, kFixed, "NMEA Data", 2, 15, 35, 10},
    {C, gps_port_id::sentence_type, "", 38, 14, 53, 90},
    {S, kFixed, "Serial Port", 2, 26, 35, 10},
    {C, gps_port_id::port, "", 38, 25, 42, 80},
    {S, kFixed, "Baud Rate", 2, 37, 35, 10},
    {C, gps_port_id::baud, "", 38, 36, 42, 60},
    {S, kFixed, "Parity", 2, 48, 35, 10},
    {C, gps_port_id::parity, "", 38, 47, 42, 40},
    {S, kFixed, "Data Bits", 2, 59, 35, 10},
    {C, gps_port_id::data_bits, "", 38, 58, 42, 30},
    {S, kFixed, "Stop Bits", 2, 70, 35, 10},
    {C, gps_port_id::stop_bits, "", 38, 69, 42, 30},
    {S, gps_port_id::rts_units_label, "RTS units", 2, 81, 35, 10},
    {C, gps_port_id::rts_units, "", 38, 80, 42, 40},
    {S, gps_port_id::max_display_label, "Max GPS Display", 2, 92, 55, 10},
    {C, gps_port_id::max_display, "", 58, 91, 30, 30},
    {S, 707, "Warning Mask", 93, 15, 85, 10, kCentred},
    {S, warning_id::warning_label, "Warning", 82, 26, 44, 10},
    {C, warning_id::warning, "", 127, 25, 51, 30},
    {S, warning_id::quality_label, "Quality", 82, 37, 44, 10},
    {C, warning_id::quality, "", 127, 36, 51, 80},
    {S, warning_id::quality_match_label, "Quality Match", 82, 48, 44, 10},
    {C, warning_id::quality_match, "", 127, 47, 51, 30},
    {S, warning_id::dop_label, "PDOP", 82, 59, 44, 10},
    {E, warning_id::dop, "", 127, 58, 51, 10, kBorder},
    {S, warning_id::satellites_label, "Satellites", 82, 70, 44, 10},
    {C, warning_id::satellites, "", 127, 69, 51, 80},
    {S, 928, "If any of above not met", 90, 81, 88, 8, kCentred},
    {S, 929, "then GPS indicator", 90, 89, 88, 8, kCentred},
    {S, 930, "will blink in red", 90, 97, 88, 8, kCentred},
    {B, kIdOk, "OK", 44, 106, 42, 14, kDefault},
    {B, kIdCancel, "Cancel", 94, 106, 42, 14},
};

// The mask's fields use the same warning_id values as the port setup's mask, so
// fill_warning_fields, store_warning_fields and show_warning_labels work unchanged in either
// dialog. Rows here are 12 units apart, and labels and lists have a common width, since this
// dialog has the mask alone.
constexpr DialogItem kWarningMaskItems[] = {
    {S, warning_id::warning_label, "Warning", 4, 5, 50, 10},
    {C, warning_id::warning, "", 56, 4, 60, 30},
    {S, warning_id::quality_label, "Quality", 4, 17, 50, 10},
    {C, warning_id::quality, "", 56, 16, 60, 80},
    {S, warning_id::quality_match_label, "Quality Match", 4, 29, 50, 10},
    {C, warning_id::quality_match, "", 56, 28, 60, 30},
    {S, warning_id::dop_label, "PDOP", 4, 41, 50, 10},
    {E, warning_id::dop, "", 56, 40, 60, 11, kBorder},
    {S, warning_id::satellites_label, "Satellites", 4, 53, 50, 10},
    {C, warning_id::satellites, "", 56, 52, 60, 80},
    {S, 928, "If any of above not met", 4, 66, 112, 8, kCentred},
    {S, 929, "then GPS indicator", 4, 74, 112, 8, kCentred},
    {S, 930, "will blink in red", 4, 82, 112, 8, kCentred},
    {B, kIdOk, "OK", 14, 94, 42, 14, kDefault},
    {B, kIdCancel, "Cancel", 64, 94, 42, 14},
};

// One list, which coordinates_display.cpp fills with either the geographic or the grid entries.
// The three centred notes below it never change.
constexpr DialogItem kCoordinatesDisplayItems[] = {
    {S, 960, "Coordinates", 4, 5, 44, 10},
    {C, coordinates_id::coordinates, "", 50, 4, 66, 50},
    {S, 962, "This setting affects only type", 4, 18, 112, 8, kCentred},
    {S, 963, "of coordinates displayed", 4, 26, 112, 8, kCentred},
    {S, 964, "during data collection", 4, 34, 112, 8, kCentred},
    {B, kIdOk, "OK", 14, 46, 42, 14, kDefault},
    {B, kIdCancel, "Cancel", 64, 46, 42, 14},
};

// The longitude and latitude labels carry ids, unlike the other labels, so the dialog code can
// reach them. The three centred notes are fixed text.
constexpr DialogItem kAsciiFileSetupItems[] = {
    {S, 880, "Coordinates", 4, 5, 46, 10},
    {C, ascii_id::coordinates_type, "", 52, 4, 68, 50},
    {S, ascii_id::longitude_label, "Longitude", 4, 17, 46, 10},
    {C, ascii_id::longitude_column, "", 52, 16, 68, 80},
    {S, ascii_id::latitude_label, "Latitude", 4, 29, 46, 10},
    {C, ascii_id::latitude_column, "", 52, 28, 68, 80},
    {S, 883, "Delimiter", 4, 41, 46, 10},
    {C, ascii_id::delimiter, "", 52, 40, 68, 50},
    {S, 885, "Assumed that file contains", 4, 54, 116, 8, kCentred},
    {S, 886, "Lon/Lat (ddd.dddddd) or UTM", 4, 62, 116, 8, kCentred},
    {S, 887, "coordinates in WGS1984 datum", 4, 70, 116, 8, kCentred},
    {B, kIdOk, "OK", 16, 82, 42, 14, kDefault},
    {B, kIdCancel, "Cancel", 66, 82, 42, 14},
};
// clang-format on

}  // namespace

// A landscape template of 180 by 122 units: the OK and Cancel row starts at y 106 and is 14 high,
// ending at 120 within the height. The mask's column ends at x 178 (127 + 51).
const platform::DialogTemplate kGetGpsPortSetup{"GetGPSPortSetup", "GPS Port Setup", 180, 122, kPortSetupItems};
// A portrait template of 135 by 159 units: the buttons end at y 155 (141 + 14), and the widest
// items end at x 133 (2 + 131).
const platform::DialogTemplate kGetGpsPortSetupV{"GetGPSPortSetupV", "GPS Port Setup", 135, 159, kPortSetupVItems};
// The buttons end at y 108 (94 + 14) within the height of 112, and the fields end at x 116 (56 +
// 60) within the width of 120.
const platform::DialogTemplate kGetGpsWarningMask{"GetGpsWarningMask", "GPS Warning Mask", 120, 112, kWarningMaskItems};
// The buttons end at y 60 (46 + 14) within the height of 64.
const platform::DialogTemplate kGetCoordinatesDisplay{"GetCoordinatesDisplay", "Display Coordinates", 120, 64,
                                                      kCoordinatesDisplayItems};
// The buttons end at y 96 (82 + 14) within the height of 100, and the notes end at x 120 (4 + 116)
// within the width of 124.
const platform::DialogTemplate kGetAsciiFileSetup{"GetAsciiFileSetup", "ASCII File Parameters", 124, 100,
                                                  kAsciiFileSetupItems};

}  // namespace zel
