/*
 * Tests handle_grad601_reading by feeding PBAR sentences through a fixture that owns a real data
 * file in a fresh temporary directory, a manual clock and an AppState built for the GRAD601. SetUp
 * creates the data file and fixes the sensor count, profile maximum, group scales, station and
 * battery-refresh tick. Each test then changes only the setting it checks and reads back the
 * returned Grad601Shown, the counters and the file bytes. Logging records the sentence and
 * advances the counters, while Monitor and StandBy only fill the shown texts.
 */
#include "instruments/grad601/grad601_reading.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/app_state.h"

namespace zel {
namespace {

namespace fs = std::filesystem;

class Grad601ReadingTest : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the trailing XXXXXX in place, so the pattern must be a writable buffer;
        // on success that buffer holds the created directory's name, which is kept as m_dir.
        std::string pattern = (fs::temp_directory_path() / "zel-grad601-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
        // The data file must exist before any feed, since the logging tests compare its bytes
        // through contents().
        ASSERT_EQ(app.data_file.create(file()), platform::CreateResult::Created);
        app.settings.sensors = 2;
        app.settings.profile_max = 2000.0f;
        // With profile_max 2000, the first scale gives the profile rows and the second the bar
        // rows: 12.5 becomes (2000 - 12.5) * 0.04 = 79.5, bar row 79.
        app.derived.group1 = {0.1f, 0.04f};
        app.derived.current_station = 10.0;
        app.derived.station_increment = 0.5;
        // Storing the current tick as the last refresh starts the three-minute battery window at
        // SetUp, so the first feed does not ask for a refresh.
        app.counters.last_battery_refresh = clock.tick();
    }
    void TearDown() override { fs::remove_all(m_dir); }

    fs::path file() const { return m_dir / "120914A.601"; }
    // Read in binary and whole, so padding spaces and newlines compare byte for byte.
    std::string contents() const {
        std::ifstream in(file(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // The default start tick is the number the logging test expects at the end of the counter
    // record.
    Grad601Shown feed(std::string_view sentence, platform::Tick start_tick = 5551212,
                      ViewMode view = ViewMode::Profile) {
        return handle_grad601_reading(app, sentence, start_tick, view);
    }

    void feed_many(int count) {
        for (int i = 0; i < count; ++i) feed("$PBAR,1.0,2.0");
    }

    fs::path m_dir;
    // The clock starts at 1000 and moves only on advance, so the battery timing can be hit
    // exactly.
    platform::ManualClock clock{1000};
    // Declared after clock because members are initialised in declaration order and the AppState
    // is built from it.
    AppState app{kGrad601Build, clock};
};

// Each record is padded to 26 characters before its newline, and the counter is raised before it
// is written: 40 is stored as 000041.
TEST_F(Grad601ReadingTest, LoggingRecordsTheSentenceWithCounterAndStartTick) {
    app.run_status.state = RunState::Logging;
    app.counters.reading_counter = 40;
    const Grad601Shown shown = feed("$PBAR,1234.5,-567.8");
    EXPECT_EQ(contents(),
              "T$PBAR,1234.5,-567.8      \n"
              ">000041            5551212\n");
    EXPECT_EQ(app.counters.reading_counter, 41);
    EXPECT_TRUE(shown.scroll_step);
    EXPECT_EQ(shown.background, ValueBackground::Green);
}

TEST_F(Grad601ReadingTest, TwoSensorsAreShownAndConvertedWithTheGroupScales) {
    app.run_status.state = RunState::Logging;
    const Grad601Shown shown = feed("$PBAR,12.5,-3.25");
    EXPECT_EQ(shown.reading1_text, "    12.500");
    ASSERT_TRUE(shown.reading2_text);
    EXPECT_EQ(*shown.reading2_text, "    -3.250");
    EXPECT_EQ(shown.rows.profile[0], 198);  // (2000 - 12.5) * 0.1 = 198.75
    EXPECT_EQ(shown.rows.profile[1], 200);  // 200.325
    EXPECT_EQ(shown.rows.bar[0], 79);       // 79.5
    EXPECT_EQ(shown.rows.bar[1], 80);       // 80.13
}

TEST_F(Grad601ReadingTest, OneSensorLeavesTheSecondFieldAndChannelAlone) {
    app.settings.sensors = 1;
    const Grad601Shown shown = feed("$PBAR,12.5,-3.25");
    EXPECT_EQ(shown.readings.sensors, 1);
    EXPECT_EQ(shown.readings.values[0], 12.5f);
    EXPECT_EQ(shown.readings.values[1], 0.0f);
    EXPECT_FALSE(shown.reading2_text);
    EXPECT_EQ(shown.background, ValueBackground::LightGrey);
}

// An empty first field does not leave reading one empty; the next value, 7, takes its place and
// reading two shows zero.
TEST_F(Grad601ReadingTest, EmptyFirstFieldTakesTheSecondAsReadingOne) {
    const Grad601Shown shown = feed("$PBAR,,7");
    EXPECT_EQ(shown.readings.values[0], 7.0f);
    EXPECT_EQ(shown.readings.values[1], 0.0f);
    EXPECT_EQ(*shown.reading2_text, "     0.000");
}

// Audio on with a beep interval of 1 would beep on the first logged reading, so no beep here shows
// that nothing was counted.
TEST_F(Grad601ReadingTest, MonitorAndStandByOnlyShow) {
    for (RunState state : {RunState::Monitor, RunState::StandBy}) {
        app.run_status.state = state;
        app.settings.audio = 1;
        app.counters.beep_interval = 1;
        const Grad601Shown shown = feed("$PBAR,1.0,2.0");
        EXPECT_FALSE(shown.beep);
        EXPECT_FALSE(shown.scroll_step);
        EXPECT_FALSE(shown.station_text);
        EXPECT_EQ(shown.reading1_text, "     1.000");
    }
    EXPECT_EQ(contents(), "");
    EXPECT_EQ(app.counters.reading_counter, 0);
    EXPECT_EQ(app.counters.beep_counter, 0);
    EXPECT_EQ(app.derived.current_station, 10.0);
}

// The first reading after a station prints the station itself, and each later one adds
// station_increment 0.5 before printing: 10.00, then 10.50.
TEST_F(Grad601ReadingTest, FirstReadingAfterANewStationStaysOnIt) {
    app.run_status.state = RunState::Logging;
    EXPECT_EQ(*feed("$PBAR,1").station_text, "10.00      ");
    EXPECT_EQ(*feed("$PBAR,1").station_text, "10.50      ");
    app.derived.current_station = -3.5;  // the new-station entry clears the flag
    app.counters.station_started = false;
    EXPECT_EQ(*feed("$PBAR,1").station_text, "-3.50      ");
    EXPECT_EQ(*feed("$PBAR,1").station_text, "-3.00      ");
}

TEST_F(Grad601ReadingTest, MapViewRecordsButDoesNotScroll) {
    app.run_status.state = RunState::Logging;
    const Grad601Shown shown = feed("$PBAR,1", 1, ViewMode::Map);
    EXPECT_FALSE(shown.scroll_step);
    EXPECT_TRUE(shown.station_text);
    EXPECT_EQ(app.counters.reading_counter, 1);
}

// With audio on and the interval left as it is, the test expects beeps at the 13th and 26th
// recorded readings.
TEST_F(Grad601ReadingTest, BeepsEveryIntervalOfRecordedReadings) {
    app.run_status.state = RunState::Logging;
    app.settings.audio = 1;
    std::string beeps;
    for (int i = 1; i <= 26; ++i)
        if (feed("$PBAR,1").beep) beeps += std::to_string(i) + " ";
    EXPECT_EQ(beeps, "13 26 ");

    // A pause keeps the counter; resuming with a smaller interval beeps at once rather than never.
    feed_many(7);
    // Seven readings after the beep at 26 the counter is 7; the next reading makes it 8, which is
    // at least 5, so it beeps and resets to 0.
    app.counters.beep_interval = 5;
    EXPECT_TRUE(feed("$PBAR,1").beep);
    EXPECT_EQ(app.counters.beep_counter, 0);

    // With audio off the counter no longer moves, so it stays at 0.
    app.settings.audio = 0;
    feed_many(10);
    EXPECT_EQ(app.counters.beep_counter, 0);
}

// Three minutes is 180000 ticks: exactly 180000 does not refresh, 180001 does, and the refresh
// stores the current tick so the next reading does not.
TEST_F(Grad601ReadingTest, BatteryIsRefreshedAtMostEveryThreeMinutes) {
    EXPECT_FALSE(feed("$PBAR,1").refresh_battery);
    clock.advance(180000);
    EXPECT_FALSE(feed("$PBAR,1").refresh_battery);
    clock.advance(1);
    EXPECT_TRUE(feed("$PBAR,1").refresh_battery);
    EXPECT_FALSE(feed("$PBAR,1").refresh_battery);
    EXPECT_EQ(app.counters.last_battery_refresh, clock.tick());
}

}  // namespace
}  // namespace zel
