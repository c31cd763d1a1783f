// Devices pulled and plugged in again under the real executable: the instrument and the GPS
// receiver vanish with their links for a few seconds and come back at the same paths.
#include <signal.h>

#include <algorithm>
#include <fstream>
#include <thread>

#include "simulated_devices.h"
#include "survey_file.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace zel::test {
namespace {

using namespace std::chrono_literals;

// Records of a kind so far, counted on a file still being written.
long count_of(const std::filesystem::path& file, char kind) {
    const std::string bytes = file_bytes(file);
    long n = 0;
    for (std::size_t at = bytes.find('\n'); at != std::string::npos && at + 1 < bytes.size();
         at = bytes.find('\n', at + 1))
        n += bytes[at + 1] == kind;
    return n;
}

class DeviceReturn : public ::testing::Test {
protected:
    void start_logging() {
        ASSERT_TRUE(devices.ready());
        const std::filesystem::path script = scratch / "logging.txt";
        std::ofstream(script) << "key L\nwait 1000\nkey F\nwait 600\nkey Enter\nwait 600\nkey G\nwait 90000\n";
        zel = std::make_unique<ChildProcess>(
            std::vector<std::string>{ZEL_GRAD601_EXE, "--headless", "--root", root.path().string(), "--script",
                                     script.string(), "--port", "COM1=" + devices.grad601(), "--port",
                                     "COM2=" + devices.gps()},
            scratch / "zel.err");
        ASSERT_TRUE(zel->started());
        ASSERT_TRUE(eventually(
            [&] {
                file = grad601_data_file(root.path());
                return !file.empty() && count_of(file, '>') >= 3 && count_of(file, '!') >= 3;
            },
            15s));
    }

    TempDir root{"zel-exe-return"};
    TempDir scratch{"zel-exe-return-devices"};
    SimulatedDevices devices{scratch, {"--sensors", "2", "--rate", "10"}, {"--rate", "5", "--sentences", "gga"}};
    std::unique_ptr<ChildProcess> zel;
    std::filesystem::path file;
};

// Pulled for three seconds, inside the watchdog's grace time: both are read again, the break is
// in the file, the run goes on and ends as usual with every reading counted once.
TEST_F(DeviceReturn, AnInstrumentAndReceiverPulledForThreeSecondsAreReadAgain) {
    start_logging();
    ASSERT_TRUE(devices.unplug(SimulatedDevices::Grad601));
    ASSERT_TRUE(devices.unplug(SimulatedDevices::Gps));
    std::this_thread::sleep_for(3s);
    const long readings_before = count_of(file, '>');
    const long fixes_before = count_of(file, '!');
    ASSERT_TRUE(devices.replug(SimulatedDevices::Grad601));
    ASSERT_TRUE(devices.replug(SimulatedDevices::Gps));
    EXPECT_TRUE(eventually(
        [&] { return count_of(file, '>') >= readings_before + 20 && count_of(file, '!') >= fixes_before + 5; }, 10s))
        << "readings " << count_of(file, '>') - readings_before << ", fixes " << count_of(file, '!') - fixes_before;
    zel->signal(SIGTERM);
    EXPECT_EQ(zel->wait_exit(5s), 0) << zel->error_text();

    const std::vector<std::string> records = data_records(file);
    EXPECT_EQ(event_at(records, "$CONN END  "), records.size()) << "the connection was given up";
    EXPECT_LT(event_at(records, "$CONN BREAK"), records.size()) << "the silence left no mark";
    const std::vector<RecordedSentence> readings = sentence_families(records, 'T', '=', '>');
    for (std::size_t i = 0; i < readings.size(); ++i) EXPECT_EQ(readings[i].counter, static_cast<long>(i + 1)) << i;
    ASSERT_GE(records.size(), 2u);
    EXPECT_EQ(records[records.size() - 2].substr(0, 3), "X$F");
    EXPECT_EQ(records.back().substr(0, 3), "X$P");
}

// Back only after the watchdog gave up: the run ends as for any lost connection, and nothing of
// the returned instrument is written after the connection's end.
TEST_F(DeviceReturn, AnInstrumentBackAfterTheGraceTimeFindsTheRunEnded) {
    start_logging();
    ASSERT_TRUE(devices.unplug(SimulatedDevices::Grad601));
    // The lost connection's message waits for the operator: the script has no key for it, so the
    // file's end record is what shows the watchdog gave up.
    // Looked for in the bytes: a file still being written may end inside a record.
    ASSERT_TRUE(eventually([&] { return file_bytes(file).find("\nX$CONN END") != std::string::npos; }, 20s));
    ASSERT_TRUE(devices.replug(SimulatedDevices::Grad601));
    std::this_thread::sleep_for(1500ms);
    const std::vector<std::string> records = data_records(file);
    const std::size_t end = event_at(records, "$CONN END  ");
    ASSERT_LT(end, records.size());
    EXPECT_TRUE(std::none_of(records.begin() + static_cast<std::ptrdiff_t>(end), records.end(),
                             [](const std::string& r) { return r[0] == 'T' || r[0] == '>'; }))
        << "a reading was written after the connection's end";
}

}  // namespace
}  // namespace zel::test
