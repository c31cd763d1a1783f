// The EM-family readers on a pseudo-terminal: decimation, in which a frame of another start
// takes its turn but is never handed over, and the frames of either length.
#include "instruments/em_family/em_reader.h"

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "core/build_config.h"
#include "core/ports/port_handles.h"
#include "core/run/run_state.h"
#include "instruments/em_family/em38_probe.h"
#include "instruments/em_family/em_frame.h"
#include "platform/ui/window_system.h"
#include "serial/port/port_config.h"
#include "tests/support/pseudo_terminal.h"
#include "tests/support/sentence_receiver.h"

namespace zel {
namespace {

using namespace std::chrono_literals;
using namespace platform;

class EmReaderTest : public ::testing::TestWithParam<zel::Delivery> {
protected:
    void SetUp() override {
        ASSERT_TRUE(pty.ok());
        ASSERT_TRUE(ports.open(PortRole::Instrument, pty.path(),
                               instrument_port_config(kEm31Build, InstrumentPortKind::Standard, 0)));
    }
    void TearDown() override {
        ports.close_all();
        reader.reset();
    }
    void start(std::size_t frame_length) {
        reader = std::make_unique<EmReader>(
            EmReaderLink{received.run, clock, window, frame_length, GetParam()});
        reader->start(ports.port(PortRole::Instrument));
        std::this_thread::sleep_for(30ms);  // past its purge
    }
    bool receive(std::size_t count) { return test::receive_sentences(ui, received, count); }

    test::PseudoTerminal pty;
    ManualClock clock{1000};
    WindowSystem ui{clock};
    test::ReceivedSentences received;
    Window window = test::receiver_window<device_message::EmFamilySentence>(ui, received);
    PortHandles ports;
    std::unique_ptr<EmReader> reader;
};

// Factor 2: T1 waits, X2 completes the count and is dropped, T3 waits, T4 is handed over, T5
// waits, T6 is handed over.
TEST_P(EmReaderTest, EveryFactorthFrameIsHandedOverAndAnotherStartTakesItsTurn) {
    received.run.decimation_factor.store(2);
    start(kEmFrameLength);
    received.run.no_data_counter.store(3);
    ASSERT_TRUE(pty.send("T&+0001+0001\rX&+0002+0002\rT&+0003+0003\rT&+0004+0004\r\r\rnoise"
                         "T&+0005+0005\rT&+0006+0006\r"));
    ASSERT_TRUE(receive(2));
    std::this_thread::sleep_for(50ms);
    ui.pump();
    EXPECT_EQ(test::texts(received.sentences), (std::vector<std::string>{"T&+0004+0004", "T&+0006+0006"}));
    EXPECT_EQ(received.run.no_data_counter.load(), 0) << "a frame is a sign of life";
}

TEST_P(EmReaderTest, SevenCharacterFramesAreTheLastSevenBytesBeforeTheCarriageReturn) {
    start(kEm38ShortFrameLength);
    ASSERT_TRUE(pty.send("xxT$+0150\rT\r+0151\r"));  // the second frame's status byte is 13
    ASSERT_TRUE(receive(2));
    EXPECT_EQ(test::texts(received.sentences), (std::vector<std::string>{"T$+0150", "T\r+0151"}));
}

INSTANTIATE_TEST_SUITE_P(Delivery, EmReaderTest, ::testing::Values(zel::Delivery::Sent, zel::Delivery::Posted),
                         [](const auto& info) { return info.param == zel::Delivery::Sent ? "Sent" : "Posted"; });

// The EM38's probe counts one frame from its "T" to its carriage return; a carriage return right
// after the "T" is the status byte.
TEST(Em38FrameCounter, TellsTheFrameByItsLength) {
    struct Case {
        std::string bytes;
        std::optional<Em38Frames> frames;
        bool done;
    };
    const Case cases[] = {
        {"+12\rT$+0150\r", Em38Frames{7, 72}, true},
        {"T&+0100+0040\r", Em38Frames{12, 91}, true},
        {"T\r+0100+0040\r", Em38Frames{12, 91}, true},
        {"T&+01\r", std::nullopt, true},
        {"T&+0100+00401\r", std::nullopt, true},
        {"noise only\r", std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        Em38FrameCounter counter;
        std::optional<Em38Frames> found;
        for (char b : c.bytes) {
            if (auto f = counter.feed(static_cast<std::uint8_t>(b))) found = f;
        }
        EXPECT_EQ(found, c.frames);
        EXPECT_EQ(counter.done(), c.done);
    }
}

// The port's reads wait for bytes in real time, so the probe runs on the real clock.
TEST(Em38Probe, FindsTheFrameOnThePortOrGivesUpAfterTwoSeconds) {
    test::PseudoTerminal pty;
    ASSERT_TRUE(pty.ok());
    PortHandles ports;
    ASSERT_TRUE(ports.open(PortRole::Instrument, pty.path(),
                           instrument_port_config(kEm38Build, InstrumentPortKind::Standard, 0)));
    SystemClock clock;
    ASSERT_TRUE(pty.send("+0149\rT$+0150\rT$+0151\r"));
    EXPECT_EQ(probe_em38_frames(ports.port(PortRole::Instrument), clock), (Em38Frames{7, 72}));

    ports.port(PortRole::Instrument).purge();
    const Tick before = clock.tick();
    EXPECT_EQ(probe_em38_frames(ports.port(PortRole::Instrument), clock), std::nullopt) << "a silent meter";
    EXPECT_GE(clock.tick() - before, 1999u);
    ports.close_all();
}

}  // namespace
}  // namespace zel
