#pragma once

#include <array>
#include <string_view>

#include "instruments/g823/g823_framer.h"

namespace zel {

// What one G823 sentence says of each sensor.
struct G823Readings {
    int sensors = 0;  // 1 to 6; 0 for a sensor count the instrument cannot have
    std::array<float, kG823MaxSensors> values{};
    std::array<int, kG823MaxSensors> signals{};
    std::array<bool, kG823MaxSensors> invalid{};  // the sensor flagged its reading invalid
};

// The value shown and drawn for a sensor that flags its reading invalid: far below any profile.
inline constexpr float kG823InvalidValue = -99999.99f;

// The sensor count the decoder and the layout work with: the setting when it is 1 to 6, else 0.
int g823_sensor_count(int sensor_setting);

// "T048123.456,0812,148200.001,0799," (the marker letter, then per sensor: validity flag,
// nine characters of value, a separator, four of signal number, a separator). Sensor k's block
// starts at 16k + 1. A flag "1" gives kG823InvalidValue; otherwise the value is read as the C
// library reads a decimal number and narrowed to single precision. Characters missing at the end
// of a short text read as nothing, which is 0.
G823Readings decode_g823_sentence(std::string_view sentence, int sensor_setting);

}  // namespace zel
