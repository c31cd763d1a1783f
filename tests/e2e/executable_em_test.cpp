// The EM family's executables headless with a script on meters played by zel-devsim: the data
// file is held against every byte the meter sent.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/records/record.h"
#include "instruments/em_family/em_family.h"
#include "logged_run.h"

namespace zel::test {
namespace {

constexpr int kAuto = 0;
constexpr int kManual = 2;

// The frames a meter sent: the last `length` characters before each carriage return that has
// that many before it (noise and frames cut short before them are not frames).
std::vector<std::string> sent_frames(const std::string& sent, std::size_t length) {
    std::vector<std::string> frames;
    std::string collected;
    for (char c : sent) {
        if (c != '\r') {
            collected += c;
            continue;
        }
        if (collected.size() >= length) {
            frames.push_back(collected.substr(collected.size() - length));
            collected.clear();
        } else {
            collected += c;
        }
    }
    return frames;
}

std::vector<std::string> starting_with_t(const std::vector<std::string>& frames) {
    std::vector<std::string> t;
    std::copy_if(frames.begin(), frames.end(), std::back_inserter(t), [](const std::string& f) { return f[0] == 'T'; });
    return t;
}

bool is_reading(const std::string& record) { return record[0] == 'T' || (record[0] >= '2' && record[0] <= '6'); }

std::vector<std::vector<std::string>> stretches_of(const std::vector<std::string>& records) {
    return reading_stretches(records, is_reading, 12);
}

std::size_t count_events(const std::vector<std::string>& records, std::string_view text) {
    return std::count_if(records.begin(), records.end(),
                         [&](const std::string& r) { return r.compare(1, text.size(), text) == 0; });
}

class EmExecutable : public LoggedRunTest {
protected:
    EmExecutable() : LoggedRunTest("zel-em") { record_length = kShortRecord; }

    // The settings a run starts from: survey mode, the interval of one reading, and in Manual the
    // samples per reading and the dipole mode.
    void preset_em(const BuildConfig& build, int survey_mode, float interval, int samples = 1, int dipole = 0) {
        preset(build, [=](Settings& s) {
            s.survey_mode = survey_mode;
            s.reading_interval = interval;
            s.manual_samples = samples;
            s.dipole_mode = dipole;
        });
    }
};

// An EM31 among faults (frames of another start, frames cut short, noise) at one reading per frame:
// each stretch of Logging is every whole "T" frame the meter sent, in order, once each.
TEST_F(EmExecutable, AnEm31RecordsEveryWholeFrameItSent) {
    preset_em(kEm31Build, kAuto, 0.05f);
    const LoggedRun run = log_run(ZEL_EM31_EXE, kEmFamily,
                                  {"--model", "em31", "--rate", "30", "--wrong-kind", "every=7", "--cut-frame",
                                   "every=11", "--noise", "every=5", "--marker-every", "13", "--seed", "4"},
                                  logging_steps(3000), ".H31");
    ASSERT_GT(run.records.size(), 3u);
    EXPECT_EQ(exported_channels(run.file), (std::vector<std::string>{"conductivity_v[mS/m]", "conductivity_h[mS/m]",
                                                                      "inphase_v[ppt]", "inphase_h[ppt]"}));
    EXPECT_EQ(run.records[0].substr(0, 12), "ZEL31   W324");
    const auto stretches = stretches_of(run.records);
    ASSERT_EQ(stretches.size(), 1u);
    EXPECT_GE(stretches[0].size(), 50u) << "thirty frames a second for 3 s, less the spoilt ones";
    expect_every_strideth_frame(stretches, starting_with_t(sent_frames(run.sent, 12)), 1);
}

// An EM38 sending the older 7-character frame: the probe finds it, each reading is the frame
// padded to 12 characters, and at 0.2 s a reading the meter's 72 ms period gives every third
// frame (the 91 ms of the newer frame would give every second).
TEST_F(EmExecutable, AnEm38OfSevenCharacterFramesIsFoundByItsProbeAndPacedByItsPeriod) {
    preset_em(kEm38Build, kAuto, 0.2f);
    const LoggedRun run =
        log_run(ZEL_EM38_EXE, kEmFamily, {"--model", "em38", "--short-frame", "--rate", "30"}, logging_steps(3000), ".H38");
    ASSERT_GT(run.records.size(), 3u);
    const auto stretches = stretches_of(run.records);
    ASSERT_EQ(stretches.size(), 1u);
    EXPECT_GE(stretches[0].size(), 20u);
    std::vector<std::string> padded;
    for (const std::string& f : sent_frames(run.sent, 7)) padded.push_back(f + std::string(5, ' '));
    expect_every_strideth_frame(stretches, padded, 3);
}

// An EM38B in Manual with the dipole "Both": each press of the marker is one reading, a station's
// second reading is of kind "2", and the kinds alternate.
TEST_F(EmExecutable, AnEm38BWithBothDipolesRecordsTwoReadingsAStation) {
    preset_em(kEm38BBuild, kManual, 0.2f, 1, 2);
    const LoggedRun run = log_run(ZEL_EM38B_EXE, kEmFamily, {"--model", "em38b", "--rate", "30", "--marker-every", "4"},
                                  logging_steps(3000), ".38B");
    std::vector<std::string> readings;
    for (const std::string& r : run.records)
        if (is_reading(r)) readings.push_back(r.substr(0, 12));
    ASSERT_GE(readings.size(), 10u) << "a marked frame every 4 of 30 a second for 3 s";
    std::vector<std::string> marked;
    for (const std::string& f : sent_frames(run.sent, 12))
        if ((static_cast<unsigned char>(f[1]) & 0x7F) >= 64) marked.push_back(f);
    std::size_t from = 0;
    for (std::size_t i = 0; i < readings.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(readings[i][0], i % 2 == 0 ? 'T' : '2');
        const auto at = std::find_if(marked.begin() + static_cast<long>(from), marked.end(),
                                     [&](const std::string& f) { return f.substr(1) == readings[i].substr(1); });
        ASSERT_NE(at, marked.end()) << "no marked frame sent, or out of order";
        from = static_cast<std::size_t>(at - marked.begin()) + 1;
    }
}

// Manual with four samples a reading: each reading is the four frames from a marked one, their
// values averaged ("%+05d" of the truncated mean) into the fourth frame's record; the samples are
// not recorded.
TEST_F(EmExecutable, AManualReadingRecordsTheMeanOfItsFourSamples) {
    preset_em(kEm31Build, kManual, 0.2f, 4);
    const LoggedRun run = log_run(ZEL_EM31_EXE, kEmFamily, {"--model", "em31", "--rate", "30", "--marker-every", "10"},
                                  logging_steps(3000), ".H31");
    const std::vector<std::string> frames = sent_frames(run.sent, 12);
    const auto value = [](const std::string& f, std::size_t at) { return std::atoi(f.substr(at, 5).c_str()); };
    std::vector<std::string> expected;
    for (std::size_t i = 0; i + 3 < frames.size(); ++i) {
        if ((static_cast<unsigned char>(frames[i][1]) & 0x7F) < 64) continue;
        float first = 0.0f, second = 0.0f;
        for (std::size_t k = i; k < i + 4; ++k) {
            first += static_cast<float>(value(frames[k], 2));
            second += static_cast<float>(value(frames[k], 7));
        }
        char text[16];
        std::snprintf(text, sizeof text, "T%c%+05d%+05d", frames[i + 3][1], static_cast<int>(std::trunc(first / 4)),
                      static_cast<int>(std::trunc(second / 4)));
        expected.emplace_back(text);
    }
    const auto stretches = stretches_of(run.records);
    ASSERT_EQ(stretches.size(), 1u);
    EXPECT_GE(stretches[0].size(), 5u) << "a mark every 10 of 30 frames a second for 3 s";
    expect_every_strideth_frame(stretches, expected, 1);
}

TEST_F(EmExecutable, AnEm34RecordsItsFramesInItsOwnFiles) {
    preset_em(kEm34Build, kAuto, 0.05f);
    const LoggedRun run = log_run(ZEL_EM34_EXE, kEmFamily, {"--model", "em34", "--spacing", "40", "--rate", "30"},
                                  logging_steps(2000), ".H34");
    ASSERT_GT(run.records.size(), 3u);
    EXPECT_EQ(run.records[0].substr(0, 12), "ZEL34   W100");
    EXPECT_EQ(exported_channels(run.file),
              (std::vector<std::string>{"conductivity_v_10m[mS/m]", "conductivity_v_20m[mS/m]", "conductivity_v_40m[mS/m]",
                                        "conductivity_h_10m[mS/m]", "conductivity_h_20m[mS/m]",
                                        "conductivity_h_40m[mS/m]"}));
    EXPECT_EQ(data_file(".INI").filename(), "Z34CX.INI");
    const auto stretches = stretches_of(run.records);
    ASSERT_EQ(stretches.size(), 1u);
    EXPECT_GE(stretches[0].size(), 30u);
    expect_every_strideth_frame(stretches, sent_frames(run.sent, 12), 1);
}

// A meter silent for three seconds: the watchdog marks the break and the readings after it go on
// in the same file, none lost.
TEST_F(EmExecutable, ASilentMeterMarksABreakAndItsReadingsGoOn) {
    preset_em(kEm31Build, kAuto, 0.05f);
    const LoggedRun run =
        log_run(ZEL_EM31_EXE, kEmFamily,
                {"--model", "em31", "--rate", "20", "--silent-after", "40", "--silent-for", "3"}, logging_steps(7000), ".H31");
    EXPECT_GE(count_events(run.records, "$CONN BREAK"), 1u);
    EXPECT_EQ(count_events(run.records, "$CONN END"), 0u);
    const auto stretches = stretches_of(run.records);
    ASSERT_EQ(stretches.size(), 1u);
    EXPECT_GE(stretches[0].size(), 60u) << "readings before and after the silence";
    expect_every_strideth_frame(stretches, sent_frames(run.sent, 12), 1);
}

}  // namespace
}  // namespace zel::test
