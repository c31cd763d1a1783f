/*
 * Defines the setup dialogs' layouts and finds one by name. A few templates are written out item
 * by item and published as named globals: the survey bar, the EM31 system setup and the logger
 * setups. The rest are assembled at compile time from label-and-control Row lists, which join
 * concatenates and lay hands to template_rows::laid_out together with any extra buttons, giving
 * the items and a size. find_setup_template searches the named globals first, then a table of the
 * assembled templates built on its first call, comparing names with template_names_match.
 */
#include "instruments/setup_dialogs/setup_templates.h"

#include <array>

#include "core/catalogue/dialog_templates.h"
#include "instruments/setup_dialogs/template_rows.h"
#include "platform/ui/dialogs/dialog_item_shorthand.h"

namespace zel {

namespace {

using platform::DialogItem;
using platform::kIdCancel;
using platform::kIdOk;
using namespace platform::dialog_shorthand;

// clang-format off
// The survey geometry only: the GRAD601 and the Ferex read on their own clock.
constexpr DialogItem kSurveyBarItems[] = {
    {S, 604, "Survey Line", 4, 6, 56, 10},
    {E, survey_id::line, "", 62, 4, 56, 12, kBorder},
    {S, 605, "Line Increment", 4, 20, 56, 10},
    {E, survey_id::line_increment, "", 62, 18, 56, 12, kBorder},
    {S, 606, "Sequence", 4, 34, 56, 10},
    {C, survey_id::sequence, "", 62, 32, 56, 40},
    {S, 607, "Direction", 4, 48, 56, 10},
    {C, survey_id::direction, "", 62, 46, 56, 60},
    {S, 608, "Start Station", 4, 62, 56, 10},
    {E, survey_id::start_station, "", 62, 60, 56, 12, kBorder},
    {S, survey_id::increment_label, "Stn Increment", 4, 76, 56, 10},
    {E, survey_id::station_increment, "", 62, 74, 56, 12, kBorder},
    {B, kIdOk, "OK", 14, 92, 42, 14, kDefault},
    {B, kIdCancel, "Cancel", 64, 92, 42, 14},
};

// The EM31's template, whose name and configuration labels other builds rewrite.
constexpr DialogItem kSystem31Items[] = {
    {S, system_id::name, "EM31", 4, 6, 56, 10},
    {C, system_id::enabled, "", 62, 4, 56, 40},
    {S, system_id::config_label, "EM31 Type", 4, 20, 56, 10},
    {C, system_id::config, "", 62, 18, 56, 50},
    {S, 823, "GPS X Offset", 4, 34, 56, 10},
    {E, system_id::x_offset, "", 62, 32, 56, 12, kBorder},
    {S, 824, "GPS Y Offset", 4, 48, 56, 10},
    {E, system_id::y_offset, "", 62, 46, 56, 12, kBorder},
    {B, kIdOk, "OK", 14, 64, 42, 14, kDefault},
    {B, kIdCancel, "Cancel", 64, 64, 42, 14},
};

// Rows 11 units apart from `top`; the port label's text is the build's own.
constexpr std::array<DialogItem, 19> logger_items(int top, int reset_y) {
    // Each row's label sits at top + 11k and its list one unit above it. For kLoggerItems (top 5)
    // the soft-marker label lands at 82, and a reset button at 95 puts OK and Cancel at 111. Eight
    // rows of two items plus three buttons fill the 19 slots.
    return {{
        {S, logger_id::port_label, "Port", 6, top, 50, 10},
        {C, logger_id::port, "", 58, top - 1, 66, 80},
        {S, 802, "Units", 6, top + 11, 50, 10},
        {C, logger_id::units, "", 58, top + 10, 66, 40},
        {S, 803, "Speed Units", 6, top + 22, 50, 10},
        {C, logger_id::speed_units, "", 58, top + 21, 66, 50},
        {S, 804, "Audio", 6, top + 33, 50, 10},
        {C, logger_id::audio, "", 58, top + 32, 66, 30},
        {S, 805, "Pause Key", 6, top + 44, 50, 10},
        {C, logger_id::pause_key, "", 58, top + 43, 66, 50},
        {S, 809, "Soft Keyboard", 6, top + 55, 50, 10},
        {C, logger_id::soft_keyboard, "", 58, top + 54, 66, 30},
        {S, 957, "Coordinates", 6, top + 66, 50, 10},
        {C, logger_id::coordinates, "", 58, top + 65, 66, 50},
        {S, 808, "Soft Marker", 6, top + 77, 50, 10},
        {C, logger_id::soft_marker, "", 58, top + 76, 66, 40},
        {B, logger_id::reset, "Reset to Default Settings", 6, reset_y, 118, 12},
        {B, kIdOk, "OK", 20, reset_y + 16, 42, 14, kDefault},
        {B, kIdCancel, "Cancel", 68, reset_y + 16, 42, 14},
    }};
}

// The two differ only in where the rows and buttons start. With OK at 111 and 113, the template
// heights of 129 and 131 below leave the same 18 units from the buttons' top to the template's
// bottom.
constexpr auto kLoggerItems = logger_items(5, 95);
constexpr auto kLoggerVItems = logger_items(4, 97);

// The EM38-MK2 adds its marker port and the data output port, which make its logger setup too
// long for rows 11 units apart: rows 10 apart, the output port's lists side by side, and the
// reset button beside OK and Cancel.
constexpr DialogItem kLogger38Mk2VItems[] = {
    {S, logger_id::port_label, "Port", 4, 4, 52, 10},
    {C, logger_id::port, "", 58, 3, 70, 80},
    {S, 807, "Ext Marker Port", 4, 14, 52, 10},
    {C, logger_id::marker_port, "", 58, 13, 70, 80},
    {S, 802, "Units", 4, 24, 52, 10},
    {C, logger_id::units, "", 58, 23, 70, 40},
    {S, 803, "Speed Units", 4, 34, 52, 10},
    {C, logger_id::speed_units, "", 58, 33, 70, 50},
    {S, 804, "Audio", 4, 44, 52, 10},
    {C, logger_id::audio, "", 58, 43, 70, 30},
    {S, 805, "Pause Key", 4, 54, 52, 10},
    {C, logger_id::pause_key, "", 58, 53, 70, 50},
    {S, 809, "Soft Keyboard", 4, 64, 52, 10},
    {C, logger_id::soft_keyboard, "", 58, 63, 70, 30},
    {S, 957, "Coordinates", 4, 74, 52, 10},
    {C, logger_id::coordinates, "", 58, 73, 70, 50},
    {S, 808, "Soft Marker", 4, 84, 52, 10},
    {C, logger_id::soft_marker, "", 58, 83, 70, 40},
    {S, 949, "Data Output Port Setup", 4, 95, 124, 10},
    {S, 940, "Output", 4, 106, 28, 10},
    {C, logger_id::output, "", 32, 105, 32, 30},
    {S, 941, "Tag Data", 68, 106, 28, 10},
    {C, logger_id::tag_data, "", 96, 105, 32, 30},
    {S, 942, "Out Port", 4, 116, 28, 10},
    {C, logger_id::output_port, "", 32, 115, 32, 80},
    {S, 943, "Baud Rte", 68, 116, 28, 10},
    {C, logger_id::output_baud, "", 96, 115, 32, 60},
    {S, 944, "Parity", 4, 126, 28, 10},
    {C, logger_id::output_parity, "", 32, 125, 32, 40},
    {S, 945, "Data Bits", 68, 126, 28, 10},
    {C, logger_id::output_data_bits, "", 96, 125, 32, 30},
    {S, 946, "Stop Bits", 4, 136, 28, 10},
    {C, logger_id::output_stop_bits, "", 32, 135, 32, 30},
    {B, logger_id::reset, "Reset to Default", 4, 147, 60, 13},
    {B, kIdOk, "OK", 66, 147, 30, 13, kDefault},
    {B, kIdCancel, "Cancel", 98, 147, 30, 13},
};

// Landscape: the logger's rows in two columns and the output port's in three.
constexpr DialogItem kLogger38Mk2Items[] = {
    {S, logger_id::port_label, "Port", 4, 4, 40, 10},
    {C, logger_id::port, "", 44, 3, 42, 80},
    {S, 807, "Mkr Port", 4, 14, 40, 10},
    {C, logger_id::marker_port, "", 44, 13, 42, 80},
    {S, 802, "Units", 4, 24, 40, 10},
    {C, logger_id::units, "", 44, 23, 42, 40},
    {S, 803, "Speed Units", 4, 34, 40, 10},
    {C, logger_id::speed_units, "", 44, 33, 42, 50},
    {S, 804, "Audio", 4, 44, 40, 10},
    {C, logger_id::audio, "", 44, 43, 42, 30},
    {S, 805, "Pause Key", 90, 4, 40, 10},
    {C, logger_id::pause_key, "", 130, 3, 42, 50},
    {S, 809, "Soft Keyboard", 90, 14, 40, 10},
    {C, logger_id::soft_keyboard, "", 130, 13, 42, 30},
    {S, 957, "Coordinates", 90, 24, 40, 10},
    {C, logger_id::coordinates, "", 130, 23, 42, 50},
    {S, 808, "Soft Marker", 90, 34, 40, 10},
    {C, logger_id::soft_marker, "", 130, 33, 42, 40},
    {S, 949, "Data Output Port Setup", 4, 55, 168, 10},
    {S, 940, "Output", 4, 66, 26, 10},
    {C, logger_id::output, "", 30, 65, 30, 30},
    {S, 941, "Tag Data", 62, 66, 26, 10},
    {C, logger_id::tag_data, "", 88, 65, 30, 30},
    {S, 942, "Out Port", 120, 66, 24, 10},
    {C, logger_id::output_port, "", 144, 65, 28, 80},
    {S, 943, "Baud Rte", 4, 76, 26, 10},
    {C, logger_id::output_baud, "", 30, 75, 30, 60},
    {S, 944, "Parity", 62, 76, 26, 10},
    {C, logger_id::output_parity, "", 88, 75, 30, 40},
    {S, 945, "Data Bits", 120, 76, 24, 10},
    {C, logger_id::output_data_bits, "", 144, 75, 28, 30},
    {S, 946, "Stop Bits", 4, 86, 26, 10},
    {C, logger_id::output_stop_bits, "", 30, 85, 30, 30},
    {B, logger_id::reset, "Reset to Default", 20, 99, 60, 13},
    {B, kIdOk, "OK", 84, 99, 34, 13, kDefault},
    {B, kIdCancel, "Cancel", 122, 99, 34, 13},
};
// clang-format on

// The other builds' templates, laid out from their rows ---------------------------------------

using template_rows::Button;
using template_rows::kCompact;
using template_rows::kLandscape;
using template_rows::kPortrait;
using template_rows::laid_out;
using template_rows::Layout;
using template_rows::Row;

// Concatenates two row lists at compile time, a's rows first, so a build's own rows come before
// the shared ones; nesting two calls joins three lists.
template <std::size_t A, std::size_t B>
constexpr std::array<Row, A + B> join(const std::array<Row, A>& a, const std::array<Row, B>& b) {
    std::array<Row, A + B> rows{};
    for (std::size_t i = 0; i < A; ++i) rows[i] = a[i];
    for (std::size_t i = 0; i < B; ++i) rows[A + i] = b[i];
    return rows;
}

// The item count is 2 * N + E + 2: a label and a control for each of the N rows, one item per
// extra button, and OK and Cancel. kLogger823V, with 8 rows and a reset button, holds 19 items.
template <std::size_t N, std::size_t E = 0>
struct Laid {
    std::array<DialogItem, 2 * N + E + 2> items;
    int width;
    int height;
};

// With no extras passed, E takes its default of 0 and the empty array serves as the extras.
template <std::size_t N, std::size_t E = 0>
constexpr Laid<N, E> lay(const std::array<Row, N>& rows, Layout l, const std::array<Button, E>& extras = {}) {
    // The width depends on the layout only; the height also depends on the row count and the extra
    // button count.
    return {laid_out(rows, l, extras), template_rows::width(l), template_rows::height(N, l, E)};
}

// Pairs a name and caption with a laid-out template's items and size.
template <std::size_t N, std::size_t E>
constexpr platform::DialogTemplate dialog(std::string_view name, std::string_view caption, const Laid<N, E>& laid) {
    return {name, caption, laid.width, laid.height, laid.items};
}

// clang-format off
constexpr std::array<Row, 6> kGeometry{{
    {604, "Survey Line", E, survey_id::line},
    {605, "Line Increment", E, survey_id::line_increment},
    {606, "Sequence", C, survey_id::sequence, 40},
    {607, "Direction", C, survey_id::direction, 60},
    {608, "Start Station", E, survey_id::start_station},
    {survey_id::increment_label, "Stn Increment", E, survey_id::station_increment},
}};
// These are the same rows, ids and order as kGeometry, with shorter labels for the landscape
// templates.
constexpr std::array<Row, 6> kGeometryH{{
    {604, "Survey Line", E, survey_id::line},
    {605, "Line Incr.", E, survey_id::line_increment},
    {606, "Sequence", C, survey_id::sequence, 40},
    {607, "Direction", C, survey_id::direction, 60},
    {608, "Start Stn.", E, survey_id::start_station},
    {survey_id::increment_label, "Stn Incr.", E, survey_id::station_increment},
}};
// These rows are placed before the geometry by some builds only; the H forms carry the shorter
// landscape labels.
constexpr Row kModeRow{survey_id::mode_label, "Survey Mode", C, survey_id::mode, 50};
constexpr Row kModeRowH{survey_id::mode_label, "Mode", C, survey_id::mode, 50};
constexpr Row kRateRow{survey_id::rate_label, "Readings/s", E, survey_id::rate};
// The component and dipole lists edit em_mode and dipole; each build's survey template includes
// only the ones it uses.
constexpr Row kComponentRow{602, "Component", C, survey_id::em_mode, 50};
constexpr Row kDipoleRow{603, "Dipole Mode", C, survey_id::dipole, 50};
constexpr Row kDipoleRowH{603, "Dipole", C, survey_id::dipole, 50};

// Mode, rate and the six geometry rows make eight rows, so 18 items with OK and Cancel, laid out
// for a portrait screen.
constexpr auto kSurvey61V = lay(join(std::array{kModeRow, kRateRow}, kGeometry), kPortrait);
constexpr auto kSurvey61H = lay(join(std::array{kModeRowH, kRateRow}, kGeometryH), kLandscape);
// The EM31 adds its component and dipole rows after the rate: ten rows, 22 items.
constexpr auto kSurvey31V = lay(join(std::array{kModeRow, kRateRow, kComponentRow, kDipoleRow}, kGeometry), kPortrait);
constexpr auto kSurvey31H = lay(join(std::array{kModeRowH, kRateRow, kComponentRow, kDipoleRowH}, kGeometryH), kLandscape);
// The EM38B keeps the dipole row but not the component row.
constexpr auto kSurvey38BV = lay(join(std::array{kModeRow, kRateRow, kDipoleRow}, kGeometry), kPortrait);
constexpr auto kSurvey38BH = lay(join(std::array{kModeRowH, kRateRow, kDipoleRowH}, kGeometryH), kLandscape);
// One template for both orientations, so short enough for a landscape screen.
constexpr auto kSurvey38D = lay(join(std::array{kModeRow, kRateRow, kComponentRow}, kGeometry), kCompact);

// Label ids from system_id (name, config_label, size_label) let the dialog address those labels;
// the offset rows use plain numeric label ids.
constexpr Row kEnabledRow{system_id::name, "EM38", C, system_id::enabled, 40};
constexpr Row kConfigRow{system_id::config_label, "Type", C, system_id::config, 80};
constexpr Row kSizeRow{system_id::size_label, "Sensor Size", C, system_id::size, 60};
constexpr std::array<Row, 2> kOffsets{{
    {823, "GPS X Offset", E, system_id::x_offset},
    {824, "GPS Y Offset", E, system_id::y_offset},
}};
// Only the BLU system template has the ChD factor row.
constexpr Row kChdRow{989, "ChD Factor", E, system_id::chd_factor};
// The ids run consecutively from first_sensor_offset, so sensor k's field is first_sensor_offset +
// k - 1; the labels likewise run from 841 to 846.
constexpr std::array<Row, 6> kSensorOffsets{{
    {841, "Sensor 1", E, system_id::first_sensor_offset + 0},
    {842, "Sensor 2", E, system_id::first_sensor_offset + 1},
    {843, "Sensor 3", E, system_id::first_sensor_offset + 2},
    {844, "Sensor 4", E, system_id::first_sensor_offset + 3},
    {845, "Sensor 5", E, system_id::first_sensor_offset + 4},
    {846, "Sensor 6", E, system_id::first_sensor_offset + 5},
}};

// EM38: the enabled row and the two GPS offsets, in one portrait form and one landscape form.
constexpr auto kSystem38V = lay(join(std::array{kEnabledRow}, kOffsets), kPortrait);
constexpr auto kSystem38 = lay(join(std::array{kEnabledRow}, kOffsets), kLandscape);
constexpr auto kSystem61 = lay(join(std::array{kEnabledRow, kSizeRow}, kOffsets), kPortrait);
// The MK2 adds the config and sensor size rows to the EM38's.
constexpr auto kSystemMk2 = lay(join(std::array{kEnabledRow, kConfigRow, kSizeRow}, kOffsets), kPortrait);
// Joined in two steps: the build's rows with the offsets, then the ChD row, so the ChD factor
// comes last; six rows, 14 items.
constexpr auto kSystemBlu = lay(join(join(std::array{kEnabledRow, kConfigRow, kSizeRow}, kOffsets), std::array{kChdRow}), kPortrait);
// G823: enabled, config, the GPS offsets and six sensor offsets, ten rows in all; the portrait
// form uses the layout with long labels, and the landscape form the ordinary one.
constexpr auto kSystem823V =
    lay(join(join(std::array{kEnabledRow, kConfigRow}, kOffsets), kSensorOffsets), template_rows::kPortraitLongLabels);
constexpr auto kSystem823H = lay(join(join(std::array{kEnabledRow, kConfigRow}, kOffsets), kSensorOffsets), kLandscape);

// The G823 logger has a G823 baud rate list after the port, and has no soft marker, marker port or
// output port row.
constexpr std::array<Row, 8> kLogger823Rows{{
    {logger_id::port_label, "Port", C, logger_id::port, 80},
    {798, "G823 Baud Rate", C, logger_id::g823_baud, 80},
    {802, "Units", C, logger_id::units, 40},
    {803, "Speed Units", C, logger_id::speed_units, 50},
    {804, "Audio", C, logger_id::audio, 30},
    {805, "Pause Key", C, logger_id::pause_key, 50},
    {809, "Soft Keyboard", C, logger_id::soft_keyboard, 30},
    {957, "Coordinates", C, logger_id::coordinates, 50},
}};
// Passed to lay as an extra button, so it counts in the item total and the height.
constexpr std::array<Button, 1> kReset{{{logger_id::reset, "Reset to Default Settings"}}};
constexpr auto kLogger823V = lay(kLogger823Rows, kPortrait, kReset);
constexpr auto kLogger823H = lay(kLogger823Rows, kLandscape, kReset);
// clang-format on

}  // namespace

// Hand-laid templates with their sizes written out; their names are the ones find_setup_template
// tries first.
const platform::DialogTemplate kGetSurveySetupBar{"GetSurveySetupBAR", "Survey Setup", 122, 110, kSurveyBarItems};
const platform::DialogTemplate kGetSystemSetup31{"GetSystemSetup31", "System Setup", 122, 82, kSystem31Items};
// The portrait name shares the EM31 landscape items and size.
const platform::DialogTemplate kGetSystemSetup31V{"GetSystemSetup31V", "System Setup", 122, 82, kSystem31Items};
const platform::DialogTemplate kGetLoggerSetup{"GetLoggerSetup", "Logger Setup", 130, 129, kLoggerItems};
const platform::DialogTemplate kGetLoggerSetupV{"GetLoggerSetupV", "Logger Setup", 130, 131, kLoggerVItems};
// The EM38-MK2 pair: 132 by 163 for portrait, and wider and shorter at 176 by 115 for the
// landscape two-column layout.
const platform::DialogTemplate kGetLoggerSetup38Mk2ExtV{"GetLoggerSetup38MK2ExtV", "Logger Setup", 132, 163,
                                                       kLogger38Mk2VItems};
const platform::DialogTemplate kGetLoggerSetup38Mk2Ext{"GetLoggerSetup38MK2Ext", "Logger Setup", 176, 115,
                                                      kLogger38Mk2Items};

const platform::DialogTemplate* find_setup_template(std::string_view name) {
    // A function-local static, built on the first call and kept for the rest of the run; the
    // returned pointers stay valid because they point into it.
    static const platform::DialogTemplate kOthers[] = {
        dialog("GetSurveySetup61V", "Survey Setup", kSurvey61V),
        dialog("GetSurveySetup61H", "Survey Setup", kSurvey61H),
        dialog("GetSurveySetup31V", "Survey Setup", kSurvey31V),
        dialog("GetSurveySetup31H", "Survey Setup", kSurvey31H),
        dialog("GetSurveySetup38BV", "Survey Setup", kSurvey38BV),
        dialog("GetSurveySetup38BH", "Survey Setup", kSurvey38BH),
        dialog("GetSurveySetup38D", "Survey Setup", kSurvey38D),
        dialog("GetSystemSetup38V", "System Setup", kSystem38V),
        dialog("GetSystemSetup38", "System Setup", kSystem38),
        dialog("GetSystemSetup61", "System Setup", kSystem61),
        dialog("GetSystemSetup", "System Setup", kSystemMk2),
        dialog("GetSystemSetupBLU", "System Setup", kSystemBlu),
        dialog("GetSystemSetup823V", "System Setup", kSystem823V),
        dialog("GetSystemSetup823H", "System Setup", kSystem823H),
        dialog("GetLoggerSetup823V", "Logger Setup", kLogger823V),
        dialog("GetLoggerSetup823H", "Logger Setup", kLogger823H),
    };
    // Hand-laid templates are tried first; within each group the first name that matches wins.
    for (const platform::DialogTemplate* t : {&kGetSurveySetupBar, &kGetSystemSetup31, &kGetSystemSetup31V,
                                              &kGetLoggerSetup, &kGetLoggerSetupV, &kGetLoggerSetup38Mk2ExtV,
                                              &kGetLoggerSetup38Mk2Ext})
        if (template_names_match(t->name, name)) return t;
    for (const platform::DialogTemplate& t : kOthers)
        if (template_names_match(t.name, name)) return &t;
    // An unknown name gives null, which setup_dialog_template passes on.
    return nullptr;
}

}  // namespace zel
