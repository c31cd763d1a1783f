// The GRAD601 falling silent under the real executable: the break shows on the screen and in the
// file, and the lost connection, once its message is answered, ends the program by itself.
#include <signal.h>

#include <algorithm>
#include <fstream>

#include "screen_probe.h"
#include "simulated_devices.h"
#include "survey_file.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace zel::test {
namespace {

using namespace std::chrono_literals;

constexpr int kShots = 24;

// A file logged from about two seconds on; screenshots every half second through the silence;
// Enter for the message well after the connection is lost; then a wait that only the lost
// connection can cut short.
std::string silence_script(const std::filesystem::path& shots) {
    std::string s = "key L\nwait 1000\nkey F\nwait 600\nkey Enter\nwait 600\nkey G\nwait 1000\n";
    for (int i = 0; i < kShots; ++i) s += "screenshot " + (shots / ("shot" + std::to_string(i) + ".png")).string() + "\nwait 400\n";
    return s + "key Enter\nwait 30000\n";
}

TEST(ExecutableConnectionLoss, ASilencedGrad601ShowsTheBreakAndTheLostConnectionEndsTheProgram) {
    TempDir root{"zel-exe-silence"};
    TempDir scratch{"zel-exe-silence-devices"};
    SimulatedDevices devices{scratch, {"--sensors", "2", "--rate", "10"}, {"--rate", "1", "--sentences", "gga"}};
    ASSERT_TRUE(devices.ready());
    const std::filesystem::path script = scratch / "silence.txt";
    std::ofstream(script) << silence_script(scratch.path());
    const auto started = std::chrono::steady_clock::now();
    ChildProcess zel({ZEL_GRAD601_EXE, "--headless", "--root", root.path().string(), "--screen", "240x320",
                      "--script", script.string(), "--port", "COM1=" + devices.grad601(), "--port",
                      "COM2=" + devices.gps()},
                     scratch / "zel.err");
    ASSERT_TRUE(zel.started());

    std::filesystem::path file;
    const auto logging = [&] {
        file = grad601_data_file(root.path());
        return !file.empty() && file_bytes(file).find("\n>000003") != std::string::npos;
    };
    ASSERT_TRUE(eventually(logging, 10s));
    devices.grad601_process().signal(SIGSTOP);

    EXPECT_EQ(zel.wait_exit(25s), 0) << zel.error_text();
    EXPECT_LT(std::chrono::steady_clock::now() - started, 30s) << "the program ran on to the script's end";
    devices.grad601_process().signal(SIGCONT);

    const std::vector<std::string> records = data_records(file);
    const std::size_t end = event_at(records, "$CONN END  ");
    ASSERT_EQ(end + 3, records.size());
    EXPECT_EQ(records[end + 1].substr(0, 3), "X$F");
    EXPECT_EQ(records[end + 2].substr(0, 3), "X$P");
    EXPECT_EQ(std::count_if(records.begin(), records.end(),
                            [](const std::string& r) { return r.starts_with("X$CONN BREAK"); }),
              5);

    // Some screenshot in the silence shows the operator the break in the reading fields.
    const StatusLineProbe probe({240, 320});
    int showing_break = 0;
    for (int i = 0; i < kShots; ++i) {
        const std::filesystem::path png = scratch / ("shot" + std::to_string(i) + ".png");
        if (!std::filesystem::exists(png)) continue;
        const platform::Bitmap shot = screenshot(png);
        if (shot.width() != 240) continue;
        showing_break += probe.differences(shot, StatusField::Reading1, "   please", kLightGrey) == 0 &&
                         probe.differences(shot, StatusField::Reading2, "   wait...", kLightGrey) == 0;
    }
    EXPECT_GE(showing_break, 2);
}

}  // namespace
}  // namespace zel::test
