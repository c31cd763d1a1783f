#pragma once

// The reader threads of the EM61 and EM61-MK2, which answer a trigger character with one frame:
// the first reader (paced by the run timer's triggers, or, for an EM61-MK2 that answered "OV",
// free-running with decimation) and the second reader of the Wheel mode, which starts parked and
// takes every frame the instrument streams. Both read the one instrument port; the window thread
// parks one before it wakes the other. Each frame is handed over through the instrument ring
// with the tick its record carries, and the family's device message is posted.

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "core/run/run_objects.h"
#include "instruments/family/instrument_family.h"
#include "platform/clock/clock.h"
#include "platform/serial/serial_port.h"
#include "platform/ui/window.h"
#include "serial/reader/reader_thread.h"
#include "serial/reader/suspend_gate.h"

namespace zel {

enum class FirstReader { Triggered, FreeRunning };

// One step of a family's framing: a frame to hand over, or one of a kind not taken.
struct FramedBytes {
    enum class Outcome { Frame, Rejected } outcome = Outcome::Frame;
    std::string_view bytes;  // valid until the next byte is framed
};
// A framing of its own for each reader thread; `kind` tells which kinds the reader takes.
using FrameFeed = std::function<std::optional<FramedBytes>(std::uint8_t)>;
using MakeFraming = std::function<FrameFeed(FirstReader kind)>;

// Where the families differ in their hand-over.
struct TriggeredRules {
    std::uint32_t message = 0;
    // The EM61's paced reader stamps the frame tick when its frame arrives; the EM61-MK2's keeps
    // the tick of the trigger, which its record carries.
    bool paced_stamps_frame_tick = false;
    // The EM61's second reader counts as a sign of life; the EM61-MK2's does not.
    bool second_resets_no_data = false;
};

class TriggeredReaders : public InstrumentReaders {
public:
    TriggeredReaders(RunObjects& run, const platform::Clock& clock, platform::Window logging_window,
                     MakeFraming framing, TriggeredRules rules)
        : m_run(run), m_clock(clock), m_window(logging_window), m_framing(std::move(framing)), m_rules(rules) {}
    ~TriggeredReaders() override { end(); }

    // Run start, with the port open: the first reader running, the second parked.
    void start(platform::SerialPort& port, FirstReader first);
    // The reconnect, after the port was reopened: the first reader again, the second as it was.
    void restart_first(platform::SerialPort& port) override;
    bool running() const override { return m_first.running() || m_second.running(); }

    // Window thread: parks a reader and waits until it is parked (or gone), so that what the
    // port brings next is no longer taken by it; wakes it again.
    void suspend(ReaderRole role, platform::SerialPort& port) override;
    void resume(ReaderRole role) override;

    // Run end, after the port was closed: every reader, parked or not, sees it and ends.
    void end();

private:
    void read_first(platform::SerialPort& port, FirstReader kind);
    void read_second(platform::SerialPort& port);
    // Queues a frame that passed the rule and posts the family's message for it.
    void hand_over(const HandOverRule& rule, std::string_view frame, platform::Tick start_tick, platform::Tick now,
                   const std::function<bool()>& stopped);

    RunObjects& m_run;
    const platform::Clock& m_clock;
    platform::Window m_window;
    MakeFraming m_framing;
    TriggeredRules m_rules;
    FirstReader m_first_kind = FirstReader::Triggered;
    SuspendGate m_first_gate;
    SuspendGate m_second_gate;
    ReaderThread m_first;
    ReaderThread m_second;
};

}  // namespace zel
