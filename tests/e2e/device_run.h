#pragma once

// The whole program in process on devices played by zel-devsim: the instrument with the options
// given and a GPS receiver sending one GGA a second, the run started with "&Logging".

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "simulated_devices.h"
#include "tests/support/run_program.h"
#include "tests/support/skippable_clock.h"
#include "tests/support/temp_dir.h"

namespace zel::test {

class DeviceRunTest : public ::testing::Test {
protected:
    // `stem` names the device root and the devices' folder.
    explicit DeviceRunTest(const std::string& stem) : root(stem), scratch(stem + "-devices") {}

    // `more_ports` beside the instrument and the receiver; `settings` changed before the run starts.
    void start(const BuildConfig& build, const InstrumentFamily& family, std::vector<std::string> options,
               const std::vector<platform::PortMapping>& more_ports = {},
               const std::function<void(Settings&)>& settings = {}) {
        devices = std::make_unique<SimulatedDevices>(family, scratch, std::move(options),
                                                     std::vector<std::string>{"--rate", "1", "--sentences", "gga"});
        ASSERT_TRUE(devices->ready());
        program =
            std::make_unique<RunProgram>(root.path(), devices->instrument(), devices->gps(), clock, build, more_ports);
        program->start();
        if (settings) settings(program->app().settings);
        program->app().control.meminfo_file = fake_meminfo(scratch, 4'000'000).string();
        program->start_run();
    }

    // A start refused with one box: its caption and text are returned once it showed, and nothing
    // of the run is left.
    ShownBox refused_start() {
        using namespace std::chrono_literals;
        EXPECT_TRUE(program->run_until([&] { return !program->watch.shown.empty(); }, 8s));
        program->run_for(50);
        EXPECT_EQ(program->watch.shown.size(), 1u);
        const AppState& app = program->app();
        EXPECT_FALSE(app.run_status.active);
        EXPECT_FALSE(app.display.view.logging.visible());
        EXPECT_FALSE(app.ports.is_open(PortRole::Instrument));
        return program->watch.shown.empty() ? ShownBox{} : program->watch.shown.front();
    }

    TempDir root;
    TempDir scratch;
    SkippableClock clock;  // real time, which a test may skip ahead
    std::unique_ptr<SimulatedDevices> devices;
    std::unique_ptr<RunProgram> program;
};

}  // namespace zel::test
