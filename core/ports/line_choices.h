#pragma once

// The choices of a serial line as the operator picks them from a list and the port configuration
// applies them: the settings record stores the list index, so one table gives both the label
// shown at an index and the value set at it.

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/serial/serial_config.h"

namespace zel {

template <class T>
struct LineChoice {
    const char* label;
    T value;
};

// clang-format off
inline constexpr std::array<LineChoice<std::uint32_t>, 6> kLineBaudChoices{{
    {"4800", 4800}, {"9600", 9600}, {"19200", 19200}, {"38400", 38400}, {"57600", 57600}, {"115200", 115200}}};
inline constexpr std::array<LineChoice<std::uint32_t>, 10> kG823BaudChoices{{
    {"300", 300}, {"600", 600}, {"1200", 1200}, {"2400", 2400}, {"4800", 4800},
    {"9600", 9600}, {"19200", 19200}, {"38400", 38400}, {"57600", 57600}, {"115200", 115200}}};
inline constexpr std::array<LineChoice<platform::Parity>, 3> kParityChoices{{
    {"No", platform::Parity::None}, {"Even", platform::Parity::Even}, {"Odd", platform::Parity::Odd}}};
inline constexpr std::array<LineChoice<int>, 2> kDataBitsChoices{{{"7", 7}, {"8", 8}}};
inline constexpr std::array<LineChoice<platform::StopBits>, 2> kStopBitsChoices{{
    {"1", platform::StopBits::One}, {"2", platform::StopBits::Two}}};
// A port or a feature switched off (index 0) or on (index 1).
inline constexpr std::array<LineChoice<int>, 2> kSwitchChoices{{{"Disabled", 0}, {"Enabled", 1}}};
// clang-format on

// The labels of a table in its order, for a dialog's list.
template <class T, std::size_t N>
constexpr std::array<const char*, N> choice_labels(const std::array<LineChoice<T>, N>& choices) {
    std::array<const char*, N> labels{};
    for (std::size_t i = 0; i < N; ++i) labels[i] = choices[i].label;
    return labels;
}

inline constexpr auto kLineBaudLabels = choice_labels(kLineBaudChoices);
inline constexpr auto kG823BaudLabels = choice_labels(kG823BaudChoices);
inline constexpr auto kParityLabels = choice_labels(kParityChoices);
inline constexpr auto kDataBitsLabels = choice_labels(kDataBitsChoices);
inline constexpr auto kStopBitsLabels = choice_labels(kStopBitsChoices);
inline constexpr auto kSwitchLabels = choice_labels(kSwitchChoices);

}  // namespace zel
