#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/ports/port_name.h"

namespace zel {

// The port map the operator sets once, in the device root: one "COMn=PATH" a line, "#" comments
// and blank lines.
inline constexpr std::string_view kPortMapFileName = "ports.conf";

struct PortMap {
    PortOverrides ports;
    std::vector<std::string> problems;  // one a bad line, naming it by number; the line is ignored
};

// COM1=/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A601-if00-port0
PortMap parse_port_map(std::string_view text);

// The map in `root`; none without the file. A file that cannot be read is one problem.
PortMap read_port_map(const std::filesystem::path& root);

}  // namespace zel
