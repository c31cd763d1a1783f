// NUL bytes inside instrument and GPS sentences under the real executable: the data file's text
// records never hold a control byte, and nothing of either stream is lost.
#include <signal.h>

#include <algorithm>
#include <fstream>

#include "core/fields/control_bytes.h"
#include "core/records/sentence_records.h"
#include "simulated_devices.h"
#include "survey_file.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace zel::test {
namespace {

using namespace std::chrono_literals;

TEST(ExecutableControlBytes, NulBytesReachTheFileOnlyAsPlaceholders) {
    TempDir root{"zel-exe-nul"};
    TempDir scratch{"zel-exe-nul-devices"};
    SimulatedDevices devices{scratch, {"--sensors", "2", "--rate", "10", "--nul-byte", "every=3"},
                             {"--rate", "5", "--sentences", "gga", "--nul-byte", "every=2"}};
    ASSERT_TRUE(devices.ready());
    const std::filesystem::path script = scratch / "logging.txt";
    std::ofstream(script) << "key L\nwait 1000\nkey F\nwait 600\nkey Enter\nwait 600\nkey G\nwait 60000\n";
    ChildProcess zel({ZEL_GRAD601_EXE, "--headless", "--root", root.path().string(), "--script", script.string(),
                      "--port", "COM1=" + devices.grad601(), "--port", "COM2=" + devices.gps()},
                     scratch / "zel.err");
    ASSERT_TRUE(zel.started());
    std::filesystem::path file;
    ASSERT_TRUE(eventually(
        [&] {
            file = grad601_data_file(root.path());
            return !file.empty() && file_bytes(file).find("\n>000020") != std::string::npos;
        },
        20s));
    zel.signal(SIGTERM);
    ASSERT_EQ(zel.wait_exit(5s), 0) << zel.error_text();

    const std::vector<std::string> records = data_records(file);
    for (std::size_t i = 0; i < records.size(); ++i) {
        const std::string& r = records[i];
        EXPECT_TRUE(std::none_of(r.begin(), r.end() - 1, is_control_byte)) << "record " << i;
    }
    // Every reading is recorded, a third of them with the placeholder where the NUL was.
    const std::vector<RecordedSentence> readings = sentence_families(records, 'T', '=', '>');
    ASSERT_GE(readings.size(), 20u);
    std::size_t marked = 0;
    for (std::size_t i = 0; i < readings.size(); ++i) {
        EXPECT_EQ(readings[i].counter, static_cast<long>(i + 1));
        marked += readings[i].sentence.starts_with("$PBAR,~");
    }
    EXPECT_GE(marked, readings.size() / 3 - 1);
    // Half the fixes carry a NUL: they are rejected, and recorded as such with the placeholder.
    const std::vector<RecordedSentence> accepted = sentence_families(records, '@', '#', '!');
    const std::vector<RecordedSentence> rejected = sentence_families(records, '?', '"', '!');
    ASSERT_GE(rejected.size(), 2u);
    for (const RecordedSentence& s : rejected) EXPECT_TRUE(s.sentence.starts_with("$GPGGA,~")) << s.sentence;
    for (const RecordedSentence& s : accepted) EXPECT_EQ(s.sentence.find('~'), std::string::npos) << s.sentence;
    EXPECT_LE(std::max(accepted.size(), rejected.size()) - std::min(accepted.size(), rejected.size()), 2u);
}

}  // namespace
}  // namespace zel::test
