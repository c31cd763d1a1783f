// The walk-simulation build through the logging window's real GPS handlers: a receiver's
// captured output, logged into a data file, comes out as the simulated walk's fixes.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/app_state.h"
#include "app/run/fix_handlers.h"
#include "app/run/logging_window.h"
#include "core/fields/sentence_field.h"
#include "gps/nmea/nmea_checksum.h"
#include "tests/platform/ui/controls/screen_fixture.h"
#include "tests/support/temp_dir.h"

namespace zel {
namespace {

constexpr platform::MessageEntry kLoggingGpsTable[] = {
    {device_message::GpsSentence, logging_handler::gps_sentence},
    {device_message::GpsPosition, logging_handler::gps_position},
    {device_message::GpsEvent, logging_handler::gps_event},
};
constexpr platform::WindowClass kWalkLoggingWnd{"WalkLoggingWnd", kLoggingGpsTable};

std::vector<std::string> gga_lines(const char* name) {
    std::ifstream in(std::string(ZEL_TESTDATA_DIR) + "/nmea/" + name);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.size() > 6 && line.compare(3, 4, "GGA,") == 0) lines.push_back(line);
    }
    return lines;
}

struct GpsRecordRead {
    std::string sentence;
    std::string trailer;
};

// The GPS sentence records of a data file: "@" and "#" lines joined, each with its "!" trailer.
std::vector<GpsRecordRead> gps_records(const std::string& bytes) {
    std::vector<GpsRecordRead> records;
    std::string sentence;
    for (std::size_t at = 0; at + 27 <= bytes.size(); at += 27) {
        const std::string line = bytes.substr(at, 26);
        if (line[0] == '@') sentence = line.substr(1);
        if (line[0] == '#') sentence += line.substr(1);
        if (line[0] == '!') {
            sentence.erase(sentence.find_last_not_of(' ') + 1);
            records.push_back({sentence, line});
        }
    }
    return records;
}

class WalkWindowTest : public platform::testing::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        app.settings.gps_sentence_type = 1;  // GGA
        window = ui.create({&kWalkLoggingWnd, "", host, {0, 0, 240, 320}, platform::WindowStyle::Visible, 0,
                            platform::UserData::borrowed(app)});
        app.display.view.logging = window;
        app.fix.saved.reserve(1000);
        ASSERT_TRUE(app.data_file.open_for_append(folder / "survey.601"));
        app.run_status.state = RunState::Logging;
        start_fix_run(app.fix, 0.0f);
        begin_fix_logging(app.fix);
        pump();
    }
    void TearDown() override { app.data_file.close(); }

    void feed(const std::vector<std::string>& lines) {
        for (const std::string& line : lines) {
            tick += 1000;
            ASSERT_TRUE(app.run.gps.try_push(line, tick));
            window.send(device_message::GpsSentence);
        }
    }

    test::TempDir folder{"zel-walk"};
    AppState app{kGrad601WalkSimBuild, clock};
    platform::Window window;
    platform::Tick tick = 0;
};

TEST_F(WalkWindowTest, LoggedFixesAreRecordedAsTheWalkMovedThemAndTurnsAreNot) {
    const std::vector<std::string> received = gga_lines("neo-m8n.log");
    ASSERT_GE(received.size(), 20u);
    // Twice over: more fixes than one 20 m line takes, so the walk turns once.
    feed(received);
    feed(received);
    const auto fixes = static_cast<int>(2 * received.size());

    const std::vector<GpsRecordRead> records = gps_records(test::file_bytes(folder / "survey.601"));
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(app.fix.walk.shift(), 1.0);
    EXPECT_EQ(static_cast<int>(records.size()), fixes - 1) << "every fix but the turn";
    EXPECT_EQ(app.fix.saved.count(), fixes - 1);
    EXPECT_EQ(app.counters.gps_records, fixes - 1);
    for (std::size_t i = 0; i < records.size(); ++i) {
        SCOPED_TRACE(records[i].sentence);
        EXPECT_EQ(check_nmea_sentence(records[i].sentence, ChecksumTest::Tested), SentenceCheck::Ok);
        char counter[24];
        std::snprintf(counter, sizeof counter, "!%06zu", i + 1);
        EXPECT_EQ(records[i].trailer.substr(0, 8), std::string(counter) + "p");
        // The 27th fix is the turn: the records after it are one fix further on.
        const std::size_t fix = i < 26 ? i : i + 1;
        EXPECT_EQ(sentence_field(records[i].sentence, 2), sentence_field(received[fix % received.size()], 2))
            << "time kept";
    }
    // The walk moved every recorded fix off the received position, farther along as it went.
    EXPECT_NE(sentence_field(records[0].sentence, 3), sentence_field(received[0], 3));
    EXPECT_NE(sentence_field(records[10].sentence, 3), sentence_field(records[0].sentence, 3));
}

}  // namespace
}  // namespace zel
