/*
 * Runs G823Reader for two sensors on a pseudo terminal opened as the instrument port. Its
 * sentences are posted to a receiver window that the test thread pumps. The tests check the
 * "T"/"M" letter, the start tick, the reset of the no-data counter, and that a burst larger than
 * the ring arrives whole and in order. They also check that noise does not stop the reader. A last
 * test takes marks from take_marker's countdown.
 */
#include "instruments/g823/g823_reader.h"

#include <sys/ioctl.h>

#include <chrono>
#include <random>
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

using test::ReceivedSentences;
using test::texts;

// Two sensors: the second block's value counts the sentences.
std::string blocks(int n) {
    char text[40];
    // Two 16-character blocks, 32 characters in all. n is right-aligned in the second value's nine
    // places, so each sentence of a burst differs and its order can be checked.
    std::snprintf(text, sizeof text, "048123.456,0812,0%9d,0799,", n);
    return text;
}

class G823ReaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(pty.ok());
        ASSERT_FALSE(window.is_null());
        ASSERT_TRUE(ports.open(PortRole::Instrument, pty.path(),
                               instrument_port_config(kG823Build, InstrumentPortKind::Standard, 9)));
        // Two sensors, to match blocks().
        ASSERT_TRUE(reader.start(ports.port(PortRole::Instrument), 2));
        std::this_thread::sleep_for(30ms);  // past its purge
    }
    void TearDown() override {
        ports.close_all();
        reader.join();
    }

    // Pumps the window thread until `count` sentences arrived or five seconds passed, then a
    // little longer so that one too many would show.
    bool receive(std::size_t count) {
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        while (received.sentences.size() < count && std::chrono::steady_clock::now() < deadline) {
            if (ui.pump() == 0) std::this_thread::sleep_for(1ms);
        }
        std::this_thread::sleep_for(50ms);
        ui.pump();
        // More than count also returns true, so tests compare the size or the texts themselves.
        return received.sentences.size() >= count;
    }

    test::PseudoTerminal pty;
    // The clock stays at 1000, so every start tick expected here is 1000.
    ManualClock clock{1000};
    WindowSystem ui{clock};
    ReceivedSentences received;
    Window window = test::receiver_window<device_message::G823Sentence>(ui, received);
    PortHandles ports;
    // Shared with the reader, which spends one unit per sentence it marks "M".
    std::atomic<int> marker_countdown{0};
    G823Reader reader{received.run, marker_countdown, clock, window};
};

TEST_F(G823ReaderTest, ASentenceArrivesAsTWithItsStartTickAndStampsTheDataTick) {
    // Set non-zero first, so a reset to 0 by the reader can be seen.
    received.run.no_data_counter.store(4);
    ASSERT_TRUE(pty.send("$" + blocks(1) + "\r\n"));
    ASSERT_TRUE(receive(1));
    ASSERT_EQ(received.sentences.size(), 1u);
    EXPECT_EQ(std::string(received.sentences[0].view()), "T" + blocks(1));
    EXPECT_EQ(received.sentences[0].start_tick, 1000u);
    EXPECT_EQ(received.run.no_data_counter.load(), 0);
}

// A burst far faster than any run-timer tick, and larger than the ring: every sentence arrives,
// once, in order, whether or not a tick let it through; one marker request marks the first five.
TEST_F(G823ReaderTest, EverySentenceOfABurstArrivesOnceInOrderAndFiveAreMarked) {
    // With g823_ready at 0 no tick lets a sentence through, and they must still all arrive.
    received.run.g823_ready.store(0);
    marker_countdown.store(5);
    constexpr int kBurst = 150;
    std::string burst;
    std::vector<std::string> expected;
    for (int i = 0; i < kBurst; ++i) {
        burst += "$" + blocks(i) + "\r\n";
        // A countdown of 5 marks exactly the first five sentences.
        expected.push_back((i < 5 ? "M" : "T") + blocks(i));
    }
    ASSERT_TRUE(pty.send(burst));
    ASSERT_TRUE(receive(kBurst));
    EXPECT_EQ(texts(received.sentences), expected);
    // No posted message found its ring slot empty.
    EXPECT_EQ(received.empty_messages, 0);
    EXPECT_EQ(marker_countdown.load(), 0);
}

TEST_F(G823ReaderTest, GarbageNeitherCrashesNorStopsTheReader) {
    std::mt19937 random(823);
    std::string noise(4000, '\0');
    for (char& c : noise) c = static_cast<char>(random() % 256);
    std::string input = noise + "\r\n$" + blocks(7) + "\r\n";
    input += "$" + std::string(400, '9') + "\r\n";  // longer than any buffer
    input += "$" + blocks(8) + "\r\n";
    ASSERT_TRUE(pty.send(input));
    ASSERT_TRUE(receive(2));
    const std::vector<std::string> got = texts(received.sentences);
    ASSERT_GE(got.size(), 2u);
    // The noise may frame sentences of its own, so only the last two are checked.
    EXPECT_EQ(std::vector<std::string>(got.end() - 2, got.end()),
              (std::vector<std::string>{"T" + blocks(7), "T" + blocks(8)}));
    // No delivered text reaches kInstrumentSentenceSize, however long the input line.
    for (const std::string& text : got) EXPECT_LT(text.size(), kInstrumentSentenceSize);
}

TEST(G823Marker, TheCountdownIsTakenOneMarkAtATimeAndNeverBelowZero) {
    std::atomic<int> countdown{2};
    EXPECT_TRUE(take_marker(countdown));
    EXPECT_TRUE(take_marker(countdown));
    // At 0 no mark is taken and the countdown does not go negative.
    EXPECT_FALSE(take_marker(countdown));
    EXPECT_EQ(countdown.load(), 0);
}

}  // namespace
}  // namespace zel
