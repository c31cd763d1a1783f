// The EM family with the whole program on meters played by zel-devsim: an EM38 whose probe finds
// no frame starts no run, and the ICE31 says plainly that it cannot be logged.
#include "core/run/run_state.h"
#include "instruments/em_family/em_family.h"
#include "device_run.h"

namespace zel::test {
namespace {

using namespace std::chrono_literals;

class EmRun : public DeviceRunTest {
protected:
    EmRun() : DeviceRunTest("zel-em-run") {}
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
