/*
 * Runs the GRAD601 reader thread and its simulator. The reader feeds each serial byte to a
 * Grad601Framer and hands every complete sentence to hand_over_instrument with the GRAD601 rule;
 * on Deliver it posts the GRAD601 sentence message to the logging window. The simulator makes a
 * "$PBAR" sentence from two random numbers each period and hands it over the same way. Each passes
 * hand_over_instrument a predicate that reports it is stopping: the reader when its port session
 * closes, the simulator when its keep-running flag is cleared.
 */
#include "instruments/grad601/grad601_reader.h"

#include <chrono>
#include <cstdio>
#include <string_view>
#include <thread>

#include "core/run/run_state.h"
#include "serial/reader/reader_loop.h"

namespace zel {

namespace {

constexpr HandOverRule kGrad601HandOver{LastDataTick::Data, true, false};

// Maps random in 0..32767 onto base..base+span in single precision, then truncates: random 16384,
// span 700, base 1100 gives 700 * 0.500015 = 350.01, plus 1100, so 1450.
int simulated_value(int random, float span, float base) {
    return static_cast<int>(span * static_cast<float>(random) / 32767.0f + base);
}

}  // namespace

bool Grad601Reader::start(platform::SerialPort& port, SensorCount sensors) {
    // The thread captures the port by reference, so the port must outlive the thread; the sensor
    // count stays fixed for the thread's life.
    return m_thread.start([this, &port, sensors] { read(port, sensors); });
}

void Grad601Reader::read(platform::SerialPort& port, SensorCount sensors) {
    Grad601Framer framer(sensors);
    ReaderSession session(port);
    const auto port_closed = [&session] { return session.closed(); };
    run_reader_loop(session, ReaderStart::Purge, [&](std::uint8_t byte) {
        // The framer stamps a sentence with the tick at which its "$" arrived; the hand-over also
        // gets the tick of delivery.
        const auto sentence = framer.feed(byte, m_clock.tick());
        if (!sentence) return;
        if (hand_over_instrument(m_run, kGrad601HandOver, sentence->view(), sentence->start_tick, m_clock.tick(),
                                 port_closed) == HandOver::Deliver)
            m_window.post(device_message::Grad601Sentence);
    });
}

std::array<char, kSimulatedSentenceLength + 1> simulated_grad601_sentence(int random1, int random2) {
    // The array is zero-filled and snprintf never writes past its size, so the text always ends in
    // a terminator; the widest case "$PBAR,1800,3600" is exactly 15 characters.
    std::array<char, kSimulatedSentenceLength + 1> text{};
    std::snprintf(text.data(), text.size(), "$PBAR,%4d,%4d", simulated_value(random1, 700.0f, 1100.0f),
                  simulated_value(random2, 2400.0f, 1200.0f));
    return text;
}

bool Grad601Simulator::start() {
    if (running()) return false;
    // The flag is set before the thread starts, so the loop's first check sees it.
    m_keep_running.store(true);
    return m_thread.start([this] { simulate(); });
}

// The loop checks the flag once per pass, so the join can wait up to one 75 ms sleep plus one
// hand-over.
void Grad601Simulator::stop() {
    m_keep_running.store(false);
    m_thread.join();
}

void Grad601Simulator::simulate() {
    const auto stopped = [this] { return !m_keep_running.load(); };
    while (m_keep_running.load()) {
        const int random1 = next_random();
        const auto text = simulated_grad601_sentence(random1, next_random());
        // The sentence is made, not received: it starts when it is handed over.
        const platform::Tick now = m_clock.tick();
        if (hand_over_instrument(m_run, kGrad601HandOver, std::string_view(text.data()), now, now, stopped) ==
            HandOver::Deliver)
            m_window.post(device_message::Grad601Sentence);
        std::this_thread::sleep_for(std::chrono::milliseconds(kPeriodMs));
    }
}

}  // namespace zel
