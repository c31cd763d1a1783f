// The G823 executable headless with a script, on an instrument played by zel-devsim that keeps a
// copy of every byte it sent: every whole sentence sent while Logging is in the data file, once
// and in order; a silence shows as a break on the screen and in the file.
#include <algorithm>
#include <string>
#include <vector>

#include "device_emissions.h"
#include "instruments/g823/g823_family.h"
#include "logged_run.h"
#include "screen_probe.h"
#include "survey_file.h"

namespace zel::test {
namespace {

bool is_block(std::string_view b) {
    const auto digits = [](std::string_view t) {
        return std::all_of(t.begin(), t.end(),
                           [](char c) { return (c >= '0' && c <= '9') || c == ' ' || c == '.' || c == '-'; });
    };
    return b.size() == 16 && (b[0] == '0' || b[0] == '1') && digits(b.substr(1, 9)) && b[10] == ',' &&
           digits(b.substr(11, 4)) && b[15] == ',';
}

// The whole sentences in what the instrument sent, each without its "$" and CR LF: noise, cut and
// over-long sentences passed over.
std::vector<std::string> whole_sentences(const std::string& sent, int sensors) {
    const std::size_t length = 16 * static_cast<std::size_t>(sensors);
    std::vector<std::string> found;
    for (std::size_t at = sent.find('$'); at != std::string::npos; at = sent.find('$', at + 1)) {
        // The device may have been stopped in the middle of its last sentence.
        if (at + 1 + length + 2 > sent.size() || sent.compare(at + 1 + length, 2, "\r\n") != 0) continue;
        const std::string body = sent.substr(at + 1, length);
        bool whole = true;
        for (std::size_t b = 0; b < length; b += 16) whole = whole && is_block(std::string_view(body).substr(b, 16));
        if (whole) found.push_back(body);
    }
    return found;
}

// The recorded readings split at each pause: the runs of sentences that must stand unbroken in
// what was sent.
std::vector<std::vector<std::string>> logged_stretches(const std::vector<std::string>& records,
                                                       const std::vector<RecordedSentence>& readings) {
    std::vector<std::vector<std::string>> stretches(1);
    std::size_t next = 0;
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (records[i].starts_with("X$PAUSED") && !stretches.back().empty()) stretches.emplace_back();
        if (next < readings.size() && readings[next].first_record == i)
            stretches.back().push_back(readings[next++].sentence.substr(1));
    }
    if (stretches.back().empty()) stretches.pop_back();
    return stretches;
}

class G823Executable : public LoggedRunTest {};

// Twenty sentences a second, faster than the run timer ticks, with noise, cut and over-long
// sentences and invalid sensors among them: File, Go, a marker key, Pause, a quick new line,
// Go again, Pause, Exit. Each stretch of Logging is an unbroken run of the whole sentences sent,
// numbered on from 1; one marker key marks five readings.
TEST_F(G823Executable, EveryWholeSentenceSentWhileLoggingIsRecordedOnceInOrder) {
    const LoggedRun run =
        log_run(ZEL_G823_EXE, kG823Family,
                {"--sensors", "2", "--rate", "20", "--invalid-every", "7", "--invalid-sensor", "2", "--cut-short",
                 "every=11", "--noise", "every=5", "--long-sentence", "every=13", "--long-length", "200"},
                "key L\nwait 1000\nkey F\nwait 600\nkey Enter\nwait 600\nkey G\nwait 800\nkey F\n"
                "wait 1500\nkey P\nwait 600\nkey Q\nwait 600\nkey Enter\nwait 600\nkey G\nwait 1500\n"
                "key P\nwait 600\nkey X\nwait 600\nkey Enter\nwait 600\n",
                ".823", {"--screen", "320x240"});
    const std::vector<std::string>& records = run.records;
    ASSERT_GT(records.size(), 10u);
    EXPECT_EQ(records[0].substr(0, 9), "ZEL823  W");
    EXPECT_NE(std::find(records.begin(), records.end(), "G   0.00   1.00" + std::string(11, ' ')), records.end())
        << "the sensor offsets of sensors 1 and 2 in the header";
    EXPECT_EQ(exported_channels(run.file), (std::vector<std::string>{"total_field[nT]", "signal"}));

    const std::vector<RecordedSentence> readings = sentence_families(records, 'T', '=', '>');
    const std::vector<std::string> sent = whole_sentences(run.sent, 2);
    const auto stretches = logged_stretches(records, readings);
    ASSERT_EQ(stretches.size(), 2u);
    for (const auto& stretch : stretches) {
        EXPECT_GE(stretch.size(), 20u) << "twenty a second for 1.5 s and more";
        EXPECT_LT(stretch_at(sent, stretch), sent.size()) << "a stretch is no unbroken run of the sentences sent";
    }
    for (std::size_t i = 0; i < readings.size(); ++i) {
        EXPECT_EQ(readings[i].counter, static_cast<long>(i + 1));
        if (i > 0) {
            EXPECT_GE(readings[i].tick, readings[i - 1].tick);
        }
    }
    std::string markers;
    for (const RecordedSentence& r : readings) markers += r.sentence[0];
    EXPECT_NE(markers.find("TMMMMMT"), std::string::npos) << markers;
    EXPECT_EQ(std::count(markers.begin(), markers.end(), 'M'), 5) << markers;
    EXPECT_NE(
        std::find_if(readings.begin(), readings.end(), [](const RecordedSentence& r) { return r.sentence[17] == '1'; }),
        readings.end())
        << "an invalid sensor is recorded as sent";
}

// Five sensors in portrait quarter-VGA; the instrument falls silent for five seconds while
// Logging. The run timer finds it overdue: a break in the file, every value field blanked and
// "please" and "wait..." in the second and third; then the readings come back and are recorded.
TEST_F(G823Executable, FiveSensorsShowABreakInTheirOwnFieldsWhenTheInstrumentFallsSilent) {
    preset(kG823Build, [](Settings& s) { s.sensors = 5; });
    constexpr int kShots = 30;
    std::string steps = "key L\nwait 1000\nkey F\nwait 600\nkey Enter\nwait 600\nkey G\nwait 600\n";
    for (int i = 0; i < kShots; ++i)
        steps += "screenshot " + (scratch / ("shot" + std::to_string(i) + ".png")).string() + "\nwait 300\n";
    steps += "wait 2500\nkey P\nwait 600\nkey X\nwait 600\nkey Enter\nwait 600\n";
    const LoggedRun run = log_run(ZEL_G823_EXE, kG823Family,
                                  {"--sensors", "5", "--rate", "10", "--silent-after", "70", "--silent-for", "5"},
                                  steps, ".823", {"--screen", "240x320"});
    const std::vector<std::string>& records = run.records;
    const std::size_t conn_break = event_at(records, "$CONN BREAK");
    ASSERT_LT(conn_break, records.size());
    const std::vector<RecordedSentence> readings = sentence_families(records, 'T', '=', '>');
    const std::vector<std::string> sent = whole_sentences(run.sent, 5);
    std::vector<std::string> before, after;
    for (const RecordedSentence& r : readings)
        (r.first_record < conn_break ? before : after).push_back(r.sentence.substr(1));
    ASSERT_GE(before.size(), 5u);
    ASSERT_GE(after.size(), 5u) << "the readings came back after the silence";
    EXPECT_LT(stretch_at(sent, before), sent.size());
    EXPECT_LT(stretch_at(sent, after), sent.size());
    EXPECT_EQ(stretch_at(sent, after), stretch_at(sent, before) + before.size()) << "nothing sent was lost";

    const StatusLineProbe probe({240, 320});
    const G823Fields fields = probe.g823_fields(5);
    ASSERT_EQ(fields.count, 5);
    // Neighbouring fields share a row, which the later drawn of the two paints, and the first
    // field's top row lies under the speed bar's window: a field's text is checked above its last
    // row, its blankness between its first and last rows.
    const auto text_part = [&](int k) {
        platform::Rect r = fields.value[static_cast<std::size_t>(k - 1)];
        if (k < fields.count) r.bottom -= 1;
        return r;
    };
    const auto blank_part = [&](int k) {
        platform::Rect r = text_part(k);
        r.top += 1;
        return r;
    };
    int showing_break = 0;
    for (int i = 0; i < kShots; ++i) {
        const std::filesystem::path png = scratch / ("shot" + std::to_string(i) + ".png");
        if (!std::filesystem::exists(png)) continue;
        const platform::Bitmap shot = screenshot(png);
        if (shot.width() != 240) continue;
        bool blank = true;
        for (int k : {1, 4, 5}) blank = blank && StatusLineProbe::share_of(shot, blank_part(k), kLightGrey) == 1.0;
        showing_break += blank && probe.differences(shot, text_part(2), "   please", kLightGrey) == 0 &&
                         probe.differences(shot, text_part(3), "   wait...", kLightGrey) == 0;
    }
    EXPECT_GE(showing_break, 2);
}

}  // namespace
}  // namespace zel::test
