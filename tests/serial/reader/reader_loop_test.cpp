/*
 * Drives `run_reader_loop` against a pseudo-terminal. Each test opens a port role through
 * `PortHandles`, runs the loop on another thread through `std::async`, writes bytes at the master
 * end, and reads what reached the byte callback from a `ByteSink`. Closing the port from the test
 * thread is how every running reader is made to end, and the returned future shows whether it has.
 * The cases cover byte order across bursts, purging at start, suspend and pacing gates, a device
 * that vanishes and reappears at its path, and a port that was never opened.
 */
#include "serial/reader/reader_loop.h"

#include <termios.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <mutex>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "core/ports/port_handles.h"
#include "serial/port/port_config.h"
#include "tests/support/pseudo_terminal.h"
#include "tests/support/temp_dir.h"

namespace zel {
namespace {

using namespace std::chrono_literals;

// Collects what the loop hands to the framing, for the test thread to look at.
class ByteSink {
public:
    // This runs on the reader thread for every byte, while the test thread may call `bytes` at the
    // same moment, hence the lock.
    void add(std::uint8_t b) {
        std::lock_guard lock(m_mutex);
        m_bytes.push_back(static_cast<char>(b));
    }
    std::string bytes() const {
        std::lock_guard lock(m_mutex);
        // A copy is returned, so callers can inspect it without holding the lock.
        return m_bytes;
    }
    // It polls every 5 ms and returns true once at least `n` bytes are present (more also counts),
    // or false when the limit passes first.
    bool wait_for_size(std::size_t n, std::chrono::milliseconds limit) const {
        auto deadline = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < deadline) {
            if (bytes().size() >= n) return true;
            std::this_thread::sleep_for(5ms);
        }
        return false;
    }

private:
    mutable std::mutex m_mutex;
    std::string m_bytes;
};

class ReaderLoopTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_pty.ok()); }

    void open_instrument_port() {
        ASSERT_TRUE(m_ports.open(PortRole::Instrument, m_pty.path(),
                                 instrument_port_config(kGrad601Build, InstrumentPortKind::Standard, 0)));
    }
    void open_gps_port() { ASSERT_TRUE(m_ports.open(PortRole::Gps, m_pty.path(), gps_port_config({}))); }

    // The lambda captures `role`, `start` and `gates` by value so they outlive this call, and the
    // session is built on the reader thread. A future from `std::async` blocks in its destructor
    // until the task ends, so every test must close the port before the future goes out of scope.
    std::future<void> start_reader(PortRole role, ReaderStart start, ReaderGates gates = {}) {
        return std::async(std::launch::async, [this, role, start, gates] {
            ReaderSession session(m_ports.port(role));
            run_reader_loop(session, start, [this](std::uint8_t b) { m_sink.add(b); }, gates);
        });
    }

    test::PseudoTerminal m_pty;
    PortHandles m_ports;
    ByteSink m_sink;
};

TEST_F(ReaderLoopTest, BytesReachTheFramingInOrderAcrossBursts) {
    open_gps_port();
    auto reader = start_reader(PortRole::Gps, ReaderStart::Keep);
    std::string expected;
    // Sleeping after sentences 0, 5, 10 and 15 splits the 20 sentences into five bursts: {0},
    // {1–5}, {6–10}, {11–15} and {16–19}.
    for (int i = 0; i < 20; ++i) {
        std::string sentence = "$GPGGA," + std::to_string(i) + "*00\r\n";
        ASSERT_TRUE(m_pty.send(sentence));
        expected += sentence;
        if (i % 5 == 0) std::this_thread::sleep_for(20ms);  // separate bursts
    }
    ASSERT_TRUE(m_sink.wait_for_size(expected.size(), 2s));
    EXPECT_EQ(m_sink.bytes(), expected);
    m_ports.close(PortRole::Gps);
    ASSERT_EQ(reader.wait_for(1s), std::future_status::ready);
}

TEST_F(ReaderLoopTest, ClosingThePortEndsAWaitingReaderAtOnce) {
    open_gps_port();
    auto reader = start_reader(PortRole::Gps, ReaderStart::Keep);
    // Closing is measured from the moment the reader is already blocked, so the 1 s bound tests
    // how fast the wait is cut short.
    std::this_thread::sleep_for(100ms);  // let it block in the wait
    auto closed_at = std::chrono::steady_clock::now();
    m_ports.close(PortRole::Gps);
    ASSERT_EQ(reader.wait_for(1s), std::future_status::ready);
    EXPECT_LT(std::chrono::steady_clock::now() - closed_at, 1s);
    EXPECT_EQ(m_sink.bytes(), "");
}

TEST_F(ReaderLoopTest, ClosingEndsAnInstrumentReaderInsideItsLongRead) {
    // The instrument port's reads wait two seconds for a byte after a burst.
    open_instrument_port();
    auto reader = start_reader(PortRole::Instrument, ReaderStart::Purge);
    std::this_thread::sleep_for(50ms);
    ASSERT_TRUE(m_pty.send("$PBAR,1\r\n"));
    // 9 is the length of "$PBAR,1\r\n". Closing right after the bytes arrive catches the reader
    // inside its wait for more.
    ASSERT_TRUE(m_sink.wait_for_size(9, 1s));
    m_ports.close(PortRole::Instrument);
    ASSERT_EQ(reader.wait_for(1s), std::future_status::ready);
}

TEST_F(ReaderLoopTest, InstrumentReadersPurgeAtStartAndTheNmeaReaderDoesNot) {
    struct Case {
        ReaderStart start;
        const char* expected;
    };
    // "old" arrives before the loop starts. Purge discards it, leaving "new", while Keep yields
    // "oldnew". Each case gets its own terminal, ports and sink so no bytes carry over between
    // cases.
    for (Case c : {Case{ReaderStart::Purge, "new"}, Case{ReaderStart::Keep, "oldnew"}}) {
        SCOPED_TRACE(c.expected);
        test::PseudoTerminal pty;
        PortHandles ports;
        ByteSink sink;
        ASSERT_TRUE(ports.open(PortRole::Gps, pty.path(), gps_port_config({})));
        ASSERT_TRUE(pty.send("old"));
        std::this_thread::sleep_for(50ms);  // arrived before the reader starts
        auto reader = std::async(std::launch::async, [&] {
            ReaderSession session(ports.port(PortRole::Gps));
            run_reader_loop(session, c.start, [&](std::uint8_t b) { sink.add(b); });
        });
        std::this_thread::sleep_for(50ms);
        ASSERT_TRUE(pty.send("new"));
        // The wait's result is ignored on purpose; the exact comparison after the extra 30 ms is
        // the actual check.
        sink.wait_for_size(std::string(c.expected).size(), 1s);
        std::this_thread::sleep_for(30ms);  // nothing more may come
        EXPECT_EQ(sink.bytes(), c.expected);
        ports.close_all();
        }
}

// A reader held at a gate reads nothing until the gate opens, and a port closed while it is held
// ends it there. Each case holds the reader before the loop starts, then sends one sentence.
TEST_F(ReaderLoopTest, GatesHoldTheReaderUntilOpenedAndClosingThePortEndsTheWait) {
    struct Case {
        const char* name;
        bool suspend;  // else the pacing event holds it
        bool open_gate;  // else the port is closed while the reader is held
    };
    for (Case c : {Case{"suspended, resumed", true, true}, Case{"suspended, closed", true, false},
                   Case{"pacing, set", false, true}, Case{"pacing, closed", false, false}}) {
        SCOPED_TRACE(c.name);
        test::PseudoTerminal pty;
        PortHandles ports;
        ByteSink sink;
        SuspendGate gate;
        platform::ManualResetEvent pacing;
        ReaderGates gates;
        if (c.suspend) {
            // The gate is suspended before the loop starts, so the reader parks before its first
            // read. In the pacing cases the event is set only when the case opens the gate.
            gate.suspend();
            gates.suspend = &gate;
        } else {
            gates.pacing = &pacing;
        }
        ASSERT_TRUE(ports.open(PortRole::Gps, pty.path(), gps_port_config({})));
        auto reader = std::async(std::launch::async, [&] {
            ReaderSession session(ports.port(PortRole::Gps));
            run_reader_loop(session, ReaderStart::Keep, [&](std::uint8_t b) { sink.add(b); }, gates);
        });
        ASSERT_TRUE(pty.send("$GPGGA*00\r\n"));
        std::this_thread::sleep_for(100ms);
        EXPECT_EQ(sink.bytes(), "");
        if (c.suspend) {
            EXPECT_TRUE(gate.parked());
        }
        if (c.open_gate) {
            if (c.suspend) {
                gate.resume();
            } else {
                pacing.set();
            }
            // 11 is the length of "$GPGGA*00\r\n".
            EXPECT_TRUE(sink.wait_for_size(11, 1s));
            EXPECT_EQ(sink.bytes(), "$GPGGA*00\r\n");
        }
        // This runs in all four cases. In the closed cases it alone releases the held reader, and
        // the sink must still be empty afterwards.
        ports.close_all();
        ASSERT_EQ(reader.wait_for(1s), std::future_status::ready);
            if (!c.open_gate) {
            EXPECT_EQ(sink.bytes(), "");
        }
    }
}

// A device that goes away (its pseudo-terminal's master closed, its link removed, as when a USB
// adapter is pulled) is read again, configured as before, once a new device appears at the same
// path; until then the reader waits without spinning, and closing the port still ends it.
TEST_F(ReaderLoopTest, ADeviceThatGoesAwayIsReadAgainWhenItReturnsAtItsPath) {
    // The port is opened through a symlink in a temp directory, so removing the link and pointing
    // it at a fresh terminal stands for a device unplugged and plugged back in at the same path.
    test::TempDir scratch{"zel-reader-return"};
    const std::filesystem::path link = scratch / "ttyUSB0";
    std::filesystem::create_symlink(m_pty.path(), link);
    ASSERT_TRUE(m_ports.open(PortRole::Instrument, link.string(),
                             instrument_port_config(kGrad601Build, InstrumentPortKind::Standard, 0)));
    auto reader = start_reader(PortRole::Instrument, ReaderStart::Purge);
    std::this_thread::sleep_for(50ms);
    ASSERT_TRUE(m_pty.send("$PBAR,1\r\n"));
    ASSERT_TRUE(m_sink.wait_for_size(9, 1s));

    m_pty.close_master();
    m_pty.close_slave();
    std::filesystem::remove(link);
    // The reader must still be running after several failed looks, and without spinning.
    std::this_thread::sleep_for(600ms);  // gone for a few looks
    EXPECT_NE(reader.wait_for(0s), std::future_status::ready) << "the reader gave up on a device that may return";

    test::PseudoTerminal returned;
    ASSERT_TRUE(returned.ok());
    std::filesystem::create_symlink(returned.path(), link);
    // Bytes sent before the reopen are dropped, as on a port just opened: send until some arrive.
    const auto deadline = std::chrono::steady_clock::now() + 3s;
    // 18 bytes is two 9-byte sentences. Sending is repeated about every 100 ms for up to 3 s,
    // because anything sent before the reopen is dropped.
    while (m_sink.bytes().size() < 18 && std::chrono::steady_clock::now() < deadline) {
        ASSERT_TRUE(returned.send("$PBAR,2\r\n"));
        m_sink.wait_for_size(18, 100ms);
    }
    // The check uses `starts_with` because repeated sends can add further copies of the second
    // sentence.
    EXPECT_TRUE(m_sink.bytes().starts_with("$PBAR,1\r\n$PBAR,2\r\n")) << m_sink.bytes();
    termios t{};
    ASSERT_EQ(tcgetattr(returned.slave(), &t), 0);
    // B9600 is the Grad601 standard baud from the port config, and ICANON and ECHO being off shows
    // raw-mode settings reapplied to the new device.
    EXPECT_EQ(cfgetispeed(&t), B9600) << "the returned device gets the line settings of the run";
    EXPECT_FALSE(t.c_lflag & (ICANON | ECHO));

    m_ports.close(PortRole::Instrument);
    ASSERT_EQ(reader.wait_for(1s), std::future_status::ready);
}

// The reader has received 3 bytes when the device vanishes. The port stays open, and closing it
// must end the wait for the device within 100 ms, with no further bytes.
TEST_F(ReaderLoopTest, ClosingThePortEndsAReaderWaitingForItsDeviceToReturn) {
    open_gps_port();
    auto reader = start_reader(PortRole::Gps, ReaderStart::Keep);
    ASSERT_TRUE(m_pty.send("$GP"));
    ASSERT_TRUE(m_sink.wait_for_size(3, 1s));
    m_pty.close_slave();
    m_pty.close_master();
    std::this_thread::sleep_for(100ms);
    EXPECT_NE(reader.wait_for(0s), std::future_status::ready);
    EXPECT_TRUE(m_ports.is_open(PortRole::Gps)) << "only the window thread closes a port";
    const auto closed_at = std::chrono::steady_clock::now();
    m_ports.close(PortRole::Gps);
    ASSERT_EQ(reader.wait_for(1s), std::future_status::ready);
    EXPECT_LT(std::chrono::steady_clock::now() - closed_at, 100ms) << "the wait for the device is cut short";
    EXPECT_EQ(m_sink.bytes(), "$GP");
}

// Nothing was opened, so the loop returns on the calling thread without invoking the callback; no
// future or close is needed.
TEST(ReaderLoop, APortThatIsNotOpenEndsTheReaderBeforeAnyRead) {
    PortHandles ports;
    int calls = 0;
    ReaderSession session(ports.port(PortRole::Instrument));
    run_reader_loop(session, ReaderStart::Purge, [&](std::uint8_t) { ++calls; });
    EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace zel
