/*
 * Runs the GPS reader for a logging run on its own thread, either as an NMEA reader or a
 * total-station reader. Both feed each byte of run_reader_loop to a framer and hand finished items
 * to the window thread through a ring or a queue, then message the window. The gps_reader_state
 * shared through m_run tells the window thread, in end, when the reader has left. end closes the
 * port, and each push stops waiting for room once the session sees the port closed.
 */
#include "gps/nmea/nmea_reader.h"

#include <chrono>
#include <thread>
#include <variant>

#include "core/run/run_state.h"
#include "gps/nmea/nmea_framer.h"
#include "gps/nmea/total_station_framer.h"
#include "serial/reader/reader_loop.h"

namespace zel {

bool GpsReaderThread::start(platform::SerialPort& port, GpsReader kind) {
    if (m_thread.running()) return false;
    // Marked before the thread exists, so a run end that follows at once still waits for it.
    m_run.gps_reader_state.store(GpsReaderState::Running);
    const bool started = m_thread.start([this, &port, kind] {
        if (kind == GpsReader::Nmea)
            read_nmea(port);
        else
            read_total_station(port);
        m_run.gps_reader_state.store(GpsReaderState::Ended);
    });
    // A thread that never started must not leave the state at Running, or end would wait its full
    // kEndWaitMs.
    if (!started) m_run.gps_reader_state.store(GpsReaderState::Ended);
    return started;
}

GpsReaderEnd GpsReaderThread::end(platform::SerialPort& port, platform::WindowSystem& ui) {
    port.close();
    const auto reader_left = [this] { return m_run.gps_reader_state.load() != GpsReaderState::Running; };
    // Waiting while serving messages matters because the total-station reader sends its block
    // message and waits for the window to handle it.
    if (ui.wait_serving(reader_left, kEndWaitMs) == platform::WaitEnd::Satisfied) {
        m_thread.join();
        return GpsReaderEnd::Ended;
    }
    // After kEndWaitMs the thread is abandoned instead of joined, and the caller learns this from
    // GaveUp.
    m_thread.abandon();
    return GpsReaderEnd::GaveUp;
}

void GpsReaderThread::read_nmea(platform::SerialPort& port) {
    NmeaFramer framer;
    ReaderSession session(port);
    const auto port_closed = [&session] { return session.closed(); };
    const ReaderGates gates{&m_gate};
    run_reader_loop(session, ReaderStart::Keep, [&](std::uint8_t byte) {
        const auto sentence = framer.feed(byte, m_clock.tick());
        if (!sentence) return;
        // The push waits for room instead of dropping a sentence; it returns false once the port
        // is closed, and then no message is posted.
        if (m_run.gps.push(sentence->view(), sentence->start_tick, port_closed))
            m_window.post(device_message::GpsSentence);
    }, gates);
}

void GpsReaderThread::read_total_station(platform::SerialPort& port) {
    // Waits kTotalStationSettleMs before the session opens and the first byte is read.
    std::this_thread::sleep_for(std::chrono::milliseconds(kTotalStationSettleMs));
    TotalStationFramer framer;
    platform::Tick block_tick = 0;
    ReaderSession session(port);
    const auto port_closed = [&session] { return session.closed(); };
    const ReaderGates gates{&m_gate};
    run_reader_loop(session, ReaderStart::Keep, [&](std::uint8_t byte) {
        const platform::Tick now = m_clock.tick();
        const auto event = framer.feed(byte, now);
        // A position is stamped with the start of its own block, as a sentence is with its "$".
        if (byte == '>') block_tick = now;
        if (!event) return;
        if (const auto* block = std::get_if<TotalStationBlock>(&*event)) {
            // A block is sent, so the reader waits until the window thread has taken it; a
            // position is only posted, and waits in its queue for its own message.
            if (m_input.blocks.push(block->view(), block->start_tick, port_closed))
                m_window.send(device_message::GpsSentence);
        } else if (const auto* position = std::get_if<GridPosition>(&*event)) {
            if (m_input.positions.push({*position, block_tick}, port_closed))
                m_window.post(device_message::AltGpsSentence);
        }
    }, gates);
}

}  // namespace zel
