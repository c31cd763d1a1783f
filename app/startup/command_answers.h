#pragma once

// What the program answers without starting: --help, --version and --list-ports, and the port
// map a run starts with.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/build_config.h"
#include "core/ports/port_map.h"
#include "platform/serial/serial_devices.h"
#include "platform/shell/command_line.h"

namespace zel {

// ports.conf's mappings with the command line's --port over them.
PortOverrides ports_in_force(const PortMap& file, const std::vector<platform::PortMapping>& command_line);

// "zel-em38mk2: ..." lines: build name, model, settings version, source revision.
std::string version_text(const BuildConfig& build, std::string_view build_name);

// What the program is, its model, every option, the device root in force and the environment.
std::string help_text(const BuildConfig& build, std::string_view build_name, const std::filesystem::path& root);

// Every device found, with what a by-id name resolves to and the COM names mapped to it; then the
// mappings whose device is not there.
std::string port_listing(const std::vector<platform::SerialDevice>& devices, const PortOverrides& mapped,
                         const std::filesystem::path& dev_dir);

}  // namespace zel
