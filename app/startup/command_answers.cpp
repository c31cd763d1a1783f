/*
 * Builds the texts the program prints for --help, --version and --list-ports, and the port map a
 * run starts with. model_of adds one marker per simulation or reader flag to the model name, and
 * both the version and the help text use it. port_listing matches each mapping to a device by
 * comparing resolved paths. A mapping that matches is named beside its device; one that matches no
 * listed device appears under "Other mappings".
 */
#include "app/startup/command_answers.h"

#include <system_error>

#include "core/catalogue/catalogue.h"
#include "core/version/source_revision.h"

namespace zel {

namespace {

namespace fs = std::filesystem;

// Worked: a build with gps_simulation.walk and alt_em38_reader gives "<model> (simulated walk)
// (posting reader)"; a build without a model name starts from "no model".
std::string model_of(const BuildConfig& build) {
    std::string model(model_name(build).value_or("no model"));
    if (build.grad601_simulation) model += " (simulated instrument)";
    if (build.gps_simulation.walk) model += " (simulated walk)";
    if (build.alt_em38_reader) model += " (posting reader)";
    return model;
}

fs::path resolved(const fs::path& path) {
    std::error_code ec;
    // weakly_canonical resolves links in the part of the path that exists; on any error the path
    // is returned as given, so the comparison still works on its literal text.
    fs::path target = fs::weakly_canonical(path, ec);
    return ec ? path : target;
}

// "  COM1 COM3" for the mappings that lead to `target`.
std::string com_names(const fs::path& target, const PortOverrides& mapped) {
    std::string names;
    // Each mapping is resolved before comparing, so a by-id link and the device node it points to
    // count as the same device. Worked: COM1 and COM3 both leading to one target give "  COM1
    // COM3".
    for (const auto& [number, path] : mapped) {
        if (resolved(path) == target) names += "  COM" + std::to_string(number);
    }
    return names;
}

}  // namespace

PortOverrides ports_in_force(const PortMap& file, const std::vector<platform::PortMapping>& command_line) {
    PortOverrides ports = file.ports;
    // A command-line entry replaces the file's mapping for the same number and adds numbers the
    // file lacks; a later duplicate on the command line wins.
    for (const platform::PortMapping& m : command_line) ports[m.number] = m.path;
    return ports;
}

std::string version_text(const BuildConfig& build, std::string_view build_name) {
    const std::string name(build_name);
    return name + "\n" + "model: " + model_of(build) + "\n" +
           "settings version: " + std::string(settings_version(build).value_or("none")) + "\n" +
           "source revision: " + std::string(source_revision()) + "\n";
}

std::string help_text(const BuildConfig& build, std::string_view build_name, const fs::path& root) {
    std::string text = platform::usage(build_name) + "\n";
    text += "ZEL field data logger for the " + model_of(build) + ".\n" +
            "It reads the instrument and a GPS receiver on serial ports, shows the readings and the\n"
            "track, and records them in survey data files.\n\nOptions:\n";
    text += platform::option_help();
    text += "\nDevice root in force: " + root.string() + "\n";
    text += "Port COMn is the device given by --port, else by the line COMn=PATH of\n  " +
            (root / kPortMapFileName).string() + ", else by $ZEL_COMn, else /dev/ttyS<n-1>.\n";
    text += "Environment: ZEL_ROOT (device root), ZEL_COM1 to ZEL_COM18 (port devices),\n"
            "  ZEL_DEV_DIR (the folder --list-ports looks in, default /dev).\n";
    return text;
}

std::string port_listing(const std::vector<platform::SerialDevice>& devices, const PortOverrides& mapped,
                         const fs::path& dev_dir) {
    std::string text = "Serial devices under " + dev_dir.string() + ":\n";
    // "none found" is still followed by any mappings, which then all fall under "Other mappings".
    if (devices.empty()) text += "  none found\n";
    for (const platform::SerialDevice& d : devices) {
        text += "  " + d.path.string();
        // The arrow is shown only when the listed path is a link to a different device.
        if (d.target != d.path) text += " -> " + d.target.string();
        text += com_names(d.target, mapped) + "\n";
    }
    // A mapping to a device not listed: a pseudo-terminal, or an adapter not plugged in.
    std::string others;
    for (const auto& [number, path] : mapped) {
        const fs::path target = resolved(path);
        bool listed = false;
        // A mapping counts as listed if any device's target equals its resolved path.
        for (const platform::SerialDevice& d : devices) listed = listed || d.target == target;
        std::error_code ec;
        if (listed) continue;
        // The path is marked "(missing)" when fs::exists reports false, which includes an error
        // while checking.
        others += "  COM" + std::to_string(number) + "=" + path + (fs::exists(path, ec) ? "" : "  (missing)") + "\n";
    }
    if (!others.empty()) text += "Other mappings:\n" + others;
    return text;
}

}  // namespace zel
