#pragma once

// The whole EM61-MK2 program in this process on the headless screen, its instrument played on a
// pseudo-terminal by a thread of the benchmark.

#include <atomic>
#include <string>
#include <string_view>
#include <thread>

#include "bench/support/stream_run_rig.h"
#include "tests/support/pseudo_terminal.h"
#include "tools/devsim/triggered_instrument.h"

namespace zel::bench {

// The instrument's end of the port: answers the start command as the simulator's instrument does
// and, triggered, writes its frame the moment it reads an "A". Free-running, it writes nothing
// after its answer; the benchmark plays the stream itself.
class PlayedEm61Mk2 {
public:
    PlayedEm61Mk2(const test::PseudoTerminal& pty, devsim::TriggeredSignal::Answer answer);
    ~PlayedEm61Mk2();
    PlayedEm61Mk2(const PlayedEm61Mk2&) = delete;
    PlayedEm61Mk2& operator=(const PlayedEm61Mk2&) = delete;

private:
    void play();
    bool send(std::string_view bytes) const;

    const test::PseudoTerminal& m_pty;
    devsim::TriggeredInstrument m_instrument;
    std::atomic<bool> m_running{true};
    std::thread m_thread;
};

// The whole EM61-MK2 program with its instrument played on the port: the instrument answers
// the start command, then a triggered one answers every trigger and a free-running one is played
// by the benchmark.
class Em61Mk2RunRig : public StreamRunRig {
public:
    explicit Em61Mk2RunRig(devsim::TriggeredSignal::Answer answer);
    // The run ends while the instrument's end of the port still answers.
    ~Em61Mk2RunRig() { end_active_run(); }

private:
    PlayedEm61Mk2 m_played;
};

}  // namespace zel::bench
