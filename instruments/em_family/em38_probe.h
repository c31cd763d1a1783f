#pragma once

// The EM38's frame probe at run start: an EM38 sends either the 12-character frame every 91 ms
// or the older 7-character one every 72 ms, and the run reads and paces it by what it sends.

#include <cstddef>
#include <cstdint>
#include <optional>

#include "platform/clock/clock.h"
#include "platform/serial/serial_port.h"

namespace zel {

struct Em38Frames {
    std::size_t frame_length;
    int period_ms;

    bool operator==(const Em38Frames&) const = default;
};

// Counts one frame from its "T" up to its carriage return. A carriage return right after the
// "T" is the status byte, not the frame's end.
class Em38FrameCounter {
public:
    // The frames once the count is done; empty while it goes on or after a count of no known
    // frame (then done() is true).
    std::optional<Em38Frames> feed(std::uint8_t byte);
    bool started() const { return m_count > 0; }
    bool done() const { return m_done; }

private:
    std::size_t m_count = 0;  // bytes from the "T" on
    bool m_done = false;
};

// Waits up to 2 s for a "T" and then up to 1 s for the frame's carriage return. Empty when no
// frame of a known length came.
std::optional<Em38Frames> probe_em38_frames(platform::SerialPort& port, const platform::Clock& clock);


}  // namespace zel
