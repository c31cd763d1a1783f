// The EM61/F3 executable headless with a script: with its type setting at "MineLab F3" on a
// detector played by zel-devsim, and at "Standard" on an EM61-MK2. The data file is checked
// against every byte the instrument sent.
#include <algorithm>
#include <string>
#include <vector>

#include "core/catalogue/catalogue.h"
#include "instruments/em61mk2/em61mk2_family.h"
#include "instruments/f3/f3_family.h"
#include "logged_run.h"

namespace zel::test {
namespace {

constexpr std::size_t kWireFrame = 5;  // 0x03 and four data bytes; the next 0x03 ends it

// What a sound detector sent: one frame after another.
std::vector<std::string> wire_frames(const std::string& sent) {
    std::vector<std::string> frames;
    for (std::size_t at = 0; at + kWireFrame <= sent.size(); at += kWireFrame) {
        EXPECT_EQ(sent[at], '\x03') << "frame " << frames.size();
        frames.push_back(sent.substr(at, kWireFrame));
    }
    return frames;
}

bool is_reading(const std::string& record) {
    return record[0] == 'T' || record[0] == 'M';
}
bool is_event(const std::string& record, std::string_view text) {
    return record.compare(1, text.size(), text) == 0;
}

// The frame bytes of the readings of each stretch of Logging, in file order; every reading has
// blanks from its sixth column up to the tick.
std::vector<std::vector<std::string>> stretches_of(const std::vector<std::string>& records) {
    std::vector<std::vector<std::string>> stretches;
    bool in_stretch = false;
    for (const std::string& r : records) {
        if (is_event(r, "$PAUSED")) in_stretch = false;
        if (!is_reading(r)) continue;
        EXPECT_EQ(r.substr(6, 10), std::string(10, ' '));
        if (!in_stretch) stretches.emplace_back();
        in_stretch = true;
        stretches.back().push_back(r.substr(1, kWireFrame));
    }
    return stretches;
}

class F3Executable : public LoggedRunTest {
protected:
    void preset_f3(int decimation) {
        preset(kEm61F3Build, [decimation](Settings& s) {
            s.em61mk2_type = kEm61Mk2TypeMineLabF3;
            s.f3_decimation = decimation;
        });
    }
    Settings stored_settings() const {
        Settings s = default_settings(kEm61F3Build);
        const platform::DeviceFiles files(root.path());
        EXPECT_EQ(SettingsFile(kEm61F3Build, files, platform::StorageLocation::Root).load(s), LoadOutcome::Loaded);
        return s;
    }
};

// File, Go, readings, Pause, a new line (its dialog restarts the reader's count), Go again, Pause
// and Exit with decimation 3: each stretch of Logging is every third frame the detector sent, its
// six bytes as they came, 0x03 and 0x00 included.
TEST_F(F3Executable, EveryThirdFrameIsRecordedAsSentWithDecimationThree) {
    preset_f3(3);
    const LoggedRun run = log_run(ZEL_EM61F3_EXE, kMineLabF3Family, {"--rate", "30"},
                                  "key L\nwait 1000\nkey F\nwait 800\nkey Enter\nwait 800\nkey G\nwait 3000\n"
                                  "key P\nwait 600\nkey L\nwait 600\nkey Enter\nwait 600\nkey G\nwait 2000\n"
                                  "key P\nwait 600\nkey X\nwait 600\nkey Enter\nwait 600\n",
                                  ".P61");
    EXPECT_EQ(exported_channels(run.file), (std::vector<std::string>{"ch1", "ch2"}));
    const std::vector<std::string>& records = run.records;
    ASSERT_GT(records.size(), 3u);
    EXPECT_EQ(records[0].substr(0, 12), "ZELF3   W327");
    EXPECT_EQ(records[2][15], '3') << "the GPS-setup line carries the decimation";

    const std::vector<std::vector<std::string>> stretches = stretches_of(records);
    ASSERT_EQ(stretches.size(), 2u);
    EXPECT_GE(stretches[0].size(), 20u) << "thirty frames a second for 3 s, every third kept";
    EXPECT_GE(stretches[1].size(), 12u);
    expect_every_strideth_frame(stretches, wire_frames(run.sent), 3);
    const auto carrying = [&](char byte) {
        return std::count_if(records.begin(), records.end(), [byte](const std::string& r) {
            return is_reading(r) && r.substr(2, 4).find(byte) != std::string::npos;
        });
    };
    EXPECT_GT(carrying('\x03'), 0) << "no reading with a 0x03 among its data";
    EXPECT_GT(carrying('\0'), 0) << "no reading with a NUL among its data";
    // The header's tag begins with a "Z" too; line blocks have the date after theirs.
    EXPECT_EQ(
        std::count_if(records.begin(), records.end(), [](const std::string& r) { return r[0] == 'Z' && r[1] != 'E'; }),
        2)
        << "the new line's block";

    EXPECT_EQ(data_file(".INI").filename(), "Z61F3CX.INI");
    const Settings stored = stored_settings();
    EXPECT_EQ(stored.em61mk2_type, kEm61Mk2TypeMineLabF3) << "the new line saved the settings with the F3's lines";
    EXPECT_EQ(stored.f3_decimation, 3);
}

// A detector that goes silent for four seconds: each run-timer tick past 1.5 s of silence marks a
// break, and the run never ends by itself; the frames after the silence are recorded as sent.
TEST_F(F3Executable, ASilentDetectorMarksBreaksAndTheRunGoesOn) {
    preset_f3(1);
    const LoggedRun run =
        log_run(ZEL_EM61F3_EXE, kMineLabF3Family, {"--rate", "20", "--silent-after", "100", "--silent-for", "4"},
                "key L\nwait 1000\nkey F\nwait 800\nkey Enter\nwait 800\nkey G\nwait 9000\n"
                "key P\nwait 600\nkey X\nwait 600\nkey Enter\nwait 600\n",
                ".P61");
    const std::vector<std::string>& records = run.records;
    const auto breaks =
        std::count_if(records.begin(), records.end(), [](const std::string& r) { return is_event(r, "$CONN BREAK"); });
    EXPECT_GE(breaks, 2);
    EXPECT_LE(breaks, 4) << "one a second from 1.5 s into a 4 s silence";
    const auto first_break =
        std::find_if(records.begin(), records.end(), [](const std::string& r) { return is_event(r, "$CONN BREAK"); });
    EXPECT_GE(std::count_if(first_break, records.end(), is_reading), 20) << "readings after the silence";
    EXPECT_TRUE(std::any_of(first_break, records.end(), [](const std::string& r) { return is_event(r, "$PAUSED"); }))
        << "the run was still there to pause";
    EXPECT_FALSE(
        std::any_of(records.begin(), records.end(), [](const std::string& r) { return is_event(r, "$CONN END"); }));

    // Every frame before and after the silence, one stretch, nothing lost.
    const std::vector<std::vector<std::string>> stretches = stretches_of(records);
    ASSERT_EQ(stretches.size(), 1u);
    expect_every_strideth_frame(stretches, wire_frames(run.sent), 1);
}

// Frames with a fifth data byte, frames cut short and noise between frames: every reading is a
// frame the detector sent whole (0x03, four bytes, the next 0x03), in the order sent, and the run
// goes on to its end.
TEST_F(F3Executable, FaultyFramesAreDroppedAndTheRunGoesOn) {
    preset_f3(1);
    const LoggedRun run = log_run(
        ZEL_EM61F3_EXE, kMineLabF3Family,
        {"--rate", "30", "--long-frame", "every=7", "--cut-frame", "every=11", "--noise", "every=5", "--seed", "3"},
        "key L\nwait 1000\nkey F\nwait 800\nkey Enter\nwait 800\nkey G\nwait 3000\n"
        "key P\nwait 600\nkey X\nwait 600\nkey Enter\nwait 600\n",
        ".P61");
    const std::string& sent = run.sent;
    std::size_t from = 0;
    std::size_t readings = 0;
    for (const std::string& r : run.records) {
        if (!is_reading(r)) continue;
        const std::string frame = r.substr(1, kWireFrame);
        std::size_t at = sent.find(frame, from);
        while (at != std::string::npos && (at + kWireFrame >= sent.size() || sent[at + kWireFrame] != '\x03'))
            at = sent.find(frame, at + 1);
        ASSERT_NE(at, std::string::npos) << "reading " << readings << " is no whole frame sent, or out of order";
        from = at + kWireFrame;
        ++readings;
    }
    EXPECT_GE(readings, 40u) << "some thirty frames a second for 3 s, less the spoilt ones";
}

// With the type setting at "Standard" the same executable is an EM61-MK2 logger: it sets the
// instrument up with its start command, normalises, and records its frames.
TEST_F(F3Executable, TheStandardTypeSettingRunsAnEm61Mk2) {
    preset(kEm61F3Build, [](Settings& s) { s.em61mk2_type = 0; });
    const LoggedRun run = log_run(ZEL_EM61F3_EXE, kEm61Mk2Family, {},
                                  "key L\nwait 8000\nkey F\nwait 800\nkey Enter\nwait 800\nkey G\nwait 3000\n"
                                  "key P\nwait 600\nkey X\nwait 600\nkey Enter\nwait 600\n",
                                  ".P61");
    const std::vector<std::string>& records = run.records;
    ASSERT_GT(records.size(), 3u);
    EXPECT_EQ(records[0].substr(0, 9), "ZELMK2  W");
    EXPECT_EQ(records[2][15], '1') << "the start command was answered \"OK\"";
    // Each reading begins with the first ten bytes of a frame the instrument sent, in order.
    std::size_t readings = 0;
    std::size_t from = 0;
    for (const std::string& r : records) {
        if (r[0] != 'T') continue;
        const std::size_t at = run.sent.find(r.substr(0, 10), from);
        ASSERT_NE(at, std::string::npos) << "reading " << readings << " is no frame sent, or out of order";
        from = at + 10;
        ++readings;
    }
    EXPECT_GE(readings, 10u);
}

}  // namespace
}  // namespace zel::test
