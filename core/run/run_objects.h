#pragma once

#include <atomic>
#include <cstdint>
#include <string_view>

#include "core/run/run_state.h"
#include "core/run/sentence_ring.h"
#include "platform/clock/clock.h"
#include "platform/sync/event.h"

namespace zel {

inline constexpr std::size_t kInstrumentSentenceSize = 128;
inline constexpr std::size_t kGpsSentenceSize = 152;

using InstrumentRing = SentenceRing<kInstrumentSentenceSize>;
using GpsRing = SentenceRing<kGpsSentenceSize>;

enum class GpsReaderState : std::int32_t { NotStarted = 0, Running = 1, Ended = 2 };

// Which last-data tick a reader stamps at each complete sentence or frame; the connection
// watchdog reads the one its instrument family uses.
enum class LastDataTick { Data, Frame };

// How one instrument reader hands its sentences over.
struct HandOverRule {
    LastDataTick tick = LastDataTick::Data;
    bool resets_no_data = true;  // not the Ferex, F3 or EM61-MK2 second reader
    bool decimates = false;      // EM-family, EM38-MK2 and one EM61-MK2 reader
};

// The objects a logging run shares between its reader threads and the window thread. Scalars are
// atomic 32-bit words; sentences travel through the rings.
struct RunObjects {
    InstrumentRing instrument;
    GpsRing gps;

    std::atomic<platform::Tick> instrument_data_tick{0};
    std::atomic<platform::Tick> instrument_frame_tick{0};
    std::atomic<std::int32_t> no_data_counter{0};
    std::atomic<std::int32_t> decimation_counter{0};
    std::atomic<std::int32_t> decimation_factor{1};
    // Set by each run-timer tick and by a pause, cleared by "&Go". No reader waits for it: a G823
    // reader gated by it would drop every reading after the first of a tick.
    std::atomic<std::int32_t> g823_ready{0};
    // EM61 and EM61-MK2: set by a triggered reader once the frame a trigger asked for was handed
    // over or rejected; the run timer then triggers the next.
    std::atomic<std::int32_t> trigger_ready{0};
    // EM38-MK2: the last modem status word of the external-marker port (or of the instrument port
    // when that is the marker port); above 0 marks the frames the reader hands over.
    std::atomic<std::int32_t> marker_status{0};
    std::atomic<GpsReaderState> gps_reader_state{GpsReaderState::NotStarted};
    platform::ManualResetEvent pacing;

    // Run start, on the window thread before any reader exists.
    void reset_for_run(platform::Tick now);
};

// The run state as the window thread writes it. A reader that writes records itself (the Ferex
// reader, for its malformed frames) reads it from its own thread, so every write is published at
// once; assigning is the one way to change it.
class SharedRunState {
public:
    SharedRunState(RunState state = RunState::Monitor) : m_state(state) {}
    SharedRunState(const SharedRunState& other) : m_state(other.load()) {}
    SharedRunState& operator=(const SharedRunState& other) {
        m_state.store(other.load());
        return *this;
    }
    SharedRunState& operator=(RunState state) {
        m_state.store(state);
        return *this;
    }
    operator RunState() const { return load(); }
    RunState load() const { return m_state.load(); }

private:
    std::atomic<RunState> m_state;
};

// Run state and the logging-run-active flag; both written only on the window thread.
struct RunStatus {
    SharedRunState state = RunState::Monitor;
    bool active = false;
};

enum class HandOver { Deliver, Decimated, Stopped };

// Counts one complete sentence towards the decimation factor: true for every factor-th one, which
// is handed over; the counter then starts again.
inline bool decimation_turn(RunObjects& run) {
    const std::int32_t count = run.decimation_counter.load() + 1;
    if (count < run.decimation_factor.load()) {
        run.decimation_counter.store(count);
        return false;
    }
    run.decimation_counter.store(0);
    return true;
}

// Reader side of one complete instrument sentence that passed the device's checks: stamps the
// last-data tick, queues the sentence, clears the no-data counter and applies decimation. The
// caller sends or posts its device message when the result is Deliver. should_stop tells a reader
// blocked on a full ring that its port was closed.
template <typename StopPredicate>
HandOver hand_over_instrument(RunObjects& run, const HandOverRule& rule, std::string_view sentence,
                              platform::Tick start_tick, platform::Tick now, StopPredicate should_stop) {
    (rule.tick == LastDataTick::Data ? run.instrument_data_tick : run.instrument_frame_tick).store(now);
    if (rule.resets_no_data) run.no_data_counter.store(0);
    // Only every factor-th sentence reaches the window; the others still prove the link alive.
    if (rule.decimates && !decimation_turn(run)) return HandOver::Decimated;
    if (!run.instrument.push(sentence, start_tick, should_stop)) return HandOver::Stopped;
    return HandOver::Deliver;
}

}  // namespace zel
