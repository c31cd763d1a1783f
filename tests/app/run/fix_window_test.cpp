// Captured receiver output through the logging window: the GPS sentence handler forwards each
// fix to the fix handling, which draws the status line and the indicator circles on a headless
// screen.
#include "app/run/fix_handlers.h"

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/app_state.h"
#include "app/run/logging_window.h"
#include "app/run_control/position_capacity_stop.h"
#include "display/profile/profile_resources.h"
#include "tests/platform/ui/controls/screen_fixture.h"
#include "tests/support/temp_dir.h"

namespace zel {
namespace {

using platform::LParam;
using platform::LResult;
using platform::MessageId;
using platform::WParam;
using platform::Window;

// What each fix asked the screen for, recorded beside the drawing.
std::vector<FixOutcome> g_outcomes;

// Handles GpsPosition for the recording window class: it reads the AppState lent to the window as
// user data and, if there is one, runs the real fix handling and keeps its FixOutcome in
// g_outcomes, so a test can read which status fields a fix wrote. It returns 0 in every case.
LResult record_position(Window w, MessageId, WParam, LParam) {
    if (AppState* app = w.data<AppState>()) g_outcomes.push_back(handle_gps_position(*app));
    return 0;
}

// Sentences and events go to the logging window's own handlers, but positions are routed through
// record_position, so each forwarded fix leaves an outcome behind.
constexpr platform::MessageEntry kRecordingTable[] = {
    {device_message::GpsSentence, logging_handler::gps_sentence},
    {device_message::GpsPosition, record_position},
    {device_message::GpsEvent, logging_handler::gps_event},
};
constexpr platform::WindowClass kRecordingWnd{"FixRecordingWnd", kRecordingTable};

// The logging window's own GPS entries.
constexpr platform::MessageEntry kLoggingGpsTable[] = {
    {device_message::GpsSentence, logging_handler::gps_sentence},
    {device_message::GpsPosition, logging_handler::gps_position},
    {device_message::GpsEvent, logging_handler::gps_event},
};
// Used where the logging window's real position handler has to run, since that handler can stop
// the run and close the main window.
constexpr platform::WindowClass kLoggingGpsWnd{"FixLoggingWnd", kLoggingGpsTable};

// Two 10 by 10 squares, 3 pixels apart (160 to 163); SetUp gives them to the two fix status
// fields, so the indicator circles are drawn where centre() samples.
constexpr platform::Rect kFirstCircle{150, 200, 160, 210};
constexpr platform::Rect kSecondCircle{163, 200, 173, 210};

// A missing file gives an empty list, because getline fails at once. CR is stripped so that CRLF
// captures compare like LF ones, and only lines starting with '$' are kept as sentences.
std::vector<std::string> capture_lines(const char* name) {
    std::ifstream in(std::string(ZEL_TESTDATA_DIR) + "/nmea/" + name);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line.front() == '$') lines.push_back(line);
    }
    return lines;
}

class FixWindowTest : public platform::testing::ScreenTest {
protected:
    // g_outcomes is a global and outlives each test, so it is cleared before and after every one.
    void SetUp() override {
        ScreenTest::SetUp();
        g_outcomes.clear();
        app.screen.orientation = Orientation::Landscape;
        app.display.view.status[StatusField::FirstFix] = kFirstCircle;
        app.display.view.status[StatusField::SecondFix] = kSecondCircle;
    }
    // Closes any data file the test opened, so the next test starts with none.
    void TearDown() override {
        app.data_file.close();
        g_outcomes.clear();
    }

    // The window borrows app as its user data, which is what record_position reads back. It is
    // also registered as the logging view, so the fix handling paints into it; the pump processes
    // the creation messages before any sentence is sent.
    void open_window(const platform::WindowClass& window_class) {
        window = ui.create({&window_class, "", host, {0, 0, 240, 320}, platform::WindowStyle::Visible, 0,
                            platform::UserData::borrowed(app)});
        app.display.view.logging = window;
        pump();
    }

    // Each line a second after the last, so that every fix sentence is forwarded.
    void feed(const std::vector<std::string>& lines) {
        // The loop stops once the window has been destroyed, for example after a full position
        // store ended the program. Each line is queued with a tick 1000 later than the last and is
        // then handled by a GpsSentence message.
        for (const std::string& line : lines) {
            if (!window.alive()) return;
            tick += 1000;
            ASSERT_TRUE(app.run.gps.try_push(line, tick));
            window.send(device_message::GpsSentence);
        }
    }

    // The midpoint of the rect; for kFirstCircle this is (155, 205), because (200 + 210 + 1) / 2 =
    // 205.
    platform::Color centre(const platform::Rect& r) const {
        return at({(r.left + r.right) / 2, (r.top + r.bottom + 1) / 2});
    }

    AppState app{kGrad601Build, clock};
    Window window;
    platform::Tick tick = 0;
};

// Later writes to the same field replace earlier ones; a field never written reads "(none)".
std::string shown(const FixOutcome& o, StatusField field) {
    std::string text = "(none)";
    for (const FieldWrite& w : o.writes)
        if (w.field == field) text = w.text;
    return text;
}

// Every capture is fed into the same window in turn. The fix is reset for each case, but the
// circles are not, so which circle is lit depends on the cases before it.
TEST_F(FixWindowTest, CapturedReceiversShowTheirFixes) {
    struct Case {
        const char* file;
        int sentence_type;
        bool valid;
        const char* quality;
        const char* satellites;
        const char* north;
        const char* latitude;
        int zone;
        platform::Color status;  // the lit circle: red while a warning applies
    };
    const platform::Color green = kSharedResources.green_brush.color;
    const platform::Color red = kSharedResources.red_brush.color;
    const Case cases[] = {
        {"ublox-zed-f9p-nmea.log", 1, true, "AGPS", "Sat: 12", "S", "45\u00B052'39.2358", 59, red},
        {"neo-m8n.log", 1, true, "AGPS", "Sat: 12", "N", "44\u00B004'8.3412 ", 10, red},
        {"skytraq-dgps.log", 1, true, "DGPS", "Sat:  9", "N", "44\u00B004'7.7502 ", 10, green},
        {"hemi.log", 1, true, "AGPS", "Sat:  4", "N", "42\u00B021'49.4131", 19, red},
        {"bu353-glonass.log", 1, false, "NO FIX", "Sat:  0", "", "     N/A     ", 37, red},
        {"gp-320fw-2019-04-06-overflow.log", 5, true, "(none)", "(none)", "N", "48\u00B008'59.8740", 32, green},
    };
    open_window(kRecordingWnd);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        g_outcomes.clear();
        // Clearing the fix keeps the previous capture's position, zone and validity from leaking
        // into this case.
        app.fix = {};
        app.settings.gps_sentence_type = c.sentence_type;
        feed(capture_lines(c.file));
        ASSERT_FALSE(g_outcomes.empty());
        const FixOutcome& last = g_outcomes.back();
        EXPECT_EQ(app.fix.current.valid, c.valid);
        EXPECT_EQ(shown(last, StatusField::Quality), c.quality);
        EXPECT_EQ(shown(last, StatusField::Satellites), c.satellites);
        EXPECT_EQ(shown(last, StatusField::North), c.north);
        EXPECT_EQ(shown(last, StatusField::Latitude), c.latitude);
        if (c.zone != 0) {
            EXPECT_EQ(app.fix.current.zone, c.zone);
        }
        // The receivers stood still: any speed beyond a slow walk is a fault of the computation.
        EXPECT_TRUE(std::isfinite(app.fix.current.speed));
        EXPECT_LT(app.fix.current.speed, 2.0f);

        const platform::Color first = centre(kFirstCircle);
        const platform::Color second = centre(kSecondCircle);
        // Exactly one circle must show the status colour and the other white; since the circles
        // take turns, either order is accepted.
        EXPECT_TRUE((first == c.status && second == platform::colors::white) ||
                    (first == platform::colors::white && second == c.status))
            << std::hex << first << " " << second;
    }
}

// With type 0 the DOP starts as kNoDop after start_fix_run. No outcome writes a Dop field, yet the
// fix ends with 2.02, so the value has to come from the GSA sentences.
TEST_F(FixWindowTest, WithGsaSentencesTheDopComesFromTheGsaAfterAFix) {
    open_window(kRecordingWnd);
    app.settings.gps_sentence_type = 0;  // "GGA/GSA"
    start_fix_run(app.fix, 0.0f);
    EXPECT_FLOAT_EQ(app.fix.current.dop, kNoDop);
    feed(capture_lines("neo-m8n.log"));
    ASSERT_FALSE(g_outcomes.empty());
    EXPECT_EQ(shown(g_outcomes.back(), StatusField::Dop), "(none)") << "this layout's GGA carries no DOP";
    EXPECT_FLOAT_EQ(app.fix.current.dop, 2.02f);
}

// No outcome is recorded, no first fix is marked, and neither circle is painted in the fix
// colours.
TEST_F(FixWindowTest, FixesWithBadChecksumsNeverReachTheScreen) {
    // This receiver's GGA checksums do not match their sentences.
    open_window(kRecordingWnd);
    feed(capture_lines("firefly-II.log"));
    EXPECT_TRUE(g_outcomes.empty());
    EXPECT_FALSE(app.fix.current.first_fix_received);
    for (const platform::Rect& circle : {kFirstCircle, kSecondCircle}) {
        EXPECT_NE(centre(circle), kSharedResources.green_brush.color);
        EXPECT_NE(centre(circle), kSharedResources.red_brush.color);
    }
}

// The first GGA lights the second circle and the next one lights the first.
TEST_F(FixWindowTest, TheCirclesTakeTurns) {
    open_window(kRecordingWnd);
    const std::vector<std::string> lines = capture_lines("skytraq-dgps.log");
    std::vector<std::string> ggas;
    for (const std::string& l : lines)
        if (l.find("GGA") != std::string::npos) ggas.push_back(l);
    ASSERT_GE(ggas.size(), 2u);
    const platform::Color green = kSharedResources.green_brush.color;
    feed({ggas[0]});
    EXPECT_EQ(centre(kFirstCircle), platform::colors::white);
    EXPECT_EQ(centre(kSecondCircle), green);
    feed({ggas[1]});
    EXPECT_EQ(centre(kFirstCircle), green);
    EXPECT_EQ(centre(kSecondCircle), platform::colors::white);
}

// Room for three positions makes the third fix fill the store. The queued Enter answers the
// message box, after which the run returns to Monitor, the file is closed and the main window
// closes.
TEST_F(FixWindowTest, FullPositionsStopTheRunWithAWholeDataFile) {
    test::TempDir folder("zel-fix");
    open_window(kLoggingGpsWnd);
    ASSERT_TRUE(app.data_file.open_for_append(folder / "survey.601"));
    app.run_status.state = RunState::Logging;
    start_fix_run(app.fix, 0.0f);
    begin_fix_logging(app.fix);
    app.fix.saved.reserve(3);

    press(platform::key::enter);  // answers the message box
    feed(capture_lines("ublox-zed-f9p-nmea.log"));

    EXPECT_EQ(app.fix.saved.count(), 3);
    EXPECT_EQ(app.run_status.state, RunState::Monitor);
    EXPECT_FALSE(app.display.view.map_update);
    EXPECT_FALSE(app.data_file.is_open());
    EXPECT_FALSE(host.alive()) << "the main window was closed to end the program";

    const std::string bytes = test::file_bytes(folder / "survey.601");
    // Two fix sentences were recorded before the third, whose fix filled the positions; nothing
    // reaches the file after the counts.
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '@'), 2);
    // The fix-count record ("X$F" with 2) has to come before the position-count record ("X$P" with
    // 3), and the file length must be a multiple of 27.
    const std::size_t counts = bytes.find("X$F      2  ");
    ASSERT_NE(counts, std::string::npos) << bytes;
    EXPECT_NE(bytes.find("X$P      3  ", counts), std::string::npos);
    EXPECT_EQ(bytes.size() % 27, 0u) << "whole records only";
}

}  // namespace
}  // namespace zel
