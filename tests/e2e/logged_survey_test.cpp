// A whole survey through the real executable: zel-grad601 headless, driven by a key script, on a
// GRAD601 and a GPS receiver played by zel-devsim; then the data file read back record by record
// against what the simulators sent, and the screen read back from the script's screenshots.
#include <algorithm>
#include <fstream>
#include <regex>

#include "device_emissions.h"
#include "screen_probe.h"
#include "simulated_devices.h"
#include "survey_file.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace zel::test {
namespace {

using namespace std::chrono_literals;

const std::vector<std::string> kGrad601Options{"--sensors", "2", "--rate", "10", "--seed", "7"};
const std::vector<std::string> kGpsOptions{"--rate", "1", "--sentences", "gga,gsa", "--utc", "10:00:00"};

std::vector<std::string> with_device(const char* device, std::vector<std::string> options) {
    options.insert(options.begin(), {device, "--link", "unused"});
    return options;
}

// Logging opened, the proposed file created, a first stretch logged and paused; a station and a
// comment entered in Stand By; a new line taken as proposed, a second stretch logged; the run
// left. Screenshots in Monitor, in Stand By, while Logging and after the station entry.
std::string survey_script(const std::filesystem::path& shots) {
    const auto shot = [&](const char* name) { return "screenshot " + (shots / name).string() + "\n"; };
    return "key L\nwait 1500\n" + shot("monitor.png") + "key F\nwait 1000\nkey Enter\nwait 1000\n" +
           shot("standby.png") +
           "key G\nwait 3000\n" + shot("logging.png") +
           "key P\nwait 800\n"
           "key N\nwait 800\ntype 25.5\nkey Enter\nwait 800\n" + shot("station.png") +
           "key C\nwait 800\ntype HELLO WORLD 12\nkey Enter\nwait 800\n"
           "key L\nwait 800\nkey Enter\nwait 1000\n"
           "key G\nwait 2000\nkey P\nwait 800\n"
           "key X\nwait 800\nkey Y\nwait 1500\n";
}

// One survey for all the checks below: it takes some fifteen seconds of real time.
class LoggedSurvey : public ::testing::Test {
protected:
    static void SetUpTestSuite() { survey = new Survey; }
    static void TearDownTestSuite() {
        delete survey;
        survey = nullptr;
    }
    void SetUp() override {
        ASSERT_TRUE(survey->ran) << "the survey itself failed; see the first test's messages";
    }

    struct Survey {
        Survey() { run(); }
        void run() {
            ASSERT_TRUE(devices.ready());
            const std::filesystem::path script = scratch / "survey.txt";
            std::ofstream(script) << survey_script(scratch.path());
            ChildProcess zel({ZEL_GRAD601_EXE, "--headless", "--root", root.path().string(), "--screen", "240x320",
                              "--script", script.string(), "--port", "COM1=" + devices.grad601(), "--port",
                              "COM2=" + devices.gps()},
                             scratch / "zel.err");
            ASSERT_TRUE(zel.started());
            // The script ends the program; the limit only guards against a dialog left open.
            ASSERT_EQ(zel.wait_exit(60s), 0) << zel.error_text();
            EXPECT_EQ(zel.error_text(), "");
            for (const auto& entry : std::filesystem::recursive_directory_iterator(root.path())) {
                if (entry.path().extension() == ".601") files.push_back(entry.path());
            }
            ASSERT_EQ(files.size(), 1u);
            records = data_records(files[0]);
            ran = true;
        }

        TempDir root{"zel-logged-survey"};
        TempDir scratch{"zel-logged-survey-devices"};
        SimulatedDevices devices{scratch, kGrad601Options, kGpsOptions};
        std::vector<std::filesystem::path> files;
        std::vector<std::string> records;
        bool ran = false;
    };
    static inline Survey* survey = nullptr;

    const std::vector<std::string>& records = survey->records;
    const TempDir& scratch = survey->scratch;
};

std::string padded(std::string text) {
    text.resize(26, ' ');
    return text;
}

// The line block and the time record that follows it, from `at`.
void expect_line_block(const std::vector<std::string>& records, std::size_t at, const std::string& line,
                       const std::string& start, const std::string& direction_and_increment) {
    ASSERT_LE(at + 5, records.size());
    EXPECT_EQ(records[at], padded("L" + line));
    EXPECT_EQ(records[at + 1], padded("B" + start));
    EXPECT_EQ(records[at + 2], padded("A" + direction_and_increment));
    EXPECT_TRUE(std::regex_match(records[at + 3], std::regex(R"(Z\d{8} \d\d:\d\d:\d\d {8})"))) << records[at + 3];
    EXPECT_TRUE(std::regex_match(records[at + 4], std::regex(R"(\*\d\d:\d\d:\d\d\.\d{3} {3}[ \d]{9}\d)")))
        << records[at + 4];
}

// Everything but the sentence records, in file order, with the line blocks, event texts and
// the station and comment in place.
TEST_F(LoggedSurvey, TheFileHoldsTheHeaderLinesStationCommentAndEventsInOrder) {
    const std::string base = survey->files.front().stem().string();
    ASSERT_GE(records.size(), 3u);
    EXPECT_EQ(records[0], padded("ZEL601  W327GPS0 0 2"));
    std::string name = base;
    name.resize(9, ' ');
    EXPECT_EQ(records[1], padded("Hm" + name + "  0.200"));
    // Portrait screen, GGA, the instrument and GPS both on.
    EXPECT_EQ(records[2], padded("G   0.00   0.00 3 011"));

    std::vector<std::size_t> others;
    for (std::size_t i = 3; i < records.size(); ++i) {
        if (std::string("T=>@#!?\"").find(records[i][0]) == std::string::npos) others.push_back(i);
    }
    std::string kinds;
    for (std::size_t i : others) kinds += records[i][0];
    // Line block, start, pause, station and its time, comment, the second line block, start,
    // pause and the two run-end counts.
    ASSERT_EQ(kinds, "LBAZ*XXS*CLBAZ*XXXX");
    expect_line_block(records, others[0], "0", "       0.00", "S            1.000");
    const auto event = [&](std::size_t k) { return records[others[k]]; };
    const std::regex tick_tail(R"( {4}[ \d]{9}\d)");
    const auto expect_record = [&](std::size_t k, const std::string& head) {
        const std::string& r = event(k);
        EXPECT_EQ(r.substr(0, 12), head);
        EXPECT_TRUE(std::regex_match(r.substr(12), tick_tail)) << r;
    };
    expect_record(5, "X$STARTED1  ");  // the map view is shown when GPS is on
    expect_record(6, "X$PAUSED    ");
    expect_record(7, "S      25.50");
    EXPECT_EQ(event(8)[0], '*');
    expect_record(9, "CHELLO WORLD");  // cut to eleven characters
    // "Alternate": the new line starts at the last station, walking back the other way.
    expect_line_block(records, others[10], "1.00", "      25.50", "N           -1.000");
    expect_record(15, "X$STARTED1  ");
    expect_record(16, "X$PAUSED    ");
    EXPECT_EQ(others[17], records.size() - 2);
    // Station and time record share the tick they were written at.
    EXPECT_EQ(event(7).substr(16), event(8).substr(16));
}

// Readings: counted 000001 upward through both stretches without a gap or a repeat, each
// stretch an unbroken run of what the GRAD601 sent, the second one later; GPS fixes likewise,
// each taken as a position, and the run end counts them.
TEST_F(LoggedSurvey, EverySentenceSentWhileLoggingIsRecordedOnceInOrder) {
    const std::size_t first_start = event_at(records, "$STARTED");
    const std::size_t first_pause = event_at(records, "$PAUSED");
    ASSERT_LT(first_pause, records.size());
    std::vector<std::string> after_first(records.begin() + static_cast<std::ptrdiff_t>(first_pause + 1), records.end());
    const std::size_t second_start = first_pause + 1 + event_at(after_first, "$STARTED");
    const std::size_t second_pause = first_pause + 1 + event_at(after_first, "$PAUSED");
    ASSERT_LT(second_start, second_pause);
    ASSERT_LT(second_pause, records.size());

    const auto stretches_of = [&](const std::vector<RecordedSentence>& found, long& counter) {
        std::vector<std::vector<std::string>> stretches(2);
        for (const RecordedSentence& s : found) {
            EXPECT_EQ(s.counter, ++counter) << s.sentence;
            const bool first = s.first_record > first_start && s.first_record < first_pause;
            const bool second = s.first_record > second_start && s.first_record < second_pause;
            EXPECT_TRUE(first || second) << "recorded outside Logging: " << s.sentence;
            stretches[second ? 1 : 0].push_back(s.sentence);
        }
        return stretches;
    };

    long reading_counter = 0;
    const auto readings = stretches_of(sentence_families(records, 'T', '=', '>'), reading_counter);
    const std::vector<std::string> sent = emitted_sentences(with_device("grad601", kGrad601Options), 3000);
    ASSERT_GE(readings[0].size(), 15u);  // three seconds at ten readings a second
    ASSERT_GE(readings[1].size(), 10u);
    const std::size_t first_at = stretch_at(sent, readings[0]);
    const std::size_t second_at = stretch_at(sent, readings[1]);
    ASSERT_LT(first_at, sent.size()) << "the first stretch is not an unbroken run of what was sent";
    ASSERT_LT(second_at, sent.size()) << "the second stretch is not an unbroken run of what was sent";
    EXPECT_GT(second_at, first_at + readings[0].size());
    // Nothing lost at the edges either: a stretch holds about as many readings as the simulator
    // sends at ten a second between the start and the pause (a few in transit either way).
    const auto tick_of = [&](std::size_t at) { return std::stol(records[at].substr(16, 10)); };
    const long spans[] = {tick_of(first_pause) - tick_of(first_start), tick_of(second_pause) - tick_of(second_start)};
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_NEAR(static_cast<double>(readings[i].size()), spans[i] / 100.0, 3.0) << "stretch " << i;
    }

    long fix_counter = 0;
    const std::vector<RecordedSentence> fixes = sentence_families(records, '@', '#', '!');
    const auto fix_stretches = stretches_of(fixes, fix_counter);
    std::vector<std::string> sent_fixes;
    for (const std::string& s : emitted_sentences(with_device("nmea", kGpsOptions), 600)) {
        if (s.starts_with("$GPGGA,")) sent_fixes.push_back(s);
    }
    for (const auto& stretch : fix_stretches) {
        ASSERT_GE(stretch.size(), 1u);
        EXPECT_LT(stretch_at(sent_fixes, stretch), sent_fixes.size()) << stretch.front();
    }
    EXPECT_TRUE(std::all_of(fixes.begin(), fixes.end(), [](const RecordedSentence& f) { return f.flag == 'p'; }));
    char counts[2][32];
    std::snprintf(counts[0], sizeof counts[0], "X$F %6ld", fix_counter);
    std::snprintf(counts[1], sizeof counts[1], "X$P %6ld", fix_counter);
    EXPECT_EQ(records[records.size() - 2].substr(0, 10), counts[0]);
    EXPECT_EQ(records.back().substr(0, 10), counts[1]);
    EXPECT_FALSE(std::any_of(records.begin(), records.end(), [](const std::string& r) { return r[0] == '?'; }));
}

// The reading fields are grey in Monitor and Stand By and green while Logging; the station typed in Stand By
// shows in its field at once.
TEST_F(LoggedSurvey, TheScreenShowsTheRunStateAndTheStation) {
    const StatusLineProbe probe({240, 320});
    const platform::Bitmap monitor = screenshot(scratch / "monitor.png");
    const platform::Bitmap standby = screenshot(scratch / "standby.png");
    const platform::Bitmap logging = screenshot(scratch / "logging.png");
    const platform::Bitmap station = screenshot(scratch / "station.png");
    ASSERT_EQ(monitor.width(), 240);
    ASSERT_EQ(standby.width(), 240);
    ASSERT_EQ(logging.width(), 240);
    ASSERT_EQ(station.width(), 240);
    for (StatusField field : {StatusField::Reading1, StatusField::Reading2}) {
        SCOPED_TRACE("reading field " + std::to_string(static_cast<int>(field)));
        for (const platform::Bitmap* idle : {&monitor, &standby}) {
            EXPECT_GT(StatusLineProbe::share_of(*idle, probe[field], kLightGrey), 0.5);
            EXPECT_EQ(StatusLineProbe::share_of(*idle, probe[field], kReadingGreen), 0.0);
        }
        EXPECT_GT(StatusLineProbe::share_of(logging, probe[field], kReadingGreen), 0.5);
        EXPECT_EQ(StatusLineProbe::share_of(logging, probe[field], kLightGrey), 0.0);
    }
    EXPECT_EQ(probe.differences(station, StatusField::Station, "25.50      ", kLightGrey), 0);
}

}  // namespace
}  // namespace zel::test
