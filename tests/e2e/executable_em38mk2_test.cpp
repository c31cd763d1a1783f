// The EM38-MK2 executable headless with a script on a meter played by zel-devsim: the data file
// is held against every byte the meter sent.
#include <string>
#include <vector>

#include "instruments/em38mk2/em38mk2_family.h"
#include "instruments/em38mk2/em38mk2_frame.h"
#include "logged_run.h"

namespace zel::test {
namespace {

constexpr int kAuto = 0;
constexpr int kManual = 2;

// The whole frames in what the meter sent, as the frame rules find them (the framer has its own
// tests against the rules).
std::vector<std::string> sent_frames(const std::string& sent) {
    std::vector<std::string> frames;
    Em38Mk2Framer framer;
    for (char c : sent)
        if (const auto f = framer.feed(static_cast<std::uint8_t>(c)))
            frames.emplace_back(reinterpret_cast<const char*>(f->data()), f->size());
    return frames;
}

bool is_reading(const std::string& r) { return r[0] == 'T' || r[0] == 't' || r[0] == '2'; }

std::vector<std::vector<std::string>> stretches_of(const std::vector<std::string>& records) {
    return reading_stretches(records, is_reading, kEm38Mk2FrameBytes);
}

class Em38Mk2Executable : public LoggedRunTest {
protected:
    Em38Mk2Executable() : LoggedRunTest("zel-em38mk2") {}
    void preset_mk2(int survey_mode, float interval, int dipole = 0) {
        preset(kEm38Mk2Build, [=](Settings& s) {
            s.survey_mode = survey_mode;
            s.reading_interval = interval;
            s.manual_samples = 1;
            s.dipole_mode = dipole;
            s.em38mk2_calibration = {0.5f, 0.25f, -0.5f, 0.125f, 1.0f, -2.0f};
        });
    }
};

// Among broken terminators, frames of another start and noise, every whole frame is recorded once,
// in order, its 14 bytes as sent (0x00, CR, LF and 0xFF among them); the header repeats the factors.
TEST_F(Em38Mk2Executable, EveryWholeFrameIsRecordedByteForByte) {
    preset_mk2(kAuto, 0.02f);
    const LoggedRun run = log_run(ZEL_EM38MK2_EXE, kEm38Mk2Family,
                                  {"--rate", "40", "--marker-every", "5", "--broken-end", "every=11", "--wrong-kind",
                                   "every=13", "--noise", "every=7", "--seed", "2"},
                                  logging_steps(3000), ".382");
    ASSERT_GT(run.records.size(), 10u);
    EXPECT_EQ(exported_channels(run.file),
              (std::vector<std::string>{"conductivity_v_1m[mS/m]", "conductivity_h_1m[mS/m]", "inphase_v_1m[ppt]",
                                        "inphase_h_1m[ppt]", "conductivity_v_05m[mS/m]", "conductivity_h_05m[mS/m]",
                                        "inphase_v_05m[ppt]", "inphase_h_05m[ppt]"}));
    EXPECT_EQ(run.records[0].substr(0, 12), "ZEL382  W327");
    EXPECT_EQ(run.records[3].substr(0, 12), "O1     1.000");  // c4, then its previous value
    EXPECT_EQ(run.records[5].substr(0, 12), "O3     0.500");  // c0
    const auto stretches = stretches_of(run.records);
    ASSERT_EQ(stretches.size(), 1u);
    EXPECT_GE(stretches[0].size(), 80u) << "forty frames a second for 3 s, less the spoilt ones";
    expect_every_strideth_frame(stretches, sent_frames(run.sent), 1);
}

// Manual with the dipole "Both": each marked frame is a reading, and a station's second one is of
// kind "2".
TEST_F(Em38Mk2Executable, AStationsSecondReadingIsKindTwo) {
    preset_mk2(kManual, 0.2f, 2);
    const LoggedRun run =
        log_run(ZEL_EM38MK2_EXE, kEm38Mk2Family, {"--rate", "40", "--marker-every", "6"}, logging_steps(3000), ".382");
    std::vector<std::string> readings;
    for (const std::string& r : run.records)
        if (is_reading(r)) readings.push_back(r.substr(0, 14));
    ASSERT_GE(readings.size(), 10u);
    std::vector<std::string> marked;
    for (const std::string& f : sent_frames(run.sent))
        if (f[1] != 2 && f[1] != 6) marked.push_back(f);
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

}  // namespace
}  // namespace zel::test
