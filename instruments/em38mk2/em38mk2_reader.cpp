/*
 * Runs the EM38-MK2's two threads. The reader thread feeds each port byte to a framer, writes the
 * marker additions into each completed frame's status byte, and hands the frame to the instrument
 * ring, messaging the window thread only when the frame is to be delivered. The marker thread
 * blocks on CTS changes of a separate port and stores the modem status word in run.marker_status,
 * which the reader loads for every frame. Em38Mk2Readers owns both threads: start launches them,
 * and the destructor joins them after the ports are closed.
 */
#include "instruments/em38mk2/em38mk2_reader.h"

#include "core/run/run_state.h"
#include "instruments/em38mk2/em38mk2_frame.h"
#include "serial/reader/reader_loop.h"
#include "serial/reader/sending_reader.h"

namespace zel {

namespace {

constexpr HandOverRule kEm38Mk2HandOver{LastDataTick::Data, true, true};
constexpr std::size_t kStatusByte = 1;

void publish_modem_status(RunObjects& run, const platform::SerialPort& port) {
    // A port whose modem lines cannot be read leaves the stored marker status as it was.
    if (const auto lines = port.modem_lines()) run.marker_status.store(modem_status_word(*lines));
}

// Runs on the reader thread; it holds nothing of the reader object, so a reader given up on at
// run end cannot reach freed memory.
void read_em38mk2(Em38Mk2Link link, platform::SerialPort& port, bool marker_on_instrument) {
    Em38Mk2Framer framer;
    ReaderSession session(port);
    const auto port_closed = [&session] { return session.closed(); };
    const auto on_byte = [&](std::uint8_t byte) {
        std::optional<Em38Mk2Frame> frame = framer.feed(byte);
        if (!frame) return;
        // With the marker on the instrument port, the lines are read once per completed frame,
        // just before marking, so any nonzero word counts as pressed: CTS alone gives 0x10, and a
        // vertical unmarked status 6 is handed over as 22.
        if (marker_on_instrument) publish_modem_status(link.run, port);
        (*frame)[kStatusByte] =
            marked_status((*frame)[kStatusByte], link.run.marker_status.load() > 0, link.soft_marker.load());
        const std::string_view bytes(reinterpret_cast<const char*>(frame->data()), frame->size());
        const platform::Tick now = link.clock.tick();
        // The same tick is passed as both ticks, and the window is messaged only on Deliver.
        if (hand_over_instrument(link.run, kEm38Mk2HandOver, bytes, now, now, port_closed) == HandOver::Deliver)
            link.window.send(device_message::Em38Mk2Sentence);
    };
    run_reader_loop(session, ReaderStart::Purge, on_byte);
}

// Follows the switch until the run end closes the marker port.
void follow_marker(RunObjects& run, platform::SerialPort& port) {
    const platform::PortSession session = port.session();
    // The position at start is published before the first wait, so a switch already closed marks
    // frames without waiting for a change.
    publish_modem_status(run, port);
    while (port.wait_cts_change(session) == platform::CtsWaitResult::Changed) publish_modem_status(run, port);
}

}  // namespace

std::int32_t modem_status_word(const platform::ModemLines& lines) {
    // For example, CTS and carrier up give 0x10 | 0x80 = 0x90.
    return (lines.cts ? 0x10 : 0) | (lines.dsr ? 0x20 : 0) | (lines.ring ? 0x40 : 0) | (lines.dcd ? 0x80 : 0);
}

Em38Mk2Readers::~Em38Mk2Readers() {
    // The reader is joined first, serving the window meanwhile; the marker thread is joined even
    // when no marker port was given and it never started.
    join_sending_reader(m_reader, m_link.window);
    m_marker.join();
}

void Em38Mk2Readers::start(platform::SerialPort& instrument, bool marker_on_instrument, platform::SerialPort* marker) {
    // The lambda captures a copy of the link and the port, not this, which is what keeps a reader
    // that is given up on away from the destroyed object.
    m_reader.start([link = m_link, &instrument, marker_on_instrument] {
        read_em38mk2(link, instrument, marker_on_instrument);
    });
    if (marker != nullptr) m_marker.start([&run = m_link.run, marker] { follow_marker(run, *marker); });
}

}  // namespace zel
