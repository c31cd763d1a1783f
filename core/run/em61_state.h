#pragma once

// What the EM61 and EM61-MK2 keep on the window thread between frames: the phase the instrument
// is in, how its last handshake answered, the transmitter references of the normalisation, the
// channel offsets of the last nulling and the previous frame's record decision. The references,
// offsets and command letter live for the program's life: a new run keeps the nulling of the last.

#include <array>
#include <cstddef>

#include "core/catalogue/run_machinery.h"

namespace zel {

inline constexpr std::size_t kEm61Mk2Channels = 4;
inline constexpr std::size_t kReferenceRingSize = 98;

using Em61Mk2Values = std::array<float, kEm61Mk2Channels>;

enum class InstrumentPhase { Nulling = -1, Normalising = 0, Measuring = 1 };

// The last 98 transmitter references and their running sum: the live normalisation divides the
// nominal reference by their average.
class ReferenceRing {
public:
    // Normalisation at run start: stores the value and advances; answers the progress in percent.
    // The 98th value completes the ring, sets the running sum and answers 100.
    int fill(float reference);
    // The progress a normalisation under way shows.
    int progress() const { return static_cast<int>(m_position * 100 / kReferenceRingSize); }
    bool filled() const { return m_filled; }
    // Measuring: replaces the oldest value; answers the new average.
    float push(float reference);
    float average() const { return m_sum / static_cast<float>(kReferenceRingSize); }
    // A new normalisation starts from the first slot.
    void restart() { m_position = 0; }

private:
    std::array<float, kReferenceRingSize> m_values{};
    std::size_t m_position = 0;
    float m_sum = 0.0f;
    bool m_filled = false;
};

// Nulling: the first frame is passed over, the next 50 averaged into the new offsets.
class Em61Mk2Nulling {
public:
    static constexpr int kFrames = 50;

    // Starts a nulling: the offsets in force become the previous ones at its first frame.
    void start() { m_count = 0; }
    // One frame's values (decoded with the offsets in force); true when this frame finished the
    // nulling and `offsets` holds the new ones.
    bool step(const Em61Mk2Values& values, Em61Mk2Values& offsets);
    int count() const { return m_count; }
    const Em61Mk2Values& previous() const { return m_previous; }

private:
    int m_count = 0;
    Em61Mk2Values m_sums{};
    Em61Mk2Values m_previous{};
};

// The previous frame's record decision: -1 skipped, 0 not recorded, 1 recorded.
enum class Em61Mk2Decision : int { Skipped = -1, NotRecorded = 0, Recorded = 1 };

struct Em61State {
    InstrumentPhase phase = InstrumentPhase::Measuring;
    Em61Mk2Mode mode = Em61Mk2Mode::Triggered;  // by the answer of the run start's handshake
    bool answered_ok = true;                    // the last handshake's answer: "OK" (else "OV")
    ReferenceRing references;
    Em61Mk2Values offsets{};
    Em61Mk2Nulling nulling;
    Em61Mk2Decision previous_decision = Em61Mk2Decision::NotRecorded;
};

}  // namespace zel
