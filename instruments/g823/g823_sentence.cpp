#include "instruments/g823/g823_sentence.h"

#include <cmath>
#include <limits>
#include <optional>

#include "core/fields/sentence_field.h"

namespace zel {

namespace {

// Offsets within a sensor's block.
constexpr std::size_t kFlag = 0;
constexpr std::size_t kValue = 1;
constexpr std::size_t kValueLength = 9;
constexpr std::size_t kSignal = 11;
constexpr std::size_t kSignalLength = 4;
constexpr char kInvalidFlag = '1';

std::string_view part(std::string_view text, std::size_t at, std::size_t length) {
    return at < text.size() ? text.substr(at, length) : std::string_view();
}

float value_of(std::string_view field) {
    const std::optional<double> value = leading_number(field);
    // A text such as "1e300" would otherwise travel on as infinity into the rows.
    if (!value || !std::isfinite(*value) || std::fabs(*value) > std::numeric_limits<float>::max()) return 0.0f;
    return static_cast<float>(*value);
}

// As the C library's integer conversion: leading blanks, a sign, then digits up to the first
// other character; four characters cannot overflow.
int integer_of(std::string_view field) {
    std::size_t i = 0;
    while (i < field.size() && (field[i] == ' ' || (field[i] >= '\t' && field[i] <= '\r'))) ++i;
    int sign = 1;
    if (i < field.size() && (field[i] == '+' || field[i] == '-')) sign = field[i++] == '-' ? -1 : 1;
    int value = 0;
    for (; i < field.size() && field[i] >= '0' && field[i] <= '9'; ++i) value = value * 10 + (field[i] - '0');
    return sign * value;
}

}  // namespace

int g823_sensor_count(int sensor_setting) {
    return sensor_setting >= 1 && sensor_setting <= kG823MaxSensors ? sensor_setting : 0;
}

G823Readings decode_g823_sentence(std::string_view sentence, int sensor_setting) {
    G823Readings readings;
    readings.sensors = g823_sensor_count(sensor_setting);
    for (int k = 0; k < readings.sensors; ++k) {
        const std::size_t block = kG823BlockLength * static_cast<std::size_t>(k) + 1;
        const auto sensor = static_cast<std::size_t>(k);
        const bool invalid = part(sentence, block + kFlag, 1) == std::string_view(&kInvalidFlag, 1);
        readings.invalid[sensor] = invalid;
        readings.values[sensor] = invalid ? kG823InvalidValue : value_of(part(sentence, block + kValue, kValueLength));
        readings.signals[sensor] = integer_of(part(sentence, block + kSignal, kSignalLength));
    }
    return readings;
}

}  // namespace zel
