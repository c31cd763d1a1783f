/*
 * Measures which frame an EM38 sends, so the run can set its frame length and pace before any
 * reader starts. Em38FrameCounter takes the port's bytes one at a time, ignores everything before
 * a "T" and counts from there to the closing carriage return, and only a count of 12 or 7 names a
 * known frame. probe_em38_frames feeds it from a port session, timing the wait for the "T" from
 * its own start and the wait for the end from the moment the "T" arrived.
 */
#include "instruments/em_family/em38_probe.h"

#include "core/run/em_family_state.h"
#include "instruments/em_family/em_frame.h"

namespace zel {

namespace {

constexpr platform::Tick kSettleMs = 10;
constexpr platform::Tick kFirstByteWaitMs = 1999;
constexpr platform::Tick kFrameWaitMs = 999;
// How long to let pass when no byte was there, so waiting costs no CPU.
constexpr platform::Tick kLookMs = 5;
constexpr std::size_t kStatusPosition = 1;

}  // namespace

std::optional<Em38Frames> Em38FrameCounter::feed(std::uint8_t byte) {
    if (m_done) return std::nullopt;
    // Bytes before the first "T" are dropped, so a frame caught halfway is skipped.
    if (m_count == 0) {
        if (byte == 'T') m_count = 1;
        return std::nullopt;
    }
    // A 12-character frame reaches its carriage return with the count at 12 ("T" plus eleven), so
    // the count itself is the frame length.
    if (byte != '\r' || m_count == kStatusPosition) {
        ++m_count;
        return std::nullopt;
    }
    m_done = true;
    if (m_count == kEm38ShortFrameLength) return Em38Frames{kEm38ShortFrameLength, kEm38ShortFramePeriodMs};
    if (m_count == kEmFrameLength) return Em38Frames{kEmFrameLength, kEmFramePeriodMs};
    return std::nullopt;
}

std::optional<Em38Frames> probe_em38_frames(platform::SerialPort& port, const platform::Clock& clock) {
    clock.wait(kSettleMs);
    const platform::PortSession session = port.session();
    Em38FrameCounter counter;
    const platform::Tick start = clock.tick();
    platform::Tick frame_start = 0;
    for (;;) {
        const platform::Tick now = clock.tick();
        // Two separate deadlines: about 2 s for the "T", then about 1 s for the rest of the frame.
        if (!counter.started() && now - start > kFirstByteWaitMs) return std::nullopt;
        if (counter.started() && now - frame_start > kFrameWaitMs) return std::nullopt;
        const std::optional<std::uint8_t> byte = port.read_byte(session);
        if (!byte) {
            // An empty read on a port that is still open means no byte has arrived yet; a closed
            // port ends the probe.
            if (!port.is_open(session)) return std::nullopt;
            clock.wait(kLookMs);
            continue;
        }
        const bool was_started = counter.started();
        const auto frames = counter.feed(*byte);
        // The frame timer starts when the "T" is read, not at the probe's start.
        if (!was_started && counter.started()) frame_start = clock.tick();
        if (frames) return frames;
        // Done without a result means a frame of unknown length, and the probe does not wait for
        // another.
        if (counter.done()) return std::nullopt;
    }
}

}  // namespace zel
