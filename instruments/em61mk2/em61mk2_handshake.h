#pragma once

// The EM61-MK2's answer to a two-character command: "OK" when it will send one frame per trigger,
// "OV" when it runs freely. Any other bytes (a frame still on its way, noise) are passed over; a
// "K" or "V" counts only right after an "O".

#include <cstdint>
#include <optional>

#include "platform/clock/clock.h"
#include "platform/serial/serial_port.h"

namespace zel {

enum class Em61Mk2Answer { Ok, Ov };

class Em61Mk2AnswerScanner {
public:
    std::optional<Em61Mk2Answer> feed(std::uint8_t byte);

private:
    bool m_armed = false;
};

// The command handshake on an open instrument port: the queues are emptied, then up to three
// attempts of `first`, a pause of 40 ms, `second`, and up to 999 ms for the answer. Nothing when
// the instrument never answered. Reopening the port first, where a command asks for it, is the
// caller's: only it knows the port's path and settings.
std::optional<Em61Mk2Answer> em61mk2_handshake(platform::SerialPort& port, const platform::Clock& clock, char first,
                                               char second);

}  // namespace zel
