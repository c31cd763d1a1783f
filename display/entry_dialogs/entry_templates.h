#pragma once

// The entry dialogs' templates in dialog units. Each has an OK and a Cancel button under its
// fields, which makes it taller than the handheld's, where both sat in the caption bar. The edit
// the operator fills comes first among the controls that take the focus.

#include <span>

#include "platform/ui/dialogs/dialog.h"

namespace zel {

namespace entry_id {
inline constexpr int comment = 854;
inline constexpr int map_scale = 849;
inline constexpr int grid_interval = 850;
inline constexpr int map_scale_unit = 851;
inline constexpr int grid_interval_unit = 852;
inline constexpr int group1_min = 783;
inline constexpr int group1_max = 784;
inline constexpr int group2_min = 789;
inline constexpr int group2_max = 790;
inline constexpr int speed_max = 903;
inline constexpr int start_station = 863;
inline constexpr int last_station = 864;
inline constexpr int new_station = 865;
inline constexpr int current_line = 651;
inline constexpr int line_last_station = 653;
inline constexpr int new_line = 674;
inline constexpr int line_increment = 675;
inline constexpr int sequence = 676;
inline constexpr int direction = 677;
inline constexpr int line_start_station = 678;
inline constexpr int station_increment = 679;
}  // namespace entry_id

extern const platform::DialogTemplate kGetComment;
extern const platform::DialogTemplate kGetNewMapScale;
extern const platform::DialogTemplate kGetNewProfileScale;
extern const platform::DialogTemplate kGetNewProfileScale31;
extern const platform::DialogTemplate kGetNewSpeedScale;
extern const platform::DialogTemplate kGetNewStation;
extern const platform::DialogTemplate kGetNewLine;
extern const platform::DialogTemplate kGetNewLineHor;

std::span<const platform::DialogTemplate* const> entry_dialog_templates();

}  // namespace zel
