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
    EXPECT_EQ(refused_start(), (ShownBox{"Connection", "Instrument OFF or Disconnected"}));
}

TEST_F(EmRun, TheIce31SaysItCannotBeLoggedAndOpensNoPort) {
    start(kIce31Build, kIce31Family, {"--model", "ice31"});
    const ShownBox box = refused_start();
    EXPECT_EQ(box.caption, "Logging");
    EXPECT_NE(box.text.find("The ICE31 cannot be logged"), std::string::npos);
}

}  // namespace
}  // namespace zel::test
