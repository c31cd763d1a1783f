#include "instruments/em61mk2/triggered_readers.h"

#include <chrono>
#include <thread>

#include "serial/reader/reader_loop.h"

namespace zel {

namespace {

// How long the window thread waits for a reader to park: a reader finishing a burst parks within
// microseconds; one held by a full ring is given up on rather than freeze the screen.

constexpr HandOverRule kFreeRunningRule{LastDataTick::Frame, true, true};

}  // namespace

void TriggeredReaders::start(platform::SerialPort& port, FirstReader first) {
    m_first_kind = first;
    m_second_gate.suspend();
    m_first.start([this, &port, first] { read_first(port, first); });
    m_second.start([this, &port] { read_second(port); });
}

void TriggeredReaders::restart_first(platform::SerialPort& port) {
    const FirstReader first = m_first_kind;
    m_first.join();
    m_first.start([this, &port, first] { read_first(port, first); });
    // A second reader ended by the closed port comes back parked, as at run start.
    if (!m_second.running()) {
        m_second.join();
        m_second_gate.suspend();
        m_second.start([this, &port] { read_second(port); });
    }
}

void TriggeredReaders::suspend(ReaderRole role, platform::SerialPort& port) {
    if (role == ReaderRole::First)
        park_reader(m_first_gate, m_first, port);
    else
        park_reader(m_second_gate, m_second, port);
}

void TriggeredReaders::resume(ReaderRole role) {
    (role == ReaderRole::First ? m_first_gate : m_second_gate).resume();
}

void TriggeredReaders::end() {
    m_first_gate.resume();
    m_second_gate.resume();
    m_first.join();
    m_second.join();
}

void TriggeredReaders::read_first(platform::SerialPort& port, FirstReader kind) {
    const FrameFeed feed = m_framing(kind);
    ReaderSession session(port);
    const std::function<bool()> stopped = [&session] { return session.closed(); };
    const bool paced = kind == FirstReader::Triggered;
    const ReaderGates gates{&m_first_gate, paced ? &m_run.pacing : nullptr};
    run_reader_loop(
        session, ReaderStart::Purge,
        [&](std::uint8_t byte) {
            const auto framed = feed(byte);
            if (!framed) return;
            const platform::Tick now = m_clock.tick();
            const bool frame = framed->outcome == FramedBytes::Outcome::Frame;
            if (!paced) {
                if (frame) hand_over(kFreeRunningRule, framed->bytes, now, now, stopped);
                return;
            }
            if (frame) {
                const bool stamps = m_rules.paced_stamps_frame_tick;
                hand_over({stamps ? LastDataTick::Frame : LastDataTick::Data}, framed->bytes,
                          stamps ? now : m_run.instrument_frame_tick.load(), now, stopped);
            }
            // Answered or not taken, this trigger is done: the next one may go out.
            m_run.pacing.reset();
            m_run.trigger_ready.store(1);
        },
        gates);
}

void TriggeredReaders::read_second(platform::SerialPort& port) {
    const FrameFeed feed = m_framing(FirstReader::Triggered);
    ReaderSession session(port);
    const std::function<bool()> stopped = [&session] { return session.closed(); };
    const HandOverRule rule{LastDataTick::Frame, m_rules.second_resets_no_data};
    // The first reader may still be reading when this one starts parked: the Wheel-mode switch
    // empties the port before it wakes this one.
    run_reader_loop(
        session, ReaderStart::Keep,
        [&](std::uint8_t byte) {
            const auto framed = feed(byte);
            if (!framed) return;
            const platform::Tick now = m_clock.tick();
            m_run.instrument_frame_tick.store(now);
            if (framed->outcome == FramedBytes::Outcome::Rejected) {
                m_run.trigger_ready.store(1);
                return;
            }
            hand_over(rule, framed->bytes, now, now, stopped);
        },
        {&m_second_gate, nullptr});
}

void TriggeredReaders::hand_over(const HandOverRule& rule, std::string_view frame, platform::Tick start_tick,
                                 platform::Tick now, const std::function<bool()>& stopped) {
    if (hand_over_instrument(m_run, rule, frame, start_tick, now, stopped) == HandOver::Deliver)
        m_window.post(m_rules.message);
}

}  // namespace zel
