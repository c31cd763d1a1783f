// The F3 reader on a pseudo-terminal: decimation with the frame tick of every frame, the F3
// sentence tick, the soft marker, and the no-data counter left to others.
#include "instruments/f3/f3_reader.h"

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "core/build_config.h"
#include "core/ports/port_handles.h"
#include "core/run/run_state.h"
#include "platform/ui/window_system.h"
#include "serial/port/port_config.h"
#include "tests/support/pseudo_terminal.h"
#include "tests/support/sentence_receiver.h"

namespace zel {
namespace {

using namespace std::chrono_literals;
using namespace platform;

// A frame on the wire whose channel 1 is `n` (its low byte) and 0x03; channel 2 holds 0x00 bytes.
std::string wire(char n) {
    return std::string("\x03", 1) + n + std::string("\x03\x00\x00", 3);
}
std::string sentence(char kind, char n) {
    return std::string(1, kind) + wire(n);
}

class F3ReaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(pty.ok());
        ASSERT_TRUE(ports.open(PortRole::Instrument, pty.path(),
                               instrument_port_config(kEm61F3Build, InstrumentPortKind::MineLabF3, 0)));
        reader.start(ports.port(PortRole::Instrument));
        std::this_thread::sleep_for(30ms);  // past its purge
    }
    void TearDown() override {
        ports.close_all();
        reader.join();
    }

    template <class Condition>
    bool until(Condition condition, std::chrono::milliseconds within = 2s) {
        const auto deadline = std::chrono::steady_clock::now() + within;
        while (!condition() && std::chrono::steady_clock::now() < deadline) {
            if (ui.pump() == 0) std::this_thread::sleep_for(1ms);
        }
        return condition();
    }
    bool receive(std::size_t count) {
        return until([&] { return received.sentences.size() >= count; });
    }
    std::vector<std::string> texts() const { return test::texts(received.sentences); }

    test::PseudoTerminal pty;
    ManualClock clock{1000};
    WindowSystem ui{clock};
    test::ReceivedSentences received;
    Window window = test::receiver_window<device_message::F3Sentence>(ui, received);
    std::atomic<bool> soft_marker{false};
    PortHandles ports;
    F3Reader reader{received.run, clock, window, soft_marker};
};

// Decimation 3: of the frames completed, the third and sixth are handed over, each with the tick
// of its frame; a frame dropped still stamps the frame tick. A frame completes when the next
// one's 0x03 arrives.
TEST_F(F3ReaderTest, EveryFactorthFrameIsHandedOverAndEveryFrameStampsTheFrameTick) {
    received.run.decimation_factor.store(3);
    received.run.no_data_counter.store(4);
    clock.set_tick(5000);
    ASSERT_TRUE(pty.send(wire(1) + wire(2) + wire(3) + wire(4)));
    ASSERT_TRUE(receive(1));
    clock.set_tick(6000);
    ASSERT_TRUE(pty.send(wire(5) + wire(6) + wire(7)));
    ASSERT_TRUE(receive(2));
    EXPECT_EQ(texts(), (std::vector<std::string>{sentence('T', 3), sentence('T', 6)}));
    EXPECT_EQ(received.sentences[0].start_tick, 5000u);
    EXPECT_EQ(received.sentences[1].start_tick, 6000u);

    clock.set_tick(7000);
    ASSERT_TRUE(pty.send(wire(8)));
    EXPECT_TRUE(until([&] { return received.run.instrument_frame_tick.load() == 7000u; }))
        << "a frame dropped by decimation stamps the frame tick";
    ui.pump();
    EXPECT_EQ(received.sentences.size(), 2u);
    EXPECT_EQ(received.run.decimation_counter.load(), 1);
    EXPECT_EQ(received.run.no_data_counter.load(), 4) << "the watchdog of the F3 counts nothing";
}

// A marker key marks the next frame handed over, not one decimation drops, and only that one.
TEST_F(F3ReaderTest, TheSoftMarkerMarksTheNextFrameHandedOver) {
    received.run.decimation_factor.store(2);
    ASSERT_TRUE(pty.send(wire(1) + wire(2) + wire(3)));
    ASSERT_TRUE(receive(1));
    soft_marker.store(true);
    ASSERT_TRUE(pty.send(wire(4) + wire(5) + wire(6) + wire(7)));
    ASSERT_TRUE(receive(3));
    EXPECT_EQ(texts(), (std::vector<std::string>{sentence('T', 2), sentence('M', 4), sentence('T', 6)}));
    EXPECT_FALSE(soft_marker.load());
}

}  // namespace
}  // namespace zel
