#pragma once

// An instrument (the GRAD601 unless a family is named) and a GPS receiver played by zel-devsim on
// pseudo-terminals linked in a folder; the instrument's mode is the one its family names.

#include <signal.h>

#include <chrono>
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
    enum Device { Grad601, Gps };

    explicit SimulatedDevices(const TempDir& dir, std::vector<std::string> grad601_options = {},
                              std::vector<std::string> nmea_options = {})
        : SimulatedDevices(kGrad601Family, dir, std::move(grad601_options), std::move(nmea_options)) {}

    // Another family's instrument, played in the mode the family names.
    SimulatedDevices(const InstrumentFamily& family, const TempDir& dir, std::vector<std::string> instrument_options,
                     std::vector<std::string> nmea_options = {})
        : m_dir(dir.path()),
          m_plays{Play{std::string(family.devsim_mode), dir / (std::string(family.devsim_mode) + ".tty"),
                       std::move(instrument_options), {}},
                  Play{"nmea", dir / "gps.tty", std::move(nmea_options), {}}} {
        for (Play& play : m_plays) start(play);
    }

    // Both links are there: the devices are playing.
    bool ready() const {
        return eventually([&] { return std::filesystem::is_symlink(grad601()) && std::filesystem::is_symlink(gps()); });
    }
    std::string grad601() const { return m_plays[Grad601].link.string(); }
    std::string instrument() const { return m_plays[Grad601].link.string(); }
    std::string gps() const { return m_plays[Gps].link.string(); }
    // The GRAD601's process, for a test that silences it (SIGSTOP) and lets it talk again.
    const ChildProcess& grad601_process() const { return *m_plays[Grad601].process; }

    // The device is pulled, as a USB adapter: its pseudo-terminal goes and its link with it.
    bool unplug(Device d) {
        Play& play = m_plays[d];
        play.process->signal(SIGTERM);
        const bool ended = play.process->wait_exit(std::chrono::seconds(5)).has_value();
        return ended && !std::filesystem::exists(play.link);
    }
    // Plugged in again: a new pseudo-terminal behind the same link.
    bool replug(Device d) {
        start(m_plays[d]);
        return eventually([&] { return std::filesystem::is_symlink(m_plays[d].link); });
    }

private:
    struct Play {
        std::string mode;
        std::filesystem::path link;
        std::vector<std::string> options;
        std::unique_ptr<ChildProcess> process;
    };

    void start(Play& play) {
        std::vector<std::string> args{ZEL_DEVSIM_EXE, play.mode, "--link", play.link.string()};
        args.insert(args.end(), play.options.begin(), play.options.end());
        play.process = std::make_unique<ChildProcess>(args, m_dir / (play.mode + ".err"));
    }

    std::filesystem::path m_dir;
    Play m_plays[2];
};

}  // namespace zel::test
