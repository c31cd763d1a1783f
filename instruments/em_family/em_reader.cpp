#include "instruments/em_family/em_reader.h"

#include "core/run/run_state.h"
#include "instruments/em_family/em_frame.h"
#include "serial/reader/reader_loop.h"
#include "serial/reader/sending_reader.h"

namespace zel {

namespace {

constexpr HandOverRule kEmHandOver{LastDataTick::Data, true, true};

// Runs on the reader thread; it holds nothing of the reader object, so a reader given up on at
// run end cannot reach freed memory.
void read_em(EmReaderLink link, platform::SerialPort& port) {
    EmFramer framer(link.frame_length);
    ReaderSession session(port);
    const auto port_closed = [&session] { return session.closed(); };
    run_reader_loop(session, ReaderStart::Purge, [&](std::uint8_t byte) {
        const auto frame = framer.feed(byte);
        if (!frame) return;
        if (frame->front() != 'T') {
            decimation_turn(link.run);
            return;
        }
        const platform::Tick now = link.clock.tick();
        if (hand_over_instrument(link.run, kEmHandOver, *frame, now, now, port_closed) != HandOver::Deliver) return;
        if (link.delivery == Delivery::Sent)
            link.window.send(device_message::EmFamilySentence);
        else
            link.window.post(device_message::EmFamilySentence);
    });
}

}  // namespace

EmReader::~EmReader() { join_sending_reader(m_thread, m_link.window); }

bool EmReader::start(platform::SerialPort& port) {
    return m_thread.start([link = m_link, &port] { read_em(link, port); });
}

}  // namespace zel
