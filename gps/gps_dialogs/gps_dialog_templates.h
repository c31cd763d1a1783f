#pragma once

// The GPS dialogs' templates in dialog units and their control ids. As with the other setup
// dialogs, OK and Cancel sit under the fields instead of in the caption bar.

#include "platform/ui/dialogs/dialog.h"

namespace zel {

namespace gps_port_id {
inline constexpr int enabled = 719;
inline constexpr int sentence_type = 720;
inline constexpr int port = 721;
inline constexpr int baud = 722;
inline constexpr int parity = 723;
inline constexpr int data_bits = 724;
inline constexpr int stop_bits = 725;
inline constexpr int max_display_label = 708;
inline constexpr int max_display = 730;
inline constexpr int rts_units_label = 709;
inline constexpr int rts_units = 731;
}  // namespace gps_port_id

// The warning mask's fields, the same in the GPS Port Setup and the GPS Warning Mask.
namespace warning_id {
inline constexpr int warning_label = 920;
inline constexpr int quality_label = 921;
inline constexpr int dop_label = 922;
inline constexpr int satellites_label = 923;
inline constexpr int quality_match_label = 932;
inline constexpr int warning = 924;
inline constexpr int quality = 925;
inline constexpr int dop = 926;
inline constexpr int satellites = 927;
inline constexpr int quality_match = 933;
}  // namespace warning_id

namespace coordinates_id {
inline constexpr int coordinates = 961;
}

namespace ascii_id {
inline constexpr int longitude_label = 881;
inline constexpr int latitude_label = 882;
inline constexpr int coordinates_type = 888;
inline constexpr int longitude_column = 889;
inline constexpr int latitude_column = 890;
inline constexpr int delimiter = 891;
}  // namespace ascii_id

extern const platform::DialogTemplate kGetGpsPortSetup;
extern const platform::DialogTemplate kGetGpsPortSetupV;
extern const platform::DialogTemplate kGetGpsWarningMask;
extern const platform::DialogTemplate kGetCoordinatesDisplay;
extern const platform::DialogTemplate kGetAsciiFileSetup;

}  // namespace zel
