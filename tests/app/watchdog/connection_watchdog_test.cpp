/*
 * Drives ConnectionWatchdog tick by tick against a manual clock and an AppState, comparing the
 * WatchdogActions list each on_tick returns with the exact expected sequence. The fixture plays
 * the instrument reader: deliver stamps the data or frame tick and usually clears no_data_counter,
 * while run_steps moves the clock and calls on_tick, so the order of deliver and run_steps calls
 * decides what the watchdog sees as silence. Rules come from watchdog_rule, which picks a family,
 * the tick compared and a time-out from the build, a type setting and a mode; the last test checks
 * that table row by row.
 */
#include "app/watchdog/connection_watchdog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "core/catalogue/catalogue.h"

namespace zel {

// Readable failures: "WriteEvent 0 $CONN BREAK".
void PrintTo(const WatchdogAction& a, std::ostream* os) {
    *os << static_cast<int>(a.step) << " " << a.value << " " << a.text;
}

namespace {

namespace fs = std::filesystem;
using enum WatchdogStep;

// Actions of one break for kGrad601Build while a data file is open: an event record, the two
// reading fields replaced by a waiting message, and StartRunTimer 1000, which matches the 1000 ms
// spacing of the later checks in these tests.
const WatchdogActions kGrad601Break{
    {StopRunTimer},
    {WriteEvent, 0, "$CONN BREAK"},
    {RestartProfileTraces},
    {BlankReadingField, 1},
    {BlankReadingField, 2},
    {WriteReadingField, 1, "   please"},
    {WriteReadingField, 2, "   wait..."},
    {StartRunTimer, 1000},
    {FocusLoggingWindow},
};

// The end of a run when the connection is lost with a data file open and GPS enabled; compared
// with the test that has neither, WriteEvent and CloseGpsPort are the steps those two add.
const WatchdogActions kLostWithFileAndGps{
    {ClearMapUpdate},
    {StopRunTimer},
    {WriteEvent, 0, "$CONN END  "},
    {CloseGpsPort},
    {SetStandBy},
    {BlankAllReadingFields},
    {ShowMessage, 0, "NO CONNECTION Press <ENTER> to STOP"},
    {CloseRunWindows},
    {LeaveRunForced},
};

// One run-timer tick at a time, with the reader's deliveries in between.
struct Step {
    // Clock tick set just before on_tick.
    platform::Tick at;
    // The whole action list on_tick must return, empty when the check finds nothing overdue.
    WatchdogActions expected;
};

class ConnectionWatchdogTest : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the XXXXXX in place, so the buffer must be writable and the directory
        // name is read back from it.
        std::string pattern = (fs::temp_directory_path() / "zel-watchdog-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
    }
    // Removes the data file written by open_data_file together with the directory.
    void TearDown() override { fs::remove_all(m_dir); }

    // Tests that skip this, such as the lost-without-file test, expect no WriteEvent step in their
    // sequences.
    void open_data_file() { ASSERT_TRUE(app.data_file.open_for_append(m_dir / "run.601")); }

    // A sentence arrives: the reader stamps its tick and clears the counter.
    void deliver(platform::Tick at, LastDataTick tick = LastDataTick::Data, bool resets_counter = true) {
        (tick == LastDataTick::Data ? app.run.instrument_data_tick : app.run.instrument_frame_tick).store(at);
        // Passing resets_counter false stands for a reader that stamps ticks but never clears the
        // counter, so overdue checks keep adding up.
        if (resets_counter) app.run.no_data_counter.store(0);
    }

    // Each step sets the tick and runs exactly one check; deliveries between checks need separate
    // calls around run_steps.
    void run_steps(ConnectionWatchdog& watchdog, const std::vector<Step>& steps) {
        for (const Step& step : steps) {
            SCOPED_TRACE("tick at " + std::to_string(step.at));
            clock.set_tick(step.at);
            EXPECT_EQ(watchdog.on_tick(app), step.expected);
        }
    }

    fs::path m_dir;
    // Declared before app, so it is constructed first when app is built with it; its tick stays
    // where set_tick last put it.
    platform::ManualClock clock{0};
    AppState app{kGrad601Build, clock};
};

// Time-out 2000 from the tick at 0: 2070 is the first overdue check, the five breaks at 2070 to
// 6070 raise the counter to five, and the sixth overdue check at 7070 gives up.
TEST_F(ConnectionWatchdogTest, Grad601SilenceBreaksFiveTimesThenIsLost) {
    open_data_file();
    app.settings.gps_enabled = 1;
    ConnectionWatchdog watchdog(watchdog_rule(kGrad601Build, 0, Em61Mk2Mode::Triggered));
    deliver(0);
    run_steps(watchdog, {
                            {70, {}},
                            {2000, {}},  // exactly the time-out is not yet overdue
                            {2070, kGrad601Break},
                            {3070, kGrad601Break},
                            {4070, kGrad601Break},
                            {5070, kGrad601Break},
                            {6070, kGrad601Break},
                            {7070, kLostWithFileAndGps},
                            {8070, {}},  // the run is being left
                        });
    EXPECT_TRUE(watchdog.lost());
}

TEST_F(ConnectionWatchdogTest, Grad601DataResumingEndsTheBreakSilently) {
    open_data_file();
    ConnectionWatchdog watchdog(watchdog_rule(kGrad601Build, 0, Em61Mk2Mode::Triggered));
    deliver(0);
    // Two breaks leave the counter at two; the delivery at 3500 clears it, and 4070 and 5070 are
    // only 570 and 1570 ms after that sentence.
    run_steps(watchdog, {{2070, kGrad601Break}, {3070, kGrad601Break}});
    deliver(3500);
    run_steps(watchdog, {{4070, {}}, {5070, {}}});
    EXPECT_EQ(app.run.no_data_counter.load(), 0);
    // A new silence counts from one again: five more breaks before the end.
    run_steps(watchdog, {{5501, kGrad601Break}, {6501, kGrad601Break}, {7501, kGrad601Break},
                         {8501, kGrad601Break}, {9501, kGrad601Break}});
    // 5501 is 2001 ms after 3500, the first overdue moment; five breaks from a cleared counter
    // stop short of giving up.
    EXPECT_FALSE(watchdog.lost());
}

TEST_F(ConnectionWatchdogTest, TickStampedJustAfterTheCheckReadItIsNotSilence) {
    ConnectionWatchdog watchdog(watchdog_rule(kGrad601Build, 0, Em61Mk2Mode::Triggered));
    // The data tick 100005 is five ms after the check at 100000, so the difference is negative, or
    // wraps to a huge value if computed unsigned; the watchdog must read it as fresh data, not as
    // overdue.
    deliver(100005);
    run_steps(watchdog, {{100000, {}}});
    // Across the 32-bit wrap as well.
    deliver(10);
    // 0xFFFFFF00 lies 266 ticks before the stamped 10 across the wrap, and 1500 is 1490 ticks
    // after it, below the 2000 ms time-out; neither check may count as silence.
    run_steps(watchdog, {{0xFFFFFF00u, {}}, {1500, {}}});
    EXPECT_EQ(app.run.no_data_counter.load(), 0);
}

TEST_F(ConnectionWatchdogTest, LostWithoutFileOrGpsSkipsTheirSteps) {
    app.settings.gps_enabled = 0;
    ConnectionWatchdog watchdog(watchdog_rule(kGrad601Build, 0, Em61Mk2Mode::Triggered));
    deliver(0);
    // Presetting the counter to five makes the first overdue check, 1 ms past the time-out, the
    // one that gives up, with no break before it.
    app.run.no_data_counter.store(5);
    clock.set_tick(2001);
    // Without a data file and with GPS off, the lost sequence lacks the WriteEvent and
    // CloseGpsPort steps of kLostWithFileAndGps and otherwise keeps their order.
    EXPECT_EQ(watchdog.on_tick(app), (WatchdogActions{{ClearMapUpdate},
                                                      {StopRunTimer},
                                                      {SetStandBy},
                                                      {BlankAllReadingFields},
                                                      {ShowMessage, 0, "NO CONNECTION Press <ENTER> to STOP"},
                                                      {CloseRunWindows},
                                                      {LeaveRunForced}}));
}

TEST_F(ConnectionWatchdogTest, G823LetsASentenceThroughEveryTickAndMarksItsSensors) {
    const BuildConfig g823{.type = InstrumentType::G823};
    // Three sensors: the break blanks fields 1 to 3 and writes the waiting message in fields 2 and
    // 3, one field later than the two-field kGrad601Break.
    app.settings.sensors = 3;
    ConnectionWatchdog watchdog(watchdog_rule(g823, 0, Em61Mk2Mode::Triggered));
    deliver(0);
    clock.set_tick(500);
    // At 500 nothing is overdue, yet on_tick sets g823_ready to 1; it is cleared by hand so the
    // overdue check at 1001 shows that it sets it again.
    EXPECT_TRUE(watchdog.on_tick(app).empty());
    EXPECT_EQ(app.run.g823_ready.load(), 1);
    app.run.g823_ready.store(0);
    clock.set_tick(1001);
    // No data file is open here, and this break carries no WriteEvent step.
    EXPECT_EQ(watchdog.on_tick(app), (WatchdogActions{{StopRunTimer},
                                                      {RestartProfileTraces},
                                                      {BlankReadingField, 1},
                                                      {BlankReadingField, 2},
                                                      {BlankReadingField, 3},
                                                      {WriteReadingField, 2, "   please"},
                                                      {WriteReadingField, 3, "   wait..."},
                                                      {StartRunTimer, 1000},
                                                      {FocusLoggingWindow}}));
    EXPECT_EQ(app.run.g823_ready.load(), 1);
    // Ten overdue checks since the last sentence end the run.
    for (platform::Tick at = 2001; at <= 9001; at += 1000) {
        clock.set_tick(at);
        EXPECT_EQ(watchdog.on_tick(app).back(), (WatchdogAction{FocusLoggingWindow})) << at;
    }
    clock.set_tick(10001);
    EXPECT_EQ(watchdog.on_tick(app).back(), (WatchdogAction{LeaveRunForced}));
}

TEST_F(ConnectionWatchdogTest, FerexCountsOverdueChecksOverTheWholeRun) {
    const BuildConfig ferex{.type = InstrumentType::Ferex};
    // Time-out 200 on the frame tick: each check comes 201 ms after the last stamp, so every one
    // is overdue even though data arrived between them.
    ConnectionWatchdog watchdog(watchdog_rule(ferex, 0, Em61Mk2Mode::Triggered));
    platform::Tick now = 0;
    for (int check = 1; check <= 25; ++check) {
        // Data comes in between, but the Ferex reader never clears the counter.
        deliver(now, LastDataTick::Frame, false);
        now += 201;
        clock.set_tick(now);
        const WatchdogActions steps = watchdog.on_tick(app);
        ASSERT_FALSE(steps.empty()) << check;
        // Only the 25th check ends the run, because the counter is never cleared.
        EXPECT_EQ(steps.back().step == LeaveRunForced, check == 25) << check;
        if (check < 25) {
            // Third action of each break before the last; the rest of the break sequence is left
            // unchecked.
            EXPECT_EQ(steps[2], (WatchdogAction{FillFlaggedFerexFieldsRed})) << check;
        }
    }
}

TEST_F(ConnectionWatchdogTest, EmFamilyRecordsOneBreakAndGivesUpAfterTenSeconds) {
    open_data_file();
    app.settings.gps_enabled = 0;
    const BuildConfig em38{.type = InstrumentType::Em38};
    ConnectionWatchdog watchdog(watchdog_rule(em38, 0, Em61Mk2Mode::Triggered));
    // The display part of an EmFamily break: four fields blanked, a two-line message in fields 2
    // and 3, and no timer steps.
    const WatchdogActions shown{{RestartProfileTraces},      {BlankReadingField, 1},
                                {BlankReadingField, 2},      {BlankReadingField, 3},
                                {BlankReadingField, 4},      {WriteReadingField, 2, "Conn Break"},
                                {WriteReadingField, 3, "TRYING..."}, {FocusLoggingWindow}};
    // Only the first overdue check of a break also writes the $CONN BREAK record, placed before
    // the display steps.
    WatchdogActions first{{WriteEvent, 0, "$CONN BREAK"}};
    first.insert(first.end(), shown.begin(), shown.end());

    deliver(0);
    // 1000 is not overdue and 1001 is, as with a 1000 ms time-out; 1001 starts the break, and the
    // nine checks 2001 to 10001 repeat only the display.
    std::vector<Step> silent{{1000, {}}, {1001, first}};
    for (platform::Tick at = 2001; at <= 10001; at += 1000) silent.push_back({at, shown});
    run_steps(watchdog, silent);

    // Data return: the break is over, and the next silence is a new break with its own record.
    deliver(10500);
    // 11001 is 501 ms after the delivery at 10500; 11501 is 1001 ms after it, so a new break
    // begins with its own record.
    run_steps(watchdog, {{11001, {}}, {11501, first}, {21000, shown}});

    // The lost steps follow the display steps in the same list; GPS is off, so there is no
    // CloseGpsPort, and the message also names <OK>.
    WatchdogActions lost = shown;
    lost.insert(lost.end(), {{ClearMapUpdate},
                             {StopRunTimer},
                             {WriteEvent, 0, "$CONN END  "},
                             {SetStandBy},
                             {BlankAllReadingFields},
                             {ShowMessage, 0, "NO CONNECTION Press <ENTER> or <OK> to STOP"},
                             {CloseRunWindows},
                             {LeaveRunForced}});
    // 21501 is 10000 ms after this break began at 11501 and 11001 ms after the last data; 21000
    // was 9499 and 10500, 10001 in the first break was 9000 and 10001, and none of those gave up.
    run_steps(watchdog, {{21501, lost}});
}

TEST_F(ConnectionWatchdogTest, MineLabF3MarksBreaksButNeverGivesUp) {
    open_data_file();
    const BuildConfig f3{.type = InstrumentType::Em61Mk2, .em61_f3 = true};
    ConnectionWatchdog watchdog(watchdog_rule(f3, kEm61Mk2TypeMineLabF3, Em61Mk2Mode::Triggered));
    // deliver stamps the frame tick only at 0, so every later check is overdue against the 1500 ms
    // time-out.
    deliver(0, LastDataTick::Frame);
    const WatchdogActions red{{WriteEvent, 0, "$CONN BREAK"}, {FillReadingFieldRed, 1}, {FillReadingFieldRed, 2}};
    // Each overdue check, not only the first, writes the $CONN BREAK record and fills fields 1 and
    // 2 red; fifty-nine such checks never end the run.
    for (platform::Tick at = 2000; at <= 60000; at += 1000) run_steps(watchdog, {{at, red}});
    WatchdogActions with_battery = red;
    with_battery.push_back({RefreshBattery});
    // RefreshBattery joins the check at 180001 but not those up to 60000 or the one at 181001.
    run_steps(watchdog, {{180001, with_battery}, {181001, red}});
    EXPECT_FALSE(watchdog.lost());
}

TEST_F(ConnectionWatchdogTest, Em61TriggersThenReconnectsAndFinallyGivesUp) {
    open_data_file();
    app.settings.gps_enabled = 0;
    app.run_status.state = RunState::Logging;
    // The reading interval reappears as the Wait and StartRunTimer values in the reconnect
    // sequence.
    app.derived.reading_interval_ms = 200;
    const BuildConfig em61{.type = InstrumentType::Em61};
    ConnectionWatchdog watchdog(watchdog_rule(em61, 0, Em61Mk2Mode::Triggered));
    // A requested trigger purges the instrument port, sends "A" and sets the pacing event; on_tick
    // also stamps the frame tick with the current time, as the check after it shows.
    const WatchdogActions trigger{{PurgeInstrumentPort}, {SendToInstrument, 0, "A"}, {SetPacingEvent}};
    const WatchdogActions reconnect{
        {ResetPacingEvent},        {WriteEvent, 0, "$CONN BREAK"},   {CloseInstrumentPort},
        {SetPacingEvent},          {CloseReaderThread},              {Wait, 200},
        {BlankReadingField, 1},    {BlankReadingField, 2},           {WriteReadingField, 2, "   PLEASE"},
        {BlankReadingField, 3},    {WriteReadingField, 3, "   WAIT..."}, {BlankReadingField, 4},
        {RestartProfileTraces},    {ReopenInstrumentPort},           {Handshake, 0, "X"},
        {StartFirstReader},        {StartRunTimer, 200},             {BlankReadingField, 1},
        {FocusLoggingWindow}};

    // The request is consumed by the next check: at 1170 and 1600 no trigger is sent again.
    watchdog.request_trigger();
    run_steps(watchdog, {{1000, trigger}});
    EXPECT_EQ(app.run.instrument_frame_tick.load(), 1000u);
    deliver(1100, LastDataTick::Frame);  // the frame answers; no new request yet
    // 1170 and 1600 are 70 and 500 ms after the frame at 1100; 1601 is the first tick more than
    // 500 ms after it, so the reconnect begins.
    run_steps(watchdog, {{1170, {}}, {1600, {}}, {1601, reconnect}});
    // After a reconnect the survey mode is 0 and a trigger is pending, which the check at 1700
    // sends.
    EXPECT_EQ(app.derived.working_survey_mode, 0);
    EXPECT_TRUE(watchdog.trigger_requested());

    // The reconnect asked for a trigger; the instrument stays silent from here on.
    run_steps(watchdog, {{1700, trigger}});
    // Each reconnect at 2201 to 5201 comes more than 500 ms after the last trigger stamp; a
    // trigger follows 100 ms later, and the frame delivered then leaves the counter uncleared.
    for (platform::Tick at = 2201; at <= 5201; at += 1000) {
        run_steps(watchdog, {{at, reconnect}, {at + 100, trigger}});
        deliver(at + 100, LastDataTick::Frame, false);
    }
    // Five reconnects, at 1601 and at 2201 to 5201, came before; the overdue check at 6301 ends
    // the run.
    clock.set_tick(6301);
    const WatchdogActions last = watchdog.on_tick(app);
    ASSERT_FALSE(last.empty());
    EXPECT_EQ(last.back(), (WatchdogAction{LeaveRunForced}));
    // The EM61 keeps its run state; the suspended survey mode stops further triggering.
    EXPECT_EQ(std::count(last.begin(), last.end(), WatchdogAction{SetStandBy}), 0);
    EXPECT_EQ(app.derived.working_survey_mode, -2);
}

// Unwatched rows get a zero time-out; the F3 family needs both the build switch and type setting
// 4, and FreeRunning follows the mode argument.
TEST(WatchdogRule, TableRowsPerFamily) {
    struct Case {
        BuildConfig build;
        int em61mk2_type;
        Em61Mk2Mode mode;
        WatchdogFamily family;
        LastDataTick compared;
        platform::Tick timeout;
    };
    const Case cases[] = {
        {{.type = InstrumentType::Ferex}, 0, Em61Mk2Mode::Triggered, WatchdogFamily::Counted, LastDataTick::Frame, 200},
        {kGrad601Build, 0, Em61Mk2Mode::Triggered, WatchdogFamily::Counted, LastDataTick::Data, 2000},
        {{.type = InstrumentType::G823}, 0, Em61Mk2Mode::Triggered, WatchdogFamily::Counted, LastDataTick::Data, 1000},
        {{.type = InstrumentType::Em61Mk2},
         0,
         Em61Mk2Mode::FreeRunning,
         WatchdogFamily::FreeRunning,
         LastDataTick::Frame,
         1000},
        {{.type = InstrumentType::Em61Mk2, .em61_f3 = true},
         4,
         Em61Mk2Mode::Triggered,
         WatchdogFamily::MineLabF3,
         LastDataTick::Frame,
         1500},
        {{.type = InstrumentType::Em38Mk2},
         0,
         Em61Mk2Mode::Triggered,
         WatchdogFamily::EmFamily,
         LastDataTick::Data,
         1000},
        {{.type = InstrumentType::Ice31}, 0, Em61Mk2Mode::Triggered, WatchdogFamily::Unwatched, LastDataTick::Data, 0},
    };
    for (const Case& c : cases) {
        // The trace names each row by its type number, since the rows have no names.
        SCOPED_TRACE(type_number(c.build.type));
        const WatchdogRule rule = watchdog_rule(c.build, c.em61mk2_type, c.mode);
        EXPECT_EQ(rule.family, c.family);
        EXPECT_EQ(rule.compared, c.compared);
        EXPECT_EQ(rule.timeout_ms, c.timeout);
    }
}

}  // namespace
}  // namespace zel
