#include "instruments/f3/f3_reader.h"

#include "core/run/run_state.h"
#include "instruments/f3/f3_decoder.h"
#include "instruments/f3/f3_framer.h"
#include "serial/reader/reader_loop.h"

namespace zel {

namespace {

constexpr HandOverRule kF3HandOver{LastDataTick::Frame, false, true};

}  // namespace

bool F3Reader::start(platform::SerialPort& port) {
    return m_thread.start([this, &port] { read(port); });
}

void F3Reader::read(platform::SerialPort& port) {
    F3Framer framer;
    ReaderSession session(port);
    const auto port_closed = [&session] { return session.closed(); };
    run_reader_loop(session, ReaderStart::Purge, [&](std::uint8_t byte) {
        const auto frame = framer.feed(byte);
        if (!frame) return;
        // A mark goes to a frame that is shown and recorded, not to one decimation drops, and
        // one key press marks one reading rather than the rest of the run.
        const bool marked = m_soft_marker.load();
        const F3Sentence sentence = f3_sentence(*frame, marked);
        const platform::Tick now = m_clock.tick();
        if (hand_over_instrument(m_run, kF3HandOver, as_text(sentence), now, now, port_closed) != HandOver::Deliver)
            return;
        if (marked) m_soft_marker.store(false);
        m_window.post(device_message::F3Sentence);
    });
}

}  // namespace zel
