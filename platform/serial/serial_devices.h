#pragma once

#include <filesystem>
#include <vector>

namespace zel::platform {

struct SerialDevice {
    std::filesystem::path path;    // as found: a /dev/serial/by-id/ name or a device node
    std::filesystem::path target;  // what it resolves to; the path itself for a device node
};

// The folder the serial devices are looked for in: $ZEL_DEV_DIR, else /dev.
std::filesystem::path serial_device_dir();

// The serial devices under `dev_dir`: the names in serial/by-id/ in name order, then the ttyS,
// ttyUSB and ttyACM nodes, each kind in number order. A missing folder lists nothing.
std::vector<SerialDevice> find_serial_devices(const std::filesystem::path& dev_dir);

}  // namespace zel::platform
