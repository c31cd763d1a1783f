// The Ferex executable headless with a script, on a probe array played by zel-devsim that keeps a
// copy of every byte it sent: every frame sent while Logging is in the data file once, in order,
// as the reading of its probe or, when it was no frame, as the raw record the reader wrote.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "instruments/ferex/ferex_family.h"
#include "instruments/ferex/ferex_frame.h"
#include "instruments/ferex/ferex_framer.h"
#include "instruments/ferex/ferex_reading.h"
#include "logged_run.h"
#include "screen_probe.h"

namespace zel::test {
namespace {

using namespace std::chrono_literals;

// What a record of each frame or malformed collection in the bytes sent starts with: "T", the
// probe digit (0 for what is no frame) and the bytes, blank-padded to four; and its value column.
struct Expected {
    std::string start;
    std::string value;
    bool operator==(const Expected&) const = default;
};
std::vector<Expected> expected_records(const std::string& sent) {
    FerexFramer framer;
    std::vector<Expected> out;
    for (const char c : sent) {
        const auto event = framer.feed(static_cast<std::uint8_t>(c));
        if (!event) continue;
        const auto bytes = event->view();
        std::string raw(bytes.begin(), bytes.end());
        raw.resize(kFerexFrameSize, ' ');
        if (event->kind == FerexFramer::Event::Kind::Frame) {
            out.push_back({"T" + std::to_string(ferex_probe(bytes[0])) + raw,
                           ferex_reading_text(ferex_reading(bytes)).substr(1)});
        } else {
            out.push_back({"T0" + raw, "     0.000"});
        }
    }
    return out;
}

// The reading records of each stretch of Logging, in file order.
std::vector<std::vector<Expected>> logged_stretches(const std::vector<std::string>& records) {
    std::vector<std::vector<Expected>> stretches(1);
    for (const std::string& r : records) {
        if (r.starts_with("X$PAUSED ") && !stretches.back().empty()) stretches.emplace_back();
        if (r[0] == 'T') stretches.back().push_back({r.substr(0, 6), r.substr(6, 10)});
    }
    if (stretches.back().empty()) stretches.pop_back();
    return stretches;
}

// Each stretch is a run of what was sent, with nothing left out, doubled or reordered, and the
// stretches follow each other in the order sent.
void expect_sent_in_order(const std::vector<std::vector<Expected>>& stretches, const std::vector<Expected>& sent) {
    auto from = sent.begin();
    for (std::size_t i = 0; i < stretches.size(); ++i) {
        const auto at = std::search(from, sent.end(), stretches[i].begin(), stretches[i].end());
        ASSERT_NE(at, sent.end()) << "stretch " << i << " of " << stretches[i].size()
                                  << " records is no unbroken run of what the probes sent";
        from = at + static_cast<std::ptrdiff_t>(stretches[i].size());
    }
}

std::size_t count_starting(const std::vector<std::string>& records, std::string_view prefix) {
    return static_cast<std::size_t>(
        std::count_if(records.begin(), records.end(), [&](const std::string& r) { return r.starts_with(prefix); }));
}

class FerexExecutable : public LoggedRunTest {
protected:
    FerexExecutable() : LoggedRunTest("zel-ferex") {}
};

// The profile view, File, Go, Pause, a quick new line, Go again, Pause and Exit: both stretches
// of Logging hold every frame of the four probes as sent, 0x00 bytes and negative values included.
TEST_F(FerexExecutable, EveryFrameSentWhileLoggingIsRecordedOnceInOrder) {
    const LoggedRun run =
        log_run(ZEL_FEREX_EXE, kFerexFamily, {"--rate", "20"},
                "key L\nwait 300\nkey T\nwait 700\nkey F\nwait 600\nkey Enter\nwait 600\n"
                "key G\nwait 2000\nkey P\nwait 600\nkey Q\nwait 600\nkey Enter\nwait 600\nkey G\nwait 1500\n"
                "key P\nwait 600\nkey X\nwait 600\nkey Enter\nwait 600\n",
                ".FRX");
    EXPECT_EQ(exported_channels(run.file), (std::vector<std::string>{"gradient[nT]"}));
    const std::vector<Expected> sent = expected_records(run.sent);
    const auto stretches = logged_stretches(run.records);
    ASSERT_EQ(stretches.size(), 2u);
    EXPECT_GE(stretches[0].size(), 30u) << "twenty frames a second for two seconds";
    EXPECT_GE(stretches[1].size(), 20u);
    expect_sent_in_order(stretches, sent);

    EXPECT_EQ(count_starting(run.records, "T0"), 0u) << "a clean stream has no malformed frame";
    for (char probe : {'1', '2', '3', '4'})
        EXPECT_GT(count_starting(run.records, std::string("T") + probe), 5u) << "probe " << probe;
    const auto negative = [](const Expected& e) { return e.value.find('-') != std::string::npos; };
    const auto with_nul = [](const Expected& e) { return e.start.find('\0') != std::string::npos; };
    std::vector<Expected> logged = stretches[0];
    logged.insert(logged.end(), stretches[1].begin(), stretches[1].end());
    EXPECT_TRUE(std::any_of(logged.begin(), logged.end(), negative));
    EXPECT_TRUE(std::any_of(logged.begin(), logged.end(), with_nul));
}

// Early end bytes, start bytes without bit 7, frames a byte too long or cut short, and noise: the
// reader's raw records and the readings sit whole and in the order of the bytes sent.
TEST_F(FerexExecutable, MalformedFramesAmongGoodOnesAreRecordedRawInTheirPlace) {
    const LoggedRun run = log_run(ZEL_FEREX_EXE, kFerexFamily,
                                  {"--rate", "25", "--early-end", "every=7", "--no-start", "every=11", "--long-frame",
                                   "every=13", "--cut-frame", "every=17", "--noise", "every=19"},
                                  "key L\nwait 1000\nkey F\nwait 600\nkey Enter\nwait 600\nkey G\nwait 3000\n"
                                  "key P\nwait 600\nkey X\nwait 600\nkey Enter\nwait 600\n",
                                  ".FRX");
    const std::vector<Expected> sent = expected_records(run.sent);
    const auto stretches = logged_stretches(run.records);
    ASSERT_EQ(stretches.size(), 1u);
    EXPECT_GE(stretches[0].size(), 60u);
    expect_sent_in_order(stretches, sent);
    EXPECT_GE(count_starting(run.records, "T0"), 10u);
    // The reader's records, too, lie between the events of the stretch.
    const auto first = [&](std::string_view prefix) {
        return std::find_if(run.records.begin(), run.records.end(),
                            [&](const std::string& r) { return r.starts_with(prefix); }) -
               run.records.begin();
    };
    const auto last_reading =
        std::find_if(run.records.rbegin(), run.records.rend(), [](const std::string& r) { return r[0] == 'T'; });
    EXPECT_LT(first("X$STARTED"), first("T"));
    EXPECT_LT(run.records.rend() - last_reading - 1, first("X$PAUSED "));
}

// Two probes, then silence: every overdue check is a break with its event record and the fields of
// the two probes filled red; the 25th ends the run and the program once the message is answered.
TEST_F(FerexExecutable, ASilentArrayBreaksTwentyFourTimesAndTheTwentyFifthCheckEndsTheRun) {
    const std::filesystem::path shot = scratch / "break.png";
    const auto started = std::chrono::steady_clock::now();
    const LoggedRun run =
        log_run(ZEL_FEREX_EXE, kFerexFamily, {"--probes", "2", "--silent-after", "100", "--silent-for", "120"},
                "key L\nwait 1000\nkey F\nwait 600\nkey Enter\nwait 600\nkey G\nwait 6000\nscreenshot " +
                    shot.string() + "\nwait 28000\nkey Enter\nwait 60000\n",
                ".FRX");
    EXPECT_LT(std::chrono::steady_clock::now() - started, 60s) << "the program ran on to the script's end";

    EXPECT_EQ(count_starting(run.records, "X$CONN BREAK"), 24u);
    EXPECT_EQ(count_starting(run.records, "X$CONN END  "), 1u);
    EXPECT_GT(count_starting(run.records, "T1"), 10u);

    const StatusLineProbe probe({240, 320}, kFerexBuild);
    ASSERT_TRUE(std::filesystem::exists(shot));
    const platform::Bitmap screen = screenshot(shot);
    const platform::Color red = platform::rgb(255, 0, 0);
    EXPECT_GT(StatusLineProbe::share_of(screen, probe[StatusField::Reading1], red), 0.9);
    EXPECT_GT(StatusLineProbe::share_of(screen, probe[StatusField::Reading2], red), 0.9);
    EXPECT_EQ(StatusLineProbe::share_of(screen, probe[StatusField::Reading3], red), 0.0) << "probe 3 never reported";
}

}  // namespace
}  // namespace zel::test
