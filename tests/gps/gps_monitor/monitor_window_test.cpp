/*
 * Drives the Monitor GPS window against a pseudo-terminal that plays the receiver.
 * open_gps_monitor shows the window, opens the GPS port and starts a MonitorReader that lists each
 * received line. After more than kSilenceMs on the test clock without data, the reader lists
 * kNoDataText instead. The reader works beside the window thread, so tests wait in real time with
 * pump_until and settle. The keys "p", "G", "s" and "x" drive Pause, Go, Send and Exit, and Send
 * runs the GPS Message dialog, which on_next_timer callbacks answer.
 */
#include "gps/gps_monitor/monitor_window.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/app_state.h"
#include "gps/gps_monitor/gps_message_dialog.h"
#include "gps/gps_monitor/gps_port.h"
#include "gps/gps_monitor/monitor_reader.h"
#include "platform/ui/dialogs/dialog.h"
#include "tests/platform/ui/controls/screen_fixture.h"
#include "tests/support/golden.h"
#include "tests/support/pseudo_terminal.h"

namespace zel::test {
namespace {

using platform::Window;
using namespace std::chrono_literals;

// A receiver's output as captured, without the capture's own comment lines.
std::string capture(const std::string& name) {
    // Binary mode keeps each "\r". getline drops only the "\n", which is added back, and lines
    // starting with "#" are skipped.
    std::ifstream in(std::string(ZEL_TESTDATA_DIR) + "/nmea/" + name, std::ios::binary);
    std::string out, line;
    while (std::getline(in, line))
        if (line.rfind('#', 0) != 0) out += line + "\n";
    return out;
}

// What the list must show for a capture: each line without its carriage return.
std::vector<std::string> listed_lines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Splits at every line feed and drops one trailing carriage return, so "$A\r\n" lists as "$A".
    // Bytes after the last line feed are not listed.
    for (std::size_t end; (end = bytes.find('\n', start)) != std::string::npos; start = end + 1) {
        std::string line = bytes.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// The Monitor GPS window under a host window on the headless 240x320 screen, its GPS port
// ("COM2:") a pseudo-terminal that the test plays.
class MonitorWindowTest : public platform::testing::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        ASSERT_TRUE(receiver.ok());
        // The app shares the test clock, so silence is driven by clock.advance rather than by
        // waiting.
        app = std::make_unique<AppState>(kGrad601Build, clock);
        app->screen = measure_screen({240, 320});
        // Port 2, named "COM2:", now opens the pseudo-terminal's device path.
        app->port_overrides[2] = receiver.path();
        // The window stays hidden until open_gps_monitor shows it.
        monitor = ui.create({&monitor_window_class(), kMonitorGpsWndTitle, host, {0, 0, 240, 320},
                             platform::WindowStyle::None, kMonitorGpsWndId, monitor_window_data(*app)});
        ASSERT_FALSE(monitor.is_null());
    }
    void TearDown() override {
        // The window is destroyed only if no test already did so; the pump then handles the
        // destruction.
        if (monitor.alive()) monitor.destroy();
        pump();
    }

    // Shown, with the reader past its start: a "NO DATA" proves it reads.
    void open_and_wait_for_reader() {
        open_gps_monitor(monitor, *app);
        // One millisecond past the silence limit forces exactly one NO DATA entry, which proves
        // the reader runs before any bytes are played.
        clock.advance(MonitorReader::kSilenceMs + 1);
        ASSERT_TRUE(pump_until([&] { return count() == 1; }));
        ASSERT_EQ(item(0), kNoDataText);
    }

    // Pumps and checks every 2 ms until done holds or the real-time limit passes, then checks once
    // more after a final pump.
    bool pump_until(const std::function<bool()>& done, std::chrono::milliseconds limit = 5s) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < deadline) {
            pump();
            if (done()) return true;
            std::this_thread::sleep_for(2ms);
        }
        pump();
        return done();
    }
    // Real time for the reader to have read what there was.
    void settle() {
        // Pumps for 150 ms whatever happens, so late lines appear before an exact count is taken.
        const auto until = std::chrono::steady_clock::now() + 150ms;
        while (std::chrono::steady_clock::now() < until) {
            pump();
            std::this_thread::sleep_for(2ms);
        }
    }
    // Plays bytes from a thread of its own, so the window thread stays free to list them.
    void play(const std::string& bytes) {
        std::thread writer([&] { receiver.send(bytes); });
        writer.join();
    }
    // A full keystroke: key down, the typed character, then key up.
    void key_char(platform::KeyCode code, char32_t c) {
        display.inject(platform::DisplayEvent::key_down(code));
        display.inject(platform::DisplayEvent::typed(c));
        display.inject(platform::DisplayEvent::key_up(code));
    }

    Window child(int id) { return monitor.child(id); }
    Window list() { return child(monitor_id::list); }
    int count() { return platform::item_count(list()); }
    std::string item(int i) { return platform::item_text(list(), i); }
    std::vector<std::string> items() {
        std::vector<std::string> all;
        for (int i = 0; i < count(); ++i) all.push_back(item(i));
        return all;
    }
    bool is_default(int id) { return platform::has(platform::control_style(child(id)), platform::ControlStyle::DefaultButton); }
    // Returns the id of the one button marked default, 0 when none is marked, or -1 when more than
    // one is.
    int default_button() {
        int found = 0;
        for (int id : {monitor_id::go, monitor_id::pause, monitor_id::send, monitor_id::exit})
            if (is_default(id)) found = found == 0 ? id : -1;
        return found;
    }
    platform::SerialPort& port() { return app->ports.port(PortRole::Gps); }

    PseudoTerminal receiver;
    std::unique_ptr<AppState> app;
    Window monitor;
};

TEST_F(MonitorWindowTest, StartsHiddenWithPauseShownAndTheCommandReady) {
    EXPECT_FALSE(monitor.visible());
    EXPECT_EQ(monitor.text(), "Monitor GPS");
    EXPECT_FALSE(child(monitor_id::go).visible());
    EXPECT_FALSE(child(monitor_id::go).enabled());
    EXPECT_TRUE(child(monitor_id::pause).visible());
    EXPECT_EQ(default_button(), monitor_id::pause);
    EXPECT_EQ(child(monitor_id::edit).text(), "$PASHS,NME,POS,A,ON");
    // These are the same places monitor_layout gives for a 240x320 client.
    EXPECT_EQ(child(monitor_id::pause).rect(), platform::Rect::from_size(4, 292, 76, 24));
    EXPECT_EQ(list().rect(), platform::Rect::from_size(4, 4, 232, 256));
}

TEST_F(MonitorWindowTest, ListsEveryLineOfRealReceiversInOrder) {
    // Each capture goes through a full open, listing and exit, so the second starts with an
    // emptied list.
    for (const char* name : {"bu353-glonass.log", "gp-320fw-2019-04-06-overflow.log"}) {
        SCOPED_TRACE(name);
        open_and_wait_for_reader();
        EXPECT_TRUE(monitor.visible());
        const std::string bytes = capture(name);
        std::vector<std::string> expected{kNoDataText};
        for (const std::string& line : listed_lines(bytes)) expected.push_back(line);
        play(bytes);
        // Waits for at least as many items, then settles, so an extra line would still fail the
        // exact comparison.
        EXPECT_TRUE(pump_until([&] { return count() >= static_cast<int>(expected.size()); }));
        settle();
        EXPECT_EQ(items(), expected);
        // The newest line is scrolled into view.
        EXPECT_GT(platform::top_index(list()), 0);
        // "x" exits: the window is hidden, the list emptied and the port closed.
        type("x");
        pump();
        EXPECT_FALSE(monitor.visible());
        EXPECT_EQ(count(), 0);
        EXPECT_FALSE(port().is_open());
    }
}

TEST_F(MonitorWindowTest, ASilentReceiverShowsNoDataOncePerSevenSeconds) {
    open_and_wait_for_reader();
    clock.advance(MonitorReader::kSilenceMs);  // not yet more than 7000 ms
    settle();
    EXPECT_EQ(count(), 1);
    // One more millisecond makes the silence longer than the limit.
    clock.advance(1);
    EXPECT_TRUE(pump_until([&] { return count() == 2; }));
    settle();
    EXPECT_EQ(items(), (std::vector<std::string>{kNoDataText, kNoDataText}));
}

TEST_F(MonitorWindowTest, PauseStopsTheListingAndGoResumesIt) {
    open_and_wait_for_reader();
    // "p" pauses, and Go takes Pause's place and its default mark.
    type("p");
    pump();
    EXPECT_TRUE(child(monitor_id::go).visible());
    EXPECT_TRUE(child(monitor_id::go).enabled());
    EXPECT_FALSE(child(monitor_id::pause).visible());
    EXPECT_EQ(default_button(), monitor_id::go);  // the mark follows the button shown
    play("$GPGGA,paused*00\r\n");
    settle();
    // Only the NO DATA entry remains; the line played while paused is not listed.
    EXPECT_EQ(count(), 1);
    type("G");
    pump();
    EXPECT_TRUE(child(monitor_id::pause).visible());
    EXPECT_FALSE(child(monitor_id::go).visible());
    EXPECT_EQ(default_button(), monitor_id::pause);
    play("$GPGGA,resumed*00\r\n");
    EXPECT_TRUE(pump_until([&] { return count() == 2; }));
    EXPECT_EQ(item(1), "$GPGGA,resumed*00");  // what came while paused was purged
}

TEST_F(MonitorWindowTest, SendWritesTheEditedMessageAndTheListingResumes) {
    open_and_wait_for_reader();
    type("p");
    pump();
    // "S" opens the GPS Message dialog with the edit's text; two characters off, then OK.
    std::string shown;
    on_next_timer([&] {
        shown = platform::dialog_text(ui.find("Dialog"), kGpsMessageEditId);
        // End, then two backspaces, removes "ON" from the end of the message.
        press(platform::key::end);
        for (int i = 0; i < 2; ++i) key_char(platform::key::back, U'\b');
        press(platform::key::enter);
    });
    type("s");
    pump();
    EXPECT_EQ(shown, "$PASHS,NME,POS,A,ON");
    // That is 17 characters of message plus the carriage return and line feed that sending
    // appends.
    EXPECT_EQ(receiver.receive(19), "$PASHS,NME,POS,A,\r\n");
    // The edit keeps the sent text for the next send.
    EXPECT_EQ(child(monitor_id::edit).text(), "$PASHS,NME,POS,A,");
    // Sending leaves the window listing, with Pause shown.
    EXPECT_TRUE(child(monitor_id::pause).visible());
    EXPECT_FALSE(child(monitor_id::go).visible());
    play("$PASHR,ACK*3D\r\n");
    EXPECT_TRUE(pump_until([&] { return count() == 2; }));
    EXPECT_EQ(item(1), "$PASHR,ACK*3D");
}

TEST_F(MonitorWindowTest, CancelledMessageIsNotSent) {
    open_and_wait_for_reader();
    // Escape cancels the message dialog.
    on_next_timer([&] { press(platform::key::escape); });
    type("s");
    pump();
    // Nothing reaches the receiver, and the edit keeps its text.
    EXPECT_EQ(receiver.receive(1, 200), "");
    EXPECT_EQ(child(monitor_id::edit).text(), "$PASHS,NME,POS,A,ON");
}

TEST_F(MonitorWindowTest, TabMovesTheMarkPastTheHiddenButtonAndEnterRunsIt) {
    open_and_wait_for_reader();
    struct Step {
        char32_t key;
        int marked;
    };
    // From "&Pause": "&Send", "E&xit", then past the hidden "&Go" to "&Pause".
    for (const Step& s : {Step{U'\t', monitor_id::send}, Step{U'\t', monitor_id::exit}, Step{U'\t', monitor_id::pause}}) {
        key_char(platform::key::tab, s.key);
        pump();
        EXPECT_EQ(default_button(), s.marked);
    }
    key_char(platform::key::enter, U'\r');  // "&Pause"
    pump();
    // Paused now, so Go is shown and joins the tab cycle.
    EXPECT_TRUE(child(monitor_id::go).visible());
    key_char(platform::key::tab, U'\t');
    key_char(platform::key::tab, U'\t');
    pump();
    EXPECT_EQ(default_button(), monitor_id::exit);
    key_char(platform::key::tab, U'\t');  // to "&Go", shown now
    pump();
    EXPECT_EQ(default_button(), monitor_id::go);
    key_char(platform::key::tab, U'\t');
    key_char(platform::key::tab, U'\t');
    key_char(platform::key::enter, U'\r');  // "E&xit"
    pump();
    // Exit while paused hides the window and closes the port.
    EXPECT_FALSE(monitor.visible());
    EXPECT_FALSE(port().is_open());
    // Left paused, it opens again listing, with "&Pause" in place.
    EXPECT_TRUE(child(monitor_id::pause).visible());
    EXPECT_FALSE(child(monitor_id::go).visible());
}

TEST_F(MonitorWindowTest, WithGpsDisabledNothingIsOpenedOrListed) {
    app->settings.gps_enabled = 0;
    open_gps_monitor(monitor, *app);
    pump();
    EXPECT_TRUE(monitor.visible());
    EXPECT_FALSE(port().is_open());
    // Neither played bytes nor silence list anything, because the port was never opened.
    play("$GPGGA,1*00\r\n");
    clock.advance(MonitorReader::kSilenceMs + 1);
    settle();
    EXPECT_EQ(count(), 0);
    type("x");
    pump();
    EXPECT_FALSE(monitor.visible());
}

TEST_F(MonitorWindowTest, APortThatCannotOpenIsReportedAndTheWindowShownAnyway) {
    // A path that does not exist, so the port cannot open.
    app->port_overrides[2] = "/nonexistent/zel-gps";
    std::string text, caption;
    // The failure box is modal; the callback reads its caption and text, then dismisses it with
    // Enter.
    on_next_timer([&] {
        Window box = ui.find("Dialog");
        caption = box.text();
        for (Window c : box.children())
            if (c.text() == kGpsPortFailedText) text = c.text();
        press(platform::key::enter);
    });
    open_gps_monitor(monitor, *app);
    pump();
    EXPECT_EQ(caption, "Serial Port");
    EXPECT_EQ(text, "Cannot open GPS port");
    EXPECT_TRUE(monitor.visible());
    EXPECT_FALSE(port().is_open());
}

// The window's data goes with the window system even when nobody pressed "E&xit".
TEST_F(MonitorWindowTest, AReaderLeftRunningClosesItsPortWhenItGoes) {
    // The port is opened directly, without going through the window's open path.
    ASSERT_TRUE(app->ports.open(PortRole::Gps, receiver.path(), {}));
    {
        // The reader lives only in this scope, and its end must close the port.
        MonitorReader reader(clock);
        ASSERT_TRUE(reader.start(port(), monitor));
        EXPECT_TRUE(reader.running());
    }
    EXPECT_FALSE(port().is_open());
}

TEST_F(MonitorWindowTest, MatchesItsGoldenPicture) {
    open_and_wait_for_reader();
    // Two sentences after the NO DATA entry make three items.
    play("$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47\r\n"
         "$GPGSA,A,3,04,05,,09,12,,,24,,,,,2.5,1.3,2.1*39\r\n");
    ASSERT_TRUE(pump_until([&] { return count() == 3; }));
    pump();
    EXPECT_TRUE(matches_golden(screen->framebuffer(),
                               std::string(ZEL_SOURCE_DIR "/tests/gps/gps_monitor/golden/monitor_gps_240x320.png")));
}

TEST_F(MonitorWindowTest, GpsMessageDialogMatchesItsGoldenPicture) {
    platform::Bitmap picture;
    on_next_timer([&] {
        screen->pump();
        picture = screen->framebuffer();
        platform::end_dialog(ui.find("Dialog"), 0);
    });
    // Starts from kInitialGpsMessage; the result is 0 because the callback ends the dialog.
    std::string message = kInitialGpsMessage;
    EXPECT_EQ(run_gps_message_dialog(host, message), 0);
    EXPECT_TRUE(matches_golden(picture, std::string(ZEL_SOURCE_DIR "/tests/gps/gps_monitor/golden/gps_message.png")));
}

// OK keeps at most a hundred characters of what was typed, and only those reach the receiver.
TEST_F(MonitorWindowTest, GpsMessageKeepsAtMostAHundredCharacters) {
    open_and_wait_for_reader();
    on_next_timer([&] {
        // 120 characters are typed and 100 kept in the edit. The receiver must get exactly those
        // 100 plus CR LF, and then nothing more.
        platform::set_dialog_text(ui.find("Dialog"), kGpsMessageEditId, std::string(120, 'A'));
        press(platform::key::enter);
    });
    type("s");
    pump();
    EXPECT_EQ(child(monitor_id::edit).text(), std::string(100, 'A'));
    EXPECT_EQ(receiver.receive(102), std::string(100, 'A') + "\r\n");
    EXPECT_EQ(receiver.receive(1, 200), "");
}

// A receiver unplugged while the window reads: its pseudo-terminal goes, device node and all.
// The reader keeps pace on the dead port, the list goes on with "NO DATA" once per seven seconds,
// a message is written to nowhere without a word, and "E&xit" closes the port without waiting for
// a reader that does not leave. A receiver plugged in again is listed.
TEST_F(MonitorWindowTest, AReceiverThatVanishesLeavesNoDataAndExitStillCloses) {
    open_and_wait_for_reader();
    play("$GPGGA,before*00\r\n");
    ASSERT_TRUE(pump_until([&] { return count() == 2; }));
    const std::string device = receiver.path();
    // With both ends closed, the device node goes with them.
    receiver.close_master();
    receiver.close_slave();
    EXPECT_FALSE(std::filesystem::exists(device));
    settle();
    // Still two entries, since the dead port yields no lines.
    EXPECT_EQ(count(), 2);
    EXPECT_TRUE(monitor.visible());
    clock.advance(MonitorReader::kSilenceMs + 1);
    EXPECT_TRUE(pump_until([&] { return count() == 3; }));
    settle();
    EXPECT_EQ(items(), (std::vector<std::string>{kNoDataText, "$GPGGA,before*00", kNoDataText}));

    // Enter on the message dialog sends to the dead port; no error appears and the listing
    // resumes.
    on_next_timer([&] { press(platform::key::enter); });
    type("s");
    pump();
    EXPECT_TRUE(child(monitor_id::pause).visible());
    clock.advance(MonitorReader::kSilenceMs + 1);
    EXPECT_TRUE(pump_until([&] { return count() == 4; }));

    // Exit must return within kStopWaitMs even though the reader does not stop.
    const auto exit_started = std::chrono::steady_clock::now();
    type("x");
    pump();
    EXPECT_LT(std::chrono::steady_clock::now() - exit_started, std::chrono::milliseconds(MonitorReader::kStopWaitMs));
    EXPECT_FALSE(monitor.visible());
    EXPECT_FALSE(port().is_open());

    // A new pseudo-terminal at its own path; pointing port 2 there lets the window reopen and list
    // it.
    PseudoTerminal again;
    ASSERT_TRUE(again.ok());
    app->port_overrides[2] = again.path();
    open_and_wait_for_reader();
    EXPECT_TRUE(port().is_open());
    std::thread writer([&] { again.send("$GPGGA,again*00\r\n"); });
    writer.join();
    EXPECT_TRUE(pump_until([&] { return count() == 2; }));
    EXPECT_EQ(item(1), "$GPGGA,again*00");
}

}  // namespace
}  // namespace zel::test
