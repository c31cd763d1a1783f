// The real executables headless with a script, on ports played by zel-devsim.
#include <signal.h>

#include "simulated_devices.h"
#include "tests/support/temp_dir.h"

namespace zel::test {
namespace {

using namespace std::chrono_literals;

class ExecutableRun : public ::testing::Test {
protected:
    std::unique_ptr<ChildProcess> start(const char* exe, const std::string& steps, bool with_instrument_port) {
        const std::filesystem::path script = scratch / "steps.txt";
        std::ofstream(script) << steps;
        std::vector<std::string> args{exe, "--headless", "--root", root.path().string(), "--script", script.string(),
                                      "--port", "COM2=" + devices.gps()};
        if (with_instrument_port) args.insert(args.end(), {"--port", "COM1=" + devices.grad601()});
        return std::make_unique<ChildProcess>(args, scratch / "zel.err");
    }

    TempDir root{"zel-exe-run"};
    TempDir scratch{"zel-exe-devices"};
    SimulatedDevices devices{scratch};
};

TEST_F(ExecutableRun, SigtermDuringARunEndsItAndReleasesThePorts) {
    ASSERT_TRUE(devices.ready());
    auto zel = start(ZEL_GRAD601_EXE, "key L\nwait 60000\n", true);
    ASSERT_TRUE(zel->started());
    // "&Logging" opened both ports.
    EXPECT_TRUE(eventually(
        [&] { return holds_open(zel->pid(), devices.grad601()) && holds_open(zel->pid(), devices.gps()); }));
    zel->signal(SIGTERM);
    EXPECT_EQ(zel->wait_exit(5s), 0) << zel->error_text();
    EXPECT_EQ(zel->error_text(), "");
    // A new program can take the ports again.
    auto again = start(ZEL_GRAD601_EXE, "key L\nwait 60000\n", true);
    EXPECT_TRUE(eventually([&] { return holds_open(again->pid(), devices.grad601()); }));
    again->signal(SIGINT);
    EXPECT_EQ(again->wait_exit(5s), 0) << again->error_text();
}

TEST_F(ExecutableRun, SimulatorBuildRunsWithTheGpsPortOnlyAndTheScriptEndEndsIt) {
    ASSERT_TRUE(devices.ready());
    auto zel = start(ZEL_GRAD601_SIM_EXE, "key L\nwait 1500\n", false);
    ASSERT_TRUE(zel->started());
    EXPECT_TRUE(eventually([&] { return holds_open(zel->pid(), devices.gps()); }));
    EXPECT_FALSE(holds_open(zel->pid(), devices.grad601()));
    EXPECT_EQ(zel->wait_exit(10s), 0) << zel->error_text();
    EXPECT_EQ(zel->error_text(), "");
}

}  // namespace
}  // namespace zel::test
