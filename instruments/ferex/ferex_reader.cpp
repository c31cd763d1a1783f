#include "instruments/ferex/ferex_reader.h"

#include "core/records/reading_records.h"
#include "instruments/ferex/ferex_framer.h"
#include "serial/reader/reader_loop.h"
#include "serial/reader/sending_reader.h"

namespace zel {

namespace {

constexpr HandOverRule kFerexHandOver{LastDataTick::Frame, false, false};
constexpr int kReaderWritten = 0;  // the probe digit of a frame the reader recorded itself

// Runs on the reader thread; it holds nothing of the reader object, so a reader given up on at
// run end cannot reach freed memory.
void read_ferex(FerexLink link, platform::SerialPort& port) {
    FerexFramer framer;
    ReaderSession session(port);
    const auto port_closed = [&session] { return session.closed(); };
    run_reader_loop(session, ReaderStart::Purge, [&](std::uint8_t byte) {
        const auto event = framer.feed(byte);
        if (!event) return;
        const platform::Tick now = link.clock.tick();
        const std::span<const std::uint8_t> bytes = event->view();
        if (event->kind == FerexFramer::Event::Kind::Malformed) {
            if (link.state.load() == RunState::Logging)
                link.records.write(ferex_reading_record(kReaderWritten, bytes, 0.0, now));
            return;
        }
        const std::string_view frame(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        if (hand_over_instrument(link.run, kFerexHandOver, frame, now, now, port_closed) == HandOver::Deliver)
            link.window.send(device_message::FerexFrame);
    });
}

}  // namespace

FerexReader::~FerexReader() { join_sending_reader(m_thread, m_link.window); }

bool FerexReader::start(platform::SerialPort& port) {
    return m_thread.start([link = m_link, &port] { read_ferex(link, port); });
}

}  // namespace zel
