// The real executables headless with a script, on ports played by zel-devsim.
#include <signal.h>

#include <optional>

#include "simulated_devices.h"
#include "survey_file.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace zel::test {
namespace {

using namespace std::chrono_literals;

// Fixture for the real-executable tests: each test gets a fresh device root and scratch folder and
// one set of simulated devices, whose paths the program is given as COM1 (instrument) and COM2
// (GPS).
class ExecutableRun : public ::testing::Test {
protected:
    // Writes the steps to steps.txt in the scratch folder and starts exe on it. COM2 always goes
    // to the simulated GPS. COM1 goes to the simulated instrument only when with_instrument_port
    // is set, so a build that needs no instrument can be run without it. A second call in the same
    // test truncates and rewrites the same script and error file paths.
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
    // Declared after scratch, so it is built once scratch exists: members are constructed in
    // declaration order.
    SimulatedDevices devices{scratch};
};

// The first program is ended by SIGTERM while it holds both ports. The second must then be able to
// open the instrument port, which shows the first released it. Both SIGTERM and SIGINT must give
// exit code 0.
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

// A signal while Logging loses no reading: SIGTERM ends the run as the program's end does, with
// its end records; SIGKILL leaves whole records and a gapless count, at most without its tail.
TEST_F(ExecutableRun, ASignalWhileLoggingLeavesWholeRecordsAndEveryReadingCounted) {
    ASSERT_TRUE(devices.ready());
    // code is what wait_exit must return. end_records says whether the file must end with the X$F
    // and X$P records.
    struct Case {
        int signal;
        std::optional<int> code;  // empty: killed, no exit code
        bool end_records;
    };
    // SIGTERM must exit with 0 and write the end records. SIGKILL gives no exit code and may leave
    // a cut tail.
    for (const Case& c : {Case{SIGTERM, 0, true}, Case{SIGKILL, std::nullopt, false}}) {
        SCOPED_TRACE(c.signal);
        // Each case gets its own root, so grad601_data_file finds only that case's file.
        const TempDir run_root{"zel-exe-signal"};
        const std::filesystem::path script = scratch / "logging.txt";
        std::ofstream(script) << "key L\nwait 1000\nkey F\nwait 600\nkey Enter\nwait 600\nkey G\nwait 60000\n";
        ChildProcess zel({ZEL_GRAD601_EXE, "--headless", "--root", run_root.path().string(), "--script",
                          script.string(), "--port", "COM1=" + devices.grad601(), "--port", "COM2=" + devices.gps()},
                         scratch / "zel.err");
        ASSERT_TRUE(zel.started());
        std::filesystem::path file;
        // Looks the file up again on each try, since it may not exist yet. It is true once a line
        // starting >000003 appears, so at least three readings are on disk before the signal.
        const auto logged_a_few = [&] {
            file = grad601_data_file(run_root.path());
            return !file.empty() && file_bytes(file).find("\n>000003") != std::string::npos;
        };
        ASSERT_TRUE(eventually(logged_a_few, 15s));
        zel.signal(c.signal);
        EXPECT_EQ(zel.wait_exit(5s), c.code) << zel.error_text();
        // started() must be false once wait_exit returns, so the process is gone.
        ASSERT_FALSE(zel.started()) << "still running";

        const std::vector<std::string> records = data_records(file);
        // A killed program may have written the first records of a sentence and not its trailer.
        std::size_t whole = records.size();
        // Drops trailing records back to the last '>' record. For example, [..., '>', 'T', '=']
        // shrinks by 2, leaving the half-written sentence out of the count.
        if (!c.end_records) {
            while (whole > 0 && records[whole - 1][0] != '>') --whole;
        }
        const std::vector<RecordedSentence> readings =
            sentence_families({records.begin(), records.begin() + static_cast<std::ptrdiff_t>(whole)}, 'T', '=', '>');
        ASSERT_GE(readings.size(), 3u);
        // Counters must run 1, 2, 3… with no gap, even after SIGKILL.
        for (std::size_t i = 0; i < readings.size(); ++i) EXPECT_EQ(readings[i].counter, static_cast<long>(i + 1)) << i;
        if (c.end_records) {
            ASSERT_GE(records.size(), 2u);
            EXPECT_EQ(records[records.size() - 2].substr(0, 3), "X$F");
            EXPECT_EQ(records.back().substr(0, 3), "X$P");
        }
    }
}

// The port map in the device root is what a run opens when no --port is given; --port wins over
// it for that run.
TEST_F(ExecutableRun, PortsConfInTheRootMapsThePortsAndPortOverridesIt) {
    ASSERT_TRUE(devices.ready());
    // conf_com1 is written as COM1 in ports.conf, and extra_args are appended to the command line.
    struct Case {
        std::string conf_com1;
        std::vector<std::string> extra_args;
    };
    // In the second case, ports.conf points COM1 at a path that does not exist, so only --port can
    // make the instrument open.
    const std::string absent = (scratch.path() / "no-such-device").string();
    for (const Case& c : {Case{devices.grad601(), {}}, Case{absent, {"--port", "COM1=" + devices.grad601()}}}) {
        SCOPED_TRACE(c.conf_com1);
        const TempDir run_root{"zel-exe-ports"};
        // CRLF line ends, a comment line and a blank line, all of which the port map reader has to
        // get past.
        std::ofstream(run_root.path() / "ports.conf")
            << "# the field tablet's adapters\r\nCOM1=" << c.conf_com1 << "\r\n\r\nCOM2=" << devices.gps() << "\r\n";
        const std::filesystem::path script = scratch / "ports.txt";
        std::ofstream(script) << "key L\nwait 60000\n";
        std::vector<std::string> args{ZEL_GRAD601_EXE, "--headless", "--root", run_root.path().string(), "--script",
                                      script.string()};
        args.insert(args.end(), c.extra_args.begin(), c.extra_args.end());
        ChildProcess zel(args, scratch / "zel.err");
        ASSERT_TRUE(zel.started());
        EXPECT_TRUE(eventually(
            [&] { return holds_open(zel.pid(), devices.grad601()) && holds_open(zel.pid(), devices.gps()); }));
        zel.signal(SIGTERM);
        EXPECT_EQ(zel.wait_exit(5s), 0) << zel.error_text();
        EXPECT_EQ(zel.error_text(), "");
    }
}

// The simulator build is given only COM2. It must open the GPS, not hold the instrument, and exit
// with 0 by itself once the script's 1.5 s wait ends.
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
