// The EM61 and EM61-MK2 readers on a pseudo-terminal: pacing, rejected kinds, free-running
// decimation, the parked second reader, and frames whose bytes are anything.
#include "instruments/em61mk2/triggered_readers.h"

#include <sys/ioctl.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "core/build_config.h"
#include "core/ports/port_handles.h"
#include "core/run/run_state.h"
#include "instruments/em61mk2/em61mk2_framer.h"
#include "platform/ui/window_system.h"
#include "serial/port/port_config.h"
#include "tests/support/pseudo_terminal.h"
#include "tests/support/sentence_receiver.h"

namespace zel {
namespace {

using namespace std::chrono_literals;
using namespace platform;

using test::ReceivedSentences;

// Returns a factory that builds one framer per reader: the free-running reader gets the
// FreeRunning kinds and every other reader the Paced kinds. The byte feed gives nullopt until the
// framer reports an event, and it drops overruns. A Frame outcome becomes a handed-over frame and
// any other outcome becomes Rejected.
MakeFraming mk2_framing() {
    return [](FirstReader reader) -> FrameFeed {
        auto framer = std::make_shared<Em61Mk2Framer>(reader == FirstReader::FreeRunning ? Em61Mk2Kinds::FreeRunning
                                                                                           : Em61Mk2Kinds::Paced);
        // The framed bytes returned below point into this shared copy, so they stay readable after
        // the call returns until the next event overwrites the copy.
        auto frame = std::make_shared<Em61Mk2Frame>();
        return [framer, frame](std::uint8_t byte) -> std::optional<FramedBytes> {
            const auto event = framer->feed(byte, false);
            if (!event || event->outcome == Em61Mk2Framer::Outcome::Overrun) return std::nullopt;
            *frame = event->frame;
            return FramedBytes{event->outcome == Em61Mk2Framer::Outcome::Frame ? FramedBytes::Outcome::Frame
                                                                                 : FramedBytes::Outcome::Rejected,
                               {reinterpret_cast<const char*>(frame->data()), frame->size()}};
        };
    };
}

// 13 data bytes and the end; `fill` lands in every value byte, so 0x00, LF and CR can be tried.
std::string frame(char kind, char fill) { return std::string(1, kind) + std::string(12, fill) + "\x7F\x7F"; }
// The frame as the readers hand it over: the same kind and fill, with only the last 0x7F dropped,
// so 14 of the 15 bytes.
std::string handed_over(char kind, char fill) { return std::string(1, kind) + std::string(12, fill) + "\x7F"; }

class TriggeredReadersTest : public ::testing::Test {
protected:
    // Opens the pseudo-terminal as the instrument port with the EM61-MK2 build's standard
    // settings, and an ASSERT failure here skips the test body.
    void SetUp() override {
        ASSERT_TRUE(pty.ok());
        ASSERT_TRUE(ports.open(PortRole::Instrument, pty.path(),
                               instrument_port_config(kEm61Mk2Build, InstrumentPortKind::Standard, 0)));
    }
    // Ports are closed before the readers are ended, the same order the last test times against a
    // 500 ms limit.
    void TearDown() override {
        ports.close_all();
        readers.end();
    }

    // The 30 ms pause lets the reader's purge run before the test writes, because bytes written
    // earlier could be purged away.
    void start(FirstReader first) {
        readers.start(ports.port(PortRole::Instrument), first);
        std::this_thread::sleep_for(30ms);  // past its purge
    }

    // Pumps the window system until `count` sentences have arrived or `within` runs out, sleeping
    // 1 ms only when a pump handled nothing. A false result under a short `within` is how the
    // tests show that nothing was read.
    bool receive(std::size_t count, std::chrono::milliseconds within = 2s) {
        const auto deadline = std::chrono::steady_clock::now() + within;
        while (received.sentences.size() < count && std::chrono::steady_clock::now() < deadline) {
            if (ui.pump() == 0) std::this_thread::sleep_for(1ms);
        }
        return received.sentences.size() >= count;
    }

    std::vector<std::string> texts() const { return test::texts(received.sentences); }

    test::PseudoTerminal pty;
    // A manual clock starting at tick 1000, so every stamped tick is exactly a value a test sets,
    // such as 5000 or 9000.
    ManualClock clock{1000};
    WindowSystem ui{clock};
    ReceivedSentences received;
    Window window = test::receiver_window<device_message::Em61Mk2Sentence>(ui, received);
    PortHandles ports;
    // The readers share `received.run` with the test: the pacing event, the frame tick, the
    // decimation factor and the counters the tests set and read.
    TriggeredReaders readers{received.run, clock, window, mk2_framing(),
                             TriggeredRules{device_message::Em61Mk2Sentence, false, false}};
};

TEST_F(TriggeredReadersTest, APacedReaderReadsOnlyAfterATriggerAndReportsEachFrameDone) {
    start(FirstReader::Triggered);
    // Set before the trigger. The handed-over record takes its start tick from this value (700),
    // not from the clock.
    received.run.instrument_frame_tick.store(700);  // the tick of the trigger
    received.run.no_data_counter.store(3);
    ASSERT_TRUE(pty.send(frame('T', 0x00)));
    // No pacing has been set, so the frame must stay unread for the whole 200 ms.
    EXPECT_FALSE(receive(1, 200ms)) << "read without a trigger";
    EXPECT_EQ(received.run.trigger_ready.load(), 0);

    // Setting the pacing event is the trigger that lets the paced reader take one frame.
    received.run.pacing.set();
    ASSERT_TRUE(receive(1));
    EXPECT_EQ(texts(), (std::vector<std::string>{handed_over('T', 0x00)}));
    EXPECT_EQ(received.sentences[0].start_tick, 700u) << "the record carries the trigger's tick";
    EXPECT_EQ(received.run.trigger_ready.load(), 1);
    // The event is no longer set after the frame, so a further frame needs a new trigger.
    EXPECT_FALSE(received.run.pacing.wait_for(0)) << "the reader waits for the next trigger";
    EXPECT_EQ(received.run.no_data_counter.load(), 0);

    // A frame of a kind not taken is not handed over, but the trigger is done with all the same.
    received.run.trigger_ready.store(0);
    // One trigger covers both frames. The 'X' frame is of a kind not taken, and the 'D' frame
    // carries LF bytes.
    ASSERT_TRUE(pty.send(frame('X', 'x') + frame('D', '\n')));
    received.run.pacing.set();
    // Two in total, counting the 'T' sentence already received, so this waits only for 'D'.
    ASSERT_TRUE(receive(2));
    EXPECT_EQ(texts().back(), handed_over('D', '\n')) << "binary bytes kept as they came";
    EXPECT_EQ(received.sentences.size(), 2u);
}

TEST_F(TriggeredReadersTest, AFreeRunningReaderHandsOverEveryFactorthFrameAndStampsEachFrame) {
    // The factor is stored before start, so the reader decimates from its first frame.
    received.run.decimation_factor.store(2);
    start(FirstReader::FreeRunning);
    clock.set_tick(5000);
    std::string stream;
    // Five frames with fills CR, NUL, a, b and c. With factor 2 only the 2nd (NUL) and the 4th (b)
    // are handed over.
    for (char fill : {'\r', '\0', 'a', 'b', 'c'}) stream += frame('J', fill);
    ASSERT_TRUE(pty.send(stream));
    ASSERT_TRUE(receive(2));
    // Waiting and pumping once more gives a wrongly handed-over fifth frame ('c') time to show up
    // in the check below.
    std::this_thread::sleep_for(50ms);
    ui.pump();
    EXPECT_EQ(texts(), (std::vector<std::string>{handed_over('J', '\0'), handed_over('J', 'b')}));
    EXPECT_EQ(received.run.instrument_frame_tick.load(), 5000u);
}

// Wheel mode: the first reader parked, the second woken. A reader parked while it waits for a
// trigger takes nothing; the second takes frames as they stream.
TEST_F(TriggeredReadersTest, TheSecondReaderTakesTheStreamOnceTheFirstIsParked) {
    // The first reader starts paced, and no trigger is set yet.
    start(FirstReader::Triggered);
    ASSERT_TRUE(pty.send(frame('T', '1')));
    EXPECT_FALSE(receive(1, 150ms)) << "the parked second reader read";

    // Parks the first reader on the instrument port.
    readers.suspend(ReaderRole::First, ports.port(PortRole::Instrument));
    // Drops the unread '1' frame so that the second reader sees only the frames sent below.
    ports.port(PortRole::Instrument).purge();
    readers.resume(ReaderRole::Second);
    // Sets the trigger while the first reader is parked, and the parked reader must not act on it.
    received.run.pacing.set();  // a paced reader that is parked still takes nothing
    clock.set_tick(9000);
    ASSERT_TRUE(pty.send(frame('T', '2') + frame('M', '3')));
    ASSERT_TRUE(receive(2));
    // The second reader takes both kinds, 'T' and 'M', with no trigger of its own.
    EXPECT_EQ(texts(), (std::vector<std::string>{handed_over('T', '2'), handed_over('M', '3')}));
    // Both the record and the run state carry the clock's tick of 9000 at the time of the read.
    EXPECT_EQ(received.sentences[1].start_tick, 9000u);
    EXPECT_EQ(received.run.instrument_frame_tick.load(), 9000u);

    // Back: the second parked, the first woken and paced again.
    readers.suspend(ReaderRole::Second, ports.port(PortRole::Instrument));
    // No new trigger is set before 'E' is sent, so its arrival relies on the trigger set while the
    // first reader was parked.
    readers.resume(ReaderRole::First);
    ASSERT_TRUE(pty.send(frame('E', '4')));
    ASSERT_TRUE(receive(3));
    EXPECT_EQ(texts().back(), handed_over('E', '4'));
}

// Ending must stop every reader, the parked first one included, within 500 ms even though its port
// is already closed.
TEST_F(TriggeredReadersTest, EveryReaderEndsWithItsPortParkedOrNot) {
    start(FirstReader::Triggered);
    readers.suspend(ReaderRole::First, ports.port(PortRole::Instrument));
    ports.close_all();
    const auto begun = std::chrono::steady_clock::now();
    readers.end();
    EXPECT_FALSE(readers.running());
    EXPECT_LT(std::chrono::steady_clock::now() - begun, 500ms);
}

}  // namespace
}  // namespace zel
