#include "instruments/setup_dialogs/setup_templates.h"

#include <array>

#include "app/catalogue/dialog_templates.h"

namespace zel {

namespace {

using platform::ControlKind;
using platform::ControlStyle;
using platform::DialogItem;
using platform::kIdCancel;
using platform::kIdOk;

constexpr ControlKind S = ControlKind::Static;
constexpr ControlKind E = ControlKind::Edit;
constexpr ControlKind C = ControlKind::ComboBox;
constexpr ControlKind B = ControlKind::PushButton;
constexpr ControlStyle kBorder = ControlStyle::Border;
constexpr ControlStyle kDefault = ControlStyle::DefaultButton;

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

constexpr auto kLoggerItems = logger_items(5, 95);
constexpr auto kLoggerVItems = logger_items(4, 97);
// clang-format on

}  // namespace

const platform::DialogTemplate kGetSurveySetupBar{"GetSurveySetupBAR", "Survey Setup", 122, 110, kSurveyBarItems};
const platform::DialogTemplate kGetSystemSetup31{"GetSystemSetup31", "System Setup", 122, 82, kSystem31Items};
const platform::DialogTemplate kGetSystemSetup31V{"GetSystemSetup31V", "System Setup", 122, 82, kSystem31Items};
const platform::DialogTemplate kGetLoggerSetup{"GetLoggerSetup", "Logger Setup", 130, 129, kLoggerItems};
const platform::DialogTemplate kGetLoggerSetupV{"GetLoggerSetupV", "Logger Setup", 130, 131, kLoggerVItems};

const platform::DialogTemplate* find_setup_template(std::string_view name) {
    static const platform::DialogTemplate* const kAll[] = {
        &kGetSurveySetupBar, &kGetSystemSetup31, &kGetSystemSetup31V, &kGetLoggerSetup, &kGetLoggerSetupV,
    };
    for (const platform::DialogTemplate* t : kAll)
        if (template_names_match(t->name, name)) return t;
    return nullptr;
}

}  // namespace zel
