// The EM38-MK2's threads on pseudo-terminals: every factor-th whole frame is handed over with the
// markers added to its status byte, from a switch on a marker port's CTS (its modem lines played
// by the test) or from the soft-marker key.
#include "instruments/em38mk2/em38mk2_reader.h"

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "core/build_config.h"
#include "core/ports/port_handles.h"
#include "platform/serial/modem_lines.h"
#include "platform/ui/window_system.h"
#include "serial/port/port_config.h"
#include "tests/support/pseudo_terminal.h"
#include "tests/support/sentence_receiver.h"

namespace zel {
namespace {

using namespace std::chrono_literals;
using namespace platform;

// A frame of status `status` whose first raw value is n; 0x0D, 0x0A and 0xFF among its bytes.
std::string frame(std::uint8_t status, std::uint8_t n) {
    std::string f{'T', static_cast<char>(status), static_cast<char>(0x80), static_cast<char>(n), '\r', '\n'};
    f += std::string("\xFF\x00\x80\x00\x80\x00\x00\x0A", 8);
    return f + "\xFF\xFF";
}
std::string handed_over(std::uint8_t status, std::uint8_t n) { return frame(status, n).substr(0, 14); }

class Em38Mk2ReaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(instrument.ok() && marker.ok());
        const SerialConfig config = instrument_port_config(kEm38Mk2Build, InstrumentPortKind::Standard, 0);
        ASSERT_TRUE(ports.open(PortRole::Instrument, instrument.path(), config));
        ASSERT_TRUE(ports.open(PortRole::ExternalMarker, marker.path(), external_marker_port_config(kEm38Mk2Build)));
        ports.port(PortRole::ExternalMarker).simulate_modem_lines(switch_lines);
    }
    void TearDown() override {
        ports.close_all();
        readers.reset();
    }
    void start() {
        readers = std::make_unique<Em38Mk2Readers>(Em38Mk2Link{received.run, clock, window, soft_marker});
        readers->start(ports.port(PortRole::Instrument), false, &ports.port(PortRole::ExternalMarker));
        std::this_thread::sleep_for(30ms);  // past its purge
    }
    bool receive(std::size_t count) { return test::receive_sentences(ui, received, count); }

    test::PseudoTerminal instrument;
    test::PseudoTerminal marker;
    std::shared_ptr<SimulatedModemLines> switch_lines = std::make_shared<SimulatedModemLines>();
    ManualClock clock{1000};
    WindowSystem ui{clock};
    test::ReceivedSentences received;
    Window window = test::receiver_window<device_message::Em38Mk2Sentence>(ui, received);
    std::atomic<bool> soft_marker{false};
    PortHandles ports;
    std::unique_ptr<Em38Mk2Readers> readers;
};

// Started in the middle of a frame, the reader falls into step at the first whole one; with
// decimation 2 every second whole frame is handed over, its bytes as sent.
TEST_F(Em38Mk2ReaderTest, EveryFactorthWholeFrameIsHandedOverFromTheFirstWholeOne) {
    received.run.decimation_factor.store(2);
    start();
    ASSERT_TRUE(instrument.send(frame(6, 1).substr(5) + frame(6, 2) + frame(6, 3) + frame(6, 4) + frame(6, 5)));
    ASSERT_TRUE(receive(2));
    EXPECT_EQ(test::texts(received.sentences), (std::vector<std::string>{handed_over(6, 3), handed_over(6, 5)}));
}

// The switch closes CTS: the frames after it carry 16 more in their status byte; the soft-marker
// key adds 8.
TEST_F(Em38Mk2ReaderTest, TheSwitchAndTheSoftMarkerMarkTheFramesAfterThem) {
    start();
    ASSERT_TRUE(instrument.send(frame(2, 1)));
    ASSERT_TRUE(receive(1));
    switch_lines->set({.cts = true});
    const auto deadline = std::chrono::steady_clock::now() + 2s;
    while (received.run.marker_status.load() == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(1ms);
    ASSERT_EQ(received.run.marker_status.load(), 0x10);
    ASSERT_TRUE(instrument.send(frame(2, 2)));
    ASSERT_TRUE(receive(2));
    switch_lines->set({});
    soft_marker.store(true);
    while (received.run.marker_status.load() != 0 && std::chrono::steady_clock::now() < deadline + 2s)
        std::this_thread::sleep_for(1ms);
    ASSERT_TRUE(instrument.send(frame(2, 3)));
    ASSERT_TRUE(receive(3));
    EXPECT_EQ(test::texts(received.sentences),
              (std::vector<std::string>{handed_over(2, 1), handed_over(18, 2), handed_over(10, 3)}));
}

}  // namespace
}  // namespace zel
