#pragma once

// The setup dialogs' templates in dialog units and their control ids. Each has an OK and a Cancel
// button under its fields, which makes it taller than the handheld's, where both sat in the
// caption bar. A template may lack any of the controls; the dialogs work on what is there.

#include <string_view>

#include "platform/ui/dialogs/dialog.h"

namespace zel {

namespace survey_id {
inline constexpr int mode_label = 600;
inline constexpr int rate_label = 601;
inline constexpr int increment_label = 609;
inline constexpr int mode = 620;
inline constexpr int rate = 621;  // readings per second, or samples per reading in Manual
inline constexpr int em_mode = 622;
inline constexpr int dipole = 623;
inline constexpr int line = 624;
inline constexpr int line_increment = 625;
inline constexpr int sequence = 626;
inline constexpr int direction = 627;
inline constexpr int start_station = 628;
inline constexpr int station_increment = 629;
}  // namespace survey_id

namespace system_id {
inline constexpr int name = 820;
inline constexpr int config_label = 821;
inline constexpr int size_label = 822;
inline constexpr int enabled = 830;
inline constexpr int config = 831;
inline constexpr int size = 832;  // sensor size, or the F3 decimation
inline constexpr int x_offset = 833;
inline constexpr int y_offset = 834;
inline constexpr int first_sensor_offset = 835;  // G823: sensors 1 to 6 in 835..840
inline constexpr int chd_factor = 990;
}  // namespace system_id

namespace logger_id {
inline constexpr int reset = 800;
inline constexpr int port_label = 801;
inline constexpr int g823_baud = 799;
inline constexpr int port = 810;
inline constexpr int units = 811;
inline constexpr int speed_units = 812;
inline constexpr int audio = 813;
inline constexpr int pause_key = 814;
inline constexpr int marker_port = 816;
inline constexpr int soft_marker = 817;
inline constexpr int soft_keyboard = 818;
inline constexpr int output = 950;
inline constexpr int tag_data = 951;
inline constexpr int output_port = 952;
inline constexpr int output_baud = 953;
inline constexpr int output_parity = 954;
inline constexpr int output_data_bits = 955;
inline constexpr int output_stop_bits = 956;
inline constexpr int coordinates = 958;
}  // namespace logger_id

extern const platform::DialogTemplate kGetSurveySetupBar;
extern const platform::DialogTemplate kGetSystemSetup31;
extern const platform::DialogTemplate kGetSystemSetup31V;
extern const platform::DialogTemplate kGetLoggerSetup;
extern const platform::DialogTemplate kGetLoggerSetupV;
extern const platform::DialogTemplate kGetLoggerSetup38Mk2ExtV;
extern const platform::DialogTemplate kGetLoggerSetup38Mk2Ext;

// The template of that name in any letter case; null for a template this system does not have.
const platform::DialogTemplate* find_setup_template(std::string_view name);

}  // namespace zel
