// The data file's storage refusing a write in the middle of a run, simulated with a file-size
// limit at a chosen byte, and its early warning.
#include "app/run_control/storage_failure.h"

#include <signal.h>
#include <sys/resource.h>

#include <csignal>

#include "core/run/run_state.h"
#include "display/status_line/status_fields.h"
#include "tests/support/run_program.h"

namespace zel::test {
namespace {

constexpr std::size_t R = 27;

// Lowers this process's file-size limit for the test's span: a write beyond it is refused with
// EFBIG, exactly as a card that is full at that byte.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &m_saved);
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit lowered{bytes, m_saved.rlim_max};
        m_set = ::setrlimit(RLIMIT_FSIZE, &lowered) == 0;
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_handler);
    }
    bool set() const { return m_set; }

private:
    rlimit m_saved{};
    void (*m_handler)(int) = SIG_DFL;
    bool m_set = false;
};

class StorageFailure : public ::testing::Test {
protected:
    void SetUp() override {
        program = std::make_unique<RunProgram>(root.path(), instrument.path(), gps.path(), clock);
        program->start();
        program->app().control.meminfo_file = fake_meminfo(root, 4'000'000).string();
        program->start_run();
        file = program->create_file("FULL");
        program->press(platform::key::letter('G'));
        program->pump();
        ASSERT_EQ(program->app().run_status.state, RunState::Logging);
        program->run_for(100);  // the reader empties the port as it starts
    }

    TempDir root{"zel-storage"};
    PseudoTerminal instrument, gps;
    platform::SystemClock clock;
    std::unique_ptr<RunProgram> program;
    std::filesystem::path file;
};

// Two readings fit; the third, of three records, does not; the closing records, of two, do. The
// readings after the refusal are not written although smaller ones would fit; the operator is
// told what happened and how many readings are safe; the run leaves Logging with its file closed.
TEST_F(StorageFailure, ARefusedReadingStopsRecordingAndTheOperatorIsToldWhatIsSafe) {
    const std::size_t before = file_bytes(file).size();
    FileSizeLimit limit(before + 2 * 2 * R + 2 * R + R / 2);
    ASSERT_TRUE(limit.set());
    ASSERT_TRUE(instrument.send("$PBAR,12.5\r\n$PBAR,-3.25\r\n$PBAR,12345.678,-23456.789\r\n$PBAR,1\r\n$PBAR,2\r\n"));
    program->run_for(400);

    const AppState& app = program->app();
    ASSERT_EQ(program->watch.shown.size(), 1u);
    EXPECT_EQ(program->watch.shown[0],
              (ShownBox{"DATA FILE", as_shown(storage_failure_text(std::make_error_code(std::errc::file_too_large), 2,
                                                                   "FULL.601"))}));
    EXPECT_EQ(app.run_status.state, RunState::Monitor);
    EXPECT_FALSE(app.data_file.is_open());
    EXPECT_TRUE(app.display.view.logging.visible()) << "the run goes on without a file";

    const std::vector<std::string> records = data_records(file);
    std::vector<std::string> after(records.end() - 6, records.end());
    EXPECT_EQ(after[0].substr(0, 11), "T$PBAR,12.5");
    EXPECT_EQ(after[1].substr(0, 7), ">000001");
    EXPECT_EQ(after[2].substr(0, 12), "T$PBAR,-3.25");
    EXPECT_EQ(after[3].substr(0, 7), ">000002");
    EXPECT_EQ(after[4].substr(0, 11), "X$F      0 ");
    EXPECT_EQ(after[5].substr(0, 11), "X$P      0 ");
    for (const std::string& event : event_texts(records))
        EXPECT_FALSE(event.starts_with("$PAUSED")) << "the pause event was refused with the rest";
}

TEST_F(StorageFailure, TheFileStaysWholeWhenEvenTheClosingRecordsDoNotFit) {
    const std::size_t before = file_bytes(file).size();
    FileSizeLimit limit(before + 2 * R + R);
    ASSERT_TRUE(limit.set());
    ASSERT_TRUE(instrument.send("$PBAR,12.5\r\n$PBAR,-3.25\r\n"));
    program->run_for(400);
    ASSERT_EQ(program->watch.shown.size(), 1u);
    EXPECT_NE(program->watch.shown[0].text.find("1 reading is safe in FULL.601"), std::string::npos)
        << program->watch.shown[0];
    const std::string bytes = file_bytes(file);
    EXPECT_EQ(bytes.size(), before + 2 * R);
    EXPECT_EQ(bytes.substr(bytes.size() - R, 7), ">000001");
}

}  // namespace
}  // namespace zel::test
