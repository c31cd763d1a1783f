// A card that fills up under the real executable: the device root on a small tmpfs of its own.
#include <signal.h>
#include <sys/mount.h>

#include <fstream>

#include "core/run/storage_outlook.h"
#include "screen_probe.h"
#include "simulated_devices.h"
#include "survey_file.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace zel::test {
namespace {

using namespace std::chrono_literals;

constexpr int kShots = 50;

// A tmpfs of the given size mounted over a fresh folder for the test's span. The tests run as
// root, as the test command does everywhere it runs.
class SmallCard {
public:
    explicit SmallCard(const char* size) {
        m_mounted = ::mount("zel-card", m_dir.path().c_str(), "tmpfs", MS_NOSUID | MS_NODEV,
                            (std::string("size=") + size).c_str()) == 0;
    }
    ~SmallCard() {
        if (m_mounted) ::umount2(m_dir.path().c_str(), MNT_DETACH);
    }
    bool mounted() const { return m_mounted; }
    const std::filesystem::path& path() const { return m_dir.path(); }

private:
    TempDir m_dir{"zel-card"};
    bool m_mounted = false;
};

// Logging from about two seconds on, a screenshot every half second, then Enter for whatever
// message is open, and a long wait that the test ends.
std::string full_card_script(const std::filesystem::path& shots) {
    std::string s = "key L\nwait 1000\nkey F\nwait 600\nkey Enter\nwait 600\nkey G\n";
    for (int i = 0; i < kShots; ++i)
        s += "wait 500\nscreenshot " + (shots / ("shot" + std::to_string(i) + ".png")).string() + "\n";
    return s + "key Enter\nwait 60000\n";
}

// The warning comes while there is room, the refusal stops the recording with the file whole and
// closed (what the operator is told is checked in-process), and the program goes on until it is
// ended as usual.
TEST(ExecutableFullCard, TheWarningComesFirstThenRecordingStopsWithTheFileWhole) {
    SmallCard card("32k");
    ASSERT_TRUE(card.mounted()) << "mounting a tmpfs needs root: " << std::strerror(errno);
    TempDir scratch{"zel-full-card-devices"};
    SimulatedDevices devices{scratch, {"--sensors", "2", "--rate", "20"}, {"--rate", "5", "--sentences", "gga"}};
    ASSERT_TRUE(devices.ready());
    const std::filesystem::path script = scratch / "full.txt";
    std::ofstream(script) << full_card_script(scratch.path());
    ChildProcess zel({ZEL_GRAD601_EXE, "--headless", "--root", card.path().string(), "--screen", "240x320",
                      "--script", script.string(), "--port", "COM1=" + devices.grad601(), "--port",
                      "COM2=" + devices.gps()},
                     scratch / "zel.err");
    ASSERT_TRUE(zel.started());
    // Every screenshot taken, so the message has been answered.
    ASSERT_TRUE(eventually(
        [&] { return std::filesystem::exists(scratch / ("shot" + std::to_string(kShots - 1) + ".png")); }, 40s));
    const std::filesystem::path file = grad601_data_file(card.path());
    ASSERT_FALSE(file.empty());
    const std::uintmax_t size = std::filesystem::file_size(file);
    std::this_thread::sleep_for(1s);
    EXPECT_EQ(std::filesystem::file_size(file), size) << "the file grew after the refusal";
    EXPECT_FALSE(holds_open(zel.pid(), file)) << "the file is closed";
    zel.signal(SIGTERM);
    EXPECT_EQ(zel.wait_exit(5s), 0) << zel.error_text();
    EXPECT_EQ(std::filesystem::file_size(file), size) << "the program's end added to a closed file";

    // Whole records, every reading family whole and numbered without a gap.
    const std::vector<std::string> records = data_records(file);
    ASSERT_FALSE(records.empty());
    const std::vector<RecordedSentence> readings = sentence_families(records, 'T', '=', '>');
    ASSERT_GE(readings.size(), 20u);
    for (std::size_t i = 0; i < readings.size(); ++i) EXPECT_EQ(readings[i].counter, static_cast<long>(i + 1)) << i;
    sentence_families(records, '@', '#', '!');

    // Some screenshot shows the warning in the status line.
    const StatusLineProbe probe({240, 320});
    bool warned = false;
    for (int i = 0; i < kShots && !warned; ++i) {
        const platform::Bitmap shot = screenshot(scratch / ("shot" + std::to_string(i) + ".png"));
        if (shot.width() != 240) continue;
        for (int minutes = 0; minutes < 10; ++minutes)
            warned =
                warned || probe.differences(shot, StatusField::Message, storage_warning_text(minutes), kLightGrey) == 0;
    }
    EXPECT_TRUE(warned);
}

}  // namespace
}  // namespace zel::test
