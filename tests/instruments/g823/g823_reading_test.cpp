/*
 * Feeds G823 sentences to handle_g823_reading with a prepared AppState and a data file in a fresh
 * temporary directory. In Logging it checks the record lines written, the reading counter and the
 * station advance. In other states it checks the value and signal texts and the profile and bar
 * rows shown. It also covers six sensors under the map view.
 */
#include "instruments/g823/g823_reading.h"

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

// Sensor 1 valid, sensor 2 flagged invalid.
const std::string kBlocks = "048123.456,0812,148200.001,0799,";

class G823ReadingTest : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the XXXXXX in place, so pattern then holds the created directory.
        std::string pattern = (fs::temp_directory_path() / "zel-g823-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
        ASSERT_EQ(app.data_file.create(file()), platform::CreateResult::Created);
        app.settings.sensors = 2;
        app.settings.audio = 1;
        // With group1's scales 0.01 and 0.002, a reading of 48123.456 lies 31876.5 below this
        // maximum.
        app.settings.profile_max = 80000.0f;
        app.derived.group1 = {0.01f, 0.002f};
        app.derived.current_station = 10.0;
        // A station of 10.0 plus 0.5 shows as "10.50" after a logged reading.
        app.derived.station_increment = 0.5;
        // An interval of 1 would let any beep counting show at once in beep_counter.
        app.counters.beep_interval = 1;
        app.counters.last_battery_refresh = clock.tick();
    }
    void TearDown() override { fs::remove_all(m_dir); }

    fs::path file() const { return m_dir / "120914A.823"; }
    std::string contents() const {
        std::ifstream in(file(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    G823Shown feed(std::string_view sentence, ViewMode view = ViewMode::Profile) {
        // The number passed here ends the third record line of a logged reading.
        return handle_g823_reading(app, sentence, 5551212, view);
    }

    fs::path m_dir;
    platform::ManualClock clock{1000};
    AppState app{kG823Build, clock};
};

TEST_F(G823ReadingTest, LoggingRecordsTheMarkedSentenceAndAdvancesTheStationWithoutABeep) {
    app.run_status.state = RunState::Logging;
    app.counters.reading_counter = 40;
    app.counters.station_started = true;
    const G823Shown shown = feed("M" + kBlocks);
    // Lines of 26 characters. The tag "T" is followed by 25 of the sentence, the rest goes on an
    // "=" line padded with blanks, and a ">" line carries the counter, zero-padded to six, and the
    // passed number.
    EXPECT_EQ(contents(),
              "TM048123.456,0812,148200.0\n"
              "=01,0799,                 \n"
              ">000041            5551212\n");
    EXPECT_EQ(app.counters.reading_counter, 41);
    EXPECT_EQ(app.counters.beep_counter, 0) << "the G823 never counts towards a beep";
    ASSERT_TRUE(shown.station_text);
    EXPECT_EQ(*shown.station_text, "10.50      ");
    EXPECT_TRUE(shown.scroll_step);
    EXPECT_EQ(shown.marker, 'M');
}

TEST_F(G823ReadingTest, OutsideLoggingTheSensorsAreShownAndNothingIsRecorded) {
    for (RunState state : {RunState::Monitor, RunState::StandBy}) {
        app.run_status.state = state;
        const G823Shown shown = feed("T" + kBlocks);
        EXPECT_FALSE(shown.station_text);
        EXPECT_FALSE(shown.scroll_step);
        EXPECT_EQ(shown.marker, ' ');
        EXPECT_EQ(shown.value_texts[0], " 48123.457");  // the float nearest 48123.456
        EXPECT_EQ(shown.value_texts[1], "-99999.992");  // the invalid value in single precision
        EXPECT_EQ(shown.signal_texts[0], " 812");
        EXPECT_EQ(shown.signal_texts[1], " 799");
        EXPECT_EQ(shown.value_texts[2], "") << "no third sensor";
        // (80000 - 48123.456) x 0.01 and x 0.002
        EXPECT_EQ(shown.rows.profile[0], 318);
        EXPECT_EQ(shown.rows.bar[0], 63);
        // The invalid reading lies far below the profile window; rows are not clipped.
        EXPECT_GT(shown.rows.profile[1], 1700);
    }
    // Neither state writes to the file or moves the station.
    EXPECT_EQ(contents(), "");
    EXPECT_EQ(app.derived.current_station, 10.0);
}

TEST_F(G823ReadingTest, SixSensorsAreAllShownAndTheMapViewHoldsTheProfile) {
    app.settings.sensors = 6;
    app.run_status.state = RunState::Logging;
    std::string sentence = "T";
    // Sensor k gets value 5000k.000 and signal 100k, so sensor 6 shows " 50006.000" and "1006".
    for (int k = 1; k <= 6; ++k) sentence += "0" + std::to_string(50000 + k) + ".000," + std::to_string(1000 + k) + ",";
    const G823Shown shown = feed(sentence, ViewMode::Map);
    // In the map view a logged reading makes no scroll step, yet it is still counted.
    EXPECT_FALSE(shown.scroll_step);
    ASSERT_EQ(shown.readings.sensors, 6);
    EXPECT_EQ(shown.value_texts[5], " 50006.000");
    EXPECT_EQ(shown.signal_texts[5], "1006");
    EXPECT_EQ(app.counters.reading_counter, 1);
}

}  // namespace
}  // namespace zel
