/*
 * Runs the G823 reader thread. Each byte goes through the framer, and each complete sentence may
 * take one mark from the countdown. The sentence is then handed to the instrument ring before the
 * window is posted. The countdown is shared with the window thread, which is why it is atomic.
 */
#include "instruments/g823/g823_reader.h"

#include "core/run/run_state.h"
#include "instruments/g823/g823_sentence.h"
#include "serial/reader/reader_loop.h"

namespace zel {

namespace {
constexpr HandOverRule kG823HandOver{LastDataTick::Data, true, false};
}  // namespace

bool take_marker(std::atomic<int>& countdown) {
    int left = countdown.load();
    // On failure compare_exchange_weak reloads left, so a decrement made meanwhile by another
    // thread is seen, and the count never goes below zero.
    while (left > 0) {
        if (countdown.compare_exchange_weak(left, left - 1)) return true;
    }
    return false;
}

bool G823Reader::start(platform::SerialPort& port, int sensors) {
    return m_thread.start([this, &port, sensors] { read(port, sensors); });
}

void G823Reader::read(platform::SerialPort& port, int sensors) {
    // A sensor count the instrument cannot have frames as one sensor; the handler draws none.
    G823Framer framer(g823_sensor_count(sensors) > 0 ? sensors : 1);
    ReaderSession session(port);
    const auto port_closed = [&session] { return session.closed(); };
    run_reader_loop(session, ReaderStart::Purge, [&](std::uint8_t byte) {
        auto sentence = framer.feed(byte, m_clock.tick());
        if (!sentence) return;
        if (take_marker(m_marker_countdown)) sentence->text[0] = kG823Marked;
        if (hand_over_instrument(m_run, kG823HandOver, sentence->view(), sentence->start_tick, m_clock.tick(),
                                 port_closed) == HandOver::Deliver)
            m_window.post(device_message::G823Sentence);
    });
}

}  // namespace zel
