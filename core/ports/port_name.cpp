/*
 * Turns a port setting's list index into a COM port number, and a port number into its device name
 * and path. It also parses the "COMn=PATH" text that overrides a path. port_device_path tries the
 * overrides first, then the environment, then a default serial device.
 */
#include "core/ports/port_name.h"

#include <charconv>
#include <cstdlib>

namespace zel {

std::optional<int> port_number(PortRole role, int list_index) {
    // With kHighestPortNumber at 18, indices 0..17 are valid for every role.
    if (list_index < 0 || list_index >= kHighestPortNumber) return std::nullopt;
    if (role != PortRole::ExternalMarker) return list_index + 1;
    if (list_index == 0) return std::nullopt;  // "Disabled"
    // The list skips COM6. Index 5 gives COM5, index 6 gives COM7, and index 17 gives COM18.
    return list_index <= 5 ? list_index : list_index + 1;
}

std::string port_device_name(int port_number) { return "COM" + std::to_string(port_number) + ":"; }

std::string port_device_path(int port_number, const PortOverrides& overrides) {
    if (auto it = overrides.find(port_number); it != overrides.end()) return it->second;
    std::string variable = "ZEL_COM" + std::to_string(port_number);
    // A variable that is set but empty counts as unset.
    if (const char* path = std::getenv(variable.c_str()); path != nullptr && *path != '\0') return path;
    // Port 1 gives "/dev/ttyS0".
    return "/dev/ttyS" + std::to_string(port_number - 1);
}

std::optional<std::pair<int, std::string>> parse_port_override(std::string_view text) {
    constexpr std::string_view kPrefix = "COM";
    std::size_t equals = text.find('=');
    // Rejects text without the prefix, text without "=", and "COM3=" with nothing after it.
    if (!text.starts_with(kPrefix) || equals == std::string_view::npos || equals + 1 == text.size()) {
        return std::nullopt;
    }
    std::string_view digits = text.substr(kPrefix.size(), equals - kPrefix.size());
    int number = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // The end check rejects "COM3x=..."; digits.empty() rejects "COM=..."; a negative or too large
    // number fails the range test.
    if (digits.empty() || error != std::errc{} || end != digits.data() + digits.size() || number < 1 ||
        number > kHighestPortNumber) {
        return std::nullopt;
    }
    // The first "=" splits the text, so the path may itself contain "=".
    return std::pair{number, std::string(text.substr(equals + 1))};
}

}  // namespace zel
