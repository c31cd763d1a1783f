// What the EM-family handler does with one frame: the record of its first 12 characters and the
// data tick while Logging, a station's sequence kinds, Manual sampling, and what is shown.
#include "instruments/em_family/em_reading.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/program_state.h"
#include "core/records/record.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace zel {
namespace {

// Survey-mode values as the settings hold them; with kManual and dipole mode kBothDipoles the
// drawn channels give two readings per station, as the Manual test asserts.
constexpr int kAuto = 0;
constexpr int kManual = 2;
constexpr int kBothDipoles = 2;

// An EM31 frame with status 0x26 ('&': vertical, range 1000); 'f' is the same status marked.
std::string em31(char status, int first, int second) {
    // The format gives 1 + 1 + 5 + 5 = 12 characters plus the terminator, so 16 bytes hold it:
    // em31('&', 100, 40) is "T&+0100+0040", and %+05d zero-pads a value such as -400 to "-0400".
    char text[16];
    std::snprintf(text, sizeof text, "T%c%+05d%+05d", status, first, second);
    return text;
}

class EmReadingTest : public ::testing::Test {
protected:
    // These scales give the worked rows below: conductivity -25 lands on trunc((500 + 25) x 0.1) =
    // 52 in profile and trunc(525 x 0.05) = 26 in the bar, and the station runs 10.00, 10.50.
    void SetUp() override {
        program.settings.profile_max = 500.0f;
        program.settings.profile2_max = 25.0f;
        program.derived.group1 = {0.1f, 0.05f};
        program.derived.group2 = {2.0f, 1.0f};
        program.derived.current_station = 10.0;
        program.derived.station_increment = 0.5;
        program.settings.audio = 0;
        file = dir.path() / "READINGS.H31";
        ASSERT_EQ(program.data_file.create(file), platform::CreateResult::Created);
    }
    // The run start's part for the survey and dipole modes in the settings.
    void start_run(int survey_mode, int dipole_mode, int samples = 1) {
        // Both the setting and the working survey mode are set, since the Manual test checks that
        // the working mode returns to Manual after a reading.
        program.settings.survey_mode = survey_mode;
        program.settings.dipole_mode = dipole_mode;
        program.settings.manual_samples = samples;
        program.settings.channel_shown = {1, 1, 1, 1, 1, 1, 1, 1};
        program.derived.working_survey_mode = survey_mode;
        program.em.reset_for_run();
        // Sample averaging is turned on only for Manual with more than one sample; with one sample
        // each marked frame is a reading by itself.
        program.em.manual_sampling = survey_mode == kManual && samples > 1;
        // All eight channels are shown, so the drawn slots and readings_per_station depend only on
        // type, survey mode, EM mode and dipole mode.
        program.em.drawn = drawn_channels(program.build.type, survey_mode, program.settings.channel_shown,
                                          program.settings.em_mode, dipole_mode);
        // Logging is set last; a test that wants no record switches the state after this call.
        program.run_status.state = RunState::Logging;
    }
    EmShown handle(const std::string& frame, platform::Tick tick = 5000) {
        return handle_em_reading(program, frame, tick, ViewMode::Profile);
    }
    // Each record is the 12 frame characters followed by an 11-character right-aligned tick, so
    // tick 4242 becomes "       4242".
    std::vector<std::string> records() const { return test::data_records(file, kShortRecord); }

    test::TempDir dir{"zel-em-reading"};
    std::filesystem::path file;
    platform::ManualClock clock{1000};
    ProgramState program{kEm31Build, clock};
};

TEST_F(EmReadingTest, WhileLoggingEachFrameIsRecordedAndShownWithItsTypesTexts) {
    start_run(kAuto, 0);
    const EmShown shown = handle(em31('&', 100, 40), 4242);

    ASSERT_EQ(records(), std::vector<std::string>{"T&+0100+0040       4242"});
    ASSERT_TRUE(shown.recorded);
    EXPECT_EQ(shown.recorded->step.station_text, "10.00      ");
    EXPECT_TRUE(shown.recorded->first_of_station);
    EXPECT_FALSE(shown.recorded->sequence_digit) << "one reading per station has no sequence digit";
    EXPECT_EQ(shown.mode_text, "Mode:V");
    EXPECT_EQ(shown.readings[0], "-25.00  ");  // 100 x -0.25 in range 1000
    EXPECT_EQ(shown.readings[1], "-0.10   ");  // 40 x -0.0025
    EXPECT_EQ(shown.readings[2], "Vertical");
    EXPECT_EQ(shown.readings[3], "G 1000");
    EXPECT_TRUE(shown.bars);
    // Slot 0 (vertical conductivity) and slot 2 (vertical inphase), each in its group's scale.
    EXPECT_EQ(shown.present, (std::array<bool, kEmSlots>{true, false, true, false}));
    EXPECT_EQ(shown.rows.profile[0], 52);  // (500 + 25) x 0.1
    EXPECT_EQ(shown.rows.profile[2], 50);  // (25 + 0.1) x 2
    // trunc(525 x 0.05) = trunc(26.25) = 26, the bar scale of group 1.
    EXPECT_EQ(shown.rows.bar[0], 26);
    EXPECT_EQ(shown.marker_text, "");
}

TEST_F(EmReadingTest, OutsideLoggingNothingIsRecordedAndAMarkedFrameShowsItsMarker) {
    start_run(kAuto, 0);
    // The run is set up as for Logging and only the state differs, so the missing record comes
    // from the state alone.
    program.run_status.state = RunState::Monitor;
    const EmShown shown = handle(em31('f', 100, 40));
    EXPECT_TRUE(records().empty());
    EXPECT_FALSE(shown.recorded);
    EXPECT_EQ(shown.marker_text, "M");
    EXPECT_EQ(shown.readings[0], "-25.00  ") << "a marked frame decodes as an unmarked one";
}

// Manual with the dipole "Both": only the first marked frame of each press is a reading, the
// second reading at a station is of kind "2", and the station moves on with it.
TEST_F(EmReadingTest, TheSecondReadingOfAStationIsKindTwoAndCompletesTheStation) {
    start_run(kManual, kBothDipoles);
    ASSERT_EQ(program.em.drawn.readings_per_station, 2);
    // Presses are the marked frames after an unmarked one or at the start: frames 1, 4, 6 and 8
    // (indices 0, 3, 5, 7); frame 2 repeats a held mark.
    const std::vector<std::string> frames = {em31('f', 1, 1), em31('f', 2, 2), em31('&', 3, 3), em31('f', 4, 4),
                                             em31('&', 5, 5), em31('f', 6, 6), em31('&', 7, 7), em31('f', 8, 8)};
    std::vector<EmShown> shown;
    for (const std::string& f : frames) shown.push_back(handle(f));

    const std::vector<std::string> r = records();
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(r[0].substr(0, 12), "Tf+0001+0001");
    // The record's first character carries the kind: the second reading of a station has its 'T'
    // replaced by '2'.
    EXPECT_EQ(r[1].substr(0, 12), "2f+0004+0004");
    EXPECT_EQ(r[2].substr(0, 12), "Tf+0006+0006");
    EXPECT_EQ(r[3].substr(0, 12), "2f+0008+0008");
    EXPECT_FALSE(shown[1].recorded) << "a held marker marks one reading";
    EXPECT_FALSE(shown[2].recorded) << "an unmarked frame in Manual is no reading";
    ASSERT_TRUE(shown[3].recorded && shown[7].recorded && shown[5].recorded);
    EXPECT_EQ(shown[3].recorded->step.station_text, "10.00      ");
    EXPECT_EQ(shown[5].recorded->step.station_text, "10.00      ") << "a station's first reading leaves it";
    EXPECT_EQ(shown[7].recorded->step.station_text, "10.50      ");
    EXPECT_TRUE(shown[5].recorded->first_of_station);
    EXPECT_FALSE(shown[7].recorded->first_of_station);
    // Within a station the two readings carry the digits "1" and then "0".
    EXPECT_EQ(shown[0].recorded->sequence_digit, "1");
    EXPECT_EQ(shown[3].recorded->sequence_digit, "0");
    EXPECT_EQ(shown[0].marker_text, "") << "no marker is shown in Manual while Logging";
}

// Four samples a reading: the first three only count, the fourth records the averaged values as
// the frame's own numbers and shows the averaged conductivity.
TEST_F(EmReadingTest, AManualReadingAveragesItsSamplesIntoOneRecord) {
    start_run(kManual, 0, 4);
    EXPECT_FALSE(handle(em31('&', 90, 30)).sample_text) << "the reading waits for the operator's mark";
    const std::vector<std::string> frames = {em31('f', 100, 40), em31('&', 101, 40), em31('&', 102, 41),
                                             em31('&', 104, 41)};
    std::vector<EmShown> shown;
    for (const std::string& f : frames) shown.push_back(handle(f, 7000));

    EXPECT_EQ(shown[0].sample_text, "Sample 1   of 4  ");
    EXPECT_EQ(shown[2].sample_text, "Sample 3   of 4  ");
    EXPECT_FALSE(shown[2].recorded);
    ASSERT_TRUE(shown[3].recorded);
    EXPECT_FALSE(shown[3].sample_text);
    // 101.75 and 40.5, truncated.
    EXPECT_EQ(records(), std::vector<std::string>{"T&+0101+0040       7000"});
    EXPECT_EQ(shown[3].readings[0], "-25.44  ");  // the mean of -25, -25.25, -25.5, -26
    EXPECT_EQ(program.derived.working_survey_mode, kManual) << "the next reading waits for a mark again";
    EXPECT_FALSE(handle(em31('&', 1, 1)).recorded);
}

TEST_F(EmReadingTest, TheModeFieldNamesWhatEachTypeMeasures) {
    struct Case {
        BuildConfig build;
        int survey_mode, em_mode, dipole_mode;
        const char* text;
    };
    // The mode text differs by type, and for EM34 also by survey mode: Auto shows the dipole as
    // "M:H20", Manual shows the reading count "Rdgs:4".
    const Case cases[] = {
        {kEm31Build, kAuto, 0, 1, "Mode:H"},      {kEm38BBuild, kManual, 0, 2, "Mode:B"},
        {kEm38Build, kAuto, 2, 0, "Mode:V"},      {kEm38DdBuild, kAuto, 1, 2, "Mode:I"},
        {kEm38DdBuild, kManual, 0, 2, "Mode:B"},  {kEm34Build, kAuto, 2, 4, "M:H20"},
        {kEm34Build, kManual, 2, 3, "Rdgs:4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A fresh state per case, so the drawn channels and the run state are left as the
        // constructor makes them.
        ProgramState p(c.build, clock);
        p.settings.survey_mode = c.survey_mode;
        p.derived.working_survey_mode = c.survey_mode;
        p.settings.em_mode = c.em_mode;
        p.settings.dipole_mode = c.dipole_mode;
        EXPECT_EQ(handle_em_reading(p, em31('&', 1, 1), 0, ViewMode::Profile).mode_text, c.text);
    }
}

// A 7-character EM38 frame is recorded padded to the 12 characters of the record.
TEST_F(EmReadingTest, ASevenCharacterFrameIsRecordedPaddedWithBlanks) {
    ProgramState em38(kEm38Build, clock);
    ASSERT_EQ(em38.data_file.create(dir.path() / "SHORT.H38"), platform::CreateResult::Created);
    em38.run_status.state = RunState::Logging;
    em38.settings.channel_shown = {1, 1, 1, 1, 1, 1, 1, 1};
    // EM mode 2 and dipole 0 are passed directly; no start_run is used for this build.
    em38.em.drawn = drawn_channels(InstrumentType::Em38, kAuto, em38.settings.channel_shown, 2, 0);
    // Status 0x24 ('$'): vertical, conductivity, range 100.
    const EmShown shown = handle_em_reading(em38, "T$+0150", 6000, ViewMode::Profile);
    EXPECT_EQ(test::data_records(dir.path() / "SHORT.H38", kShortRecord),
              std::vector<std::string>{"T$+0150            6000"});
    EXPECT_EQ(shown.readings[0], "-15.00  ");  // 150 x -0.1
    EXPECT_EQ(shown.readings[1], "Vertical");
    EXPECT_EQ(shown.readings[3], "G100 ");
}

}  // namespace
}  // namespace zel
