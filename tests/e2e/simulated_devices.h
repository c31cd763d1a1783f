#pragma once

// A GRAD601 and a GPS receiver played by zel-devsim on pseudo-terminals linked in a folder; the
// instrument's mode is the one its family names.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "instruments/grad601/grad601_family.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_dir.h"

namespace zel::test {

class SimulatedDevices {
public:
    explicit SimulatedDevices(const TempDir& dir, std::vector<std::string> grad601_options = {},
                              std::vector<std::string> nmea_options = {})
        : m_grad601(dir / "grad601.tty"), m_gps(dir / "gps.tty") {
        start(dir, std::string(kGrad601Family.devsim_mode), m_grad601, std::move(grad601_options));
        start(dir, "nmea", m_gps, std::move(nmea_options));
    }

    // Both links are there: the devices are playing.
    bool ready() const {
        return eventually([&] { return std::filesystem::is_symlink(m_grad601) && std::filesystem::is_symlink(m_gps); });
    }
    std::string grad601() const { return m_grad601.string(); }
    std::string gps() const { return m_gps.string(); }
    // The GRAD601's process, for a test that silences it (SIGSTOP) and lets it talk again.
    const ChildProcess& grad601_process() const { return *m_children.front(); }

private:
    void start(const TempDir& dir, const std::string& device, const std::filesystem::path& link,
               std::vector<std::string> options) {
        std::vector<std::string> args{ZEL_DEVSIM_EXE, device, "--link", link.string()};
        args.insert(args.end(), options.begin(), options.end());
        m_children.push_back(std::make_unique<ChildProcess>(args, dir / (device + ".err")));
    }

    std::filesystem::path m_grad601, m_gps;
    std::vector<std::unique_ptr<ChildProcess>> m_children;
};

}  // namespace zel::test
