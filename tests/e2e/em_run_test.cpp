// The EM family with the whole program on meters played by zel-devsim: an EM38 whose probe finds
// no frame starts no run, and the ICE31 says plainly that it cannot be logged.
#include "core/run/run_state.h"
#include "instruments/em_family/em_family.h"
#include "simulated_devices.h"
#include "tests/support/run_program.h"

namespace zel::test {
namespace {

using namespace std::chrono_literals;

class EmRun : public ::testing::Test {
protected:
    void start(const BuildConfig& build, const InstrumentFamily& family, std::vector<std::string> options) {
        devices = std::make_unique<SimulatedDevices>(family, scratch, std::move(options),
                                                     std::vector<std::string>{"--rate", "1", "--sentences", "gga"});
        ASSERT_TRUE(devices->ready());
        program = std::make_unique<RunProgram>(root.path(), devices->instrument(), devices->gps(), clock, build);
        program->start();
        program->app().control.meminfo_file = fake_meminfo(scratch, 4'000'000).string();
        program->start_run();
    }

    TempDir root{"zel-em-run"};
    TempDir scratch{"zel-em-run-devices"};
    platform::SystemClock clock;
    std::unique_ptr<SimulatedDevices> devices;
    std::unique_ptr<RunProgram> program;
};

TEST_F(EmRun, AnEm38WhoseProbeSeesNoFrameStartsNoRun) {
    start(kEm38Build, kEmFamily, {"--model", "em38", "--silent-after", "1", "--silent-for", "30"});
    ASSERT_TRUE(program->run_until([&] { return !program->watch.shown.empty(); }, 8s));
    EXPECT_EQ(program->watch.shown, (std::vector<ShownBox>{{"Connection", "Instrument OFF or Disconnected"}}));
    program->run_for(50);
    const AppState& app = program->app();
    EXPECT_FALSE(app.run_status.active);
    EXPECT_FALSE(app.display.view.logging.visible());
    EXPECT_FALSE(app.ports.is_open(PortRole::Instrument));
}

TEST_F(EmRun, TheIce31SaysItCannotBeLoggedAndOpensNoPort) {
    start(kIce31Build, kIce31Family, {"--model", "ice31"});
    ASSERT_TRUE(program->run_until([&] { return !program->watch.shown.empty(); }, 4s));
    ASSERT_EQ(program->watch.shown.size(), 1u);
    EXPECT_EQ(program->watch.shown[0].caption, "Logging");
    EXPECT_NE(program->watch.shown[0].text.find("The ICE31 cannot be logged"), std::string::npos);
    const AppState& app = program->app();
    EXPECT_FALSE(app.run_status.active);
    EXPECT_FALSE(app.display.view.logging.visible());
    EXPECT_FALSE(app.ports.is_open(PortRole::Instrument));
}

}  // namespace
}  // namespace zel::test
