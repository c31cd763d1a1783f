#pragma once

// The EM61-MK2's answer to a two-character command: "OK" when it will send one frame per trigger,
// "OV" when it runs freely. Any other bytes (a frame still on its way, noise) are passed over; a
// "K" or "V" counts only right after an "O".

#include <cstdint>
#include <optional>

namespace zel {

enum class Em61Mk2Answer { Ok, Ov };

class Em61Mk2AnswerScanner {
public:
    std::optional<Em61Mk2Answer> feed(std::uint8_t byte);

private:
    bool m_armed = false;
};

}  // namespace zel
