/*
 * Lists the serial devices under a device folder: the by-id entries with their resolved targets in
 * path order, then, prefix by prefix, the matching nodes in number order. Filesystem errors go to
 * an error_code, so a missing folder adds nothing. A node named by a by-id link is listed again
 * under its own name.
 */
#include "platform/serial/serial_devices.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <cstdlib>
#include <string>
#include <string_view>
#include <system_error>

namespace zel::platform {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kNodePrefixes[] = {"ttyS", "ttyUSB", "ttyACM"};

// The number after `prefix` in a node's name ("ttyUSB12" -> 12); none for "ttyUSBx" or "ttySA0".
std::optional<int> node_number(std::string_view name, std::string_view prefix) {
    if (!name.starts_with(prefix) || name.size() == prefix.size()) return std::nullopt;
    const std::string_view digits = name.substr(prefix.size());
    int n = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    // The digits must run to the end of the name, so "ttyS1a" is rejected.
    if (ec != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
    return n;
}

fs::path resolved(const fs::path& path) {
    std::error_code ec;
    // On failure the by-id name itself stands in as the target.
    fs::path target = fs::weakly_canonical(path, ec);
    return ec ? path : target;
}

std::vector<SerialDevice> by_id_names(const fs::path& dev_dir) {
    std::vector<SerialDevice> found;
    std::error_code ec;
    // A failed open leaves the end iterator, so the loop runs zero times.
    for (const fs::directory_entry& entry : fs::directory_iterator(dev_dir / "serial" / "by-id", ec))
        found.push_back({entry.path(), resolved(entry.path())});
    std::ranges::sort(found, {}, &SerialDevice::path);
    return found;
}

std::vector<SerialDevice> nodes(const fs::path& dev_dir, std::string_view prefix) {
    std::vector<std::pair<int, fs::path>> numbered;
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(dev_dir, ec)) {
        if (auto n = node_number(entry.path().filename().string(), prefix)) numbered.emplace_back(*n, entry.path());
    }
    // Pairs compare by number first, so ttyS2 precedes ttyS10.
    std::ranges::sort(numbered);
    std::vector<SerialDevice> found;
    for (const auto& [n, path] : numbered) found.push_back({path, path});
    return found;
}

}  // namespace

fs::path serial_device_dir() {
    const char* dir = std::getenv("ZEL_DEV_DIR");
    // An empty variable counts as unset.
    return (dir != nullptr && *dir != '\0') ? fs::path(dir) : fs::path("/dev");
}

std::vector<SerialDevice> find_serial_devices(const fs::path& dev_dir) {
    std::vector<SerialDevice> found = by_id_names(dev_dir);
    for (std::string_view prefix : kNodePrefixes) {
        std::vector<SerialDevice> more = nodes(dev_dir, prefix);
        found.insert(found.end(), more.begin(), more.end());
    }
    return found;
}

}  // namespace zel::platform
