#include "instruments/em61mk2/em61mk2_handshake.h"

namespace zel {

std::optional<Em61Mk2Answer> Em61Mk2AnswerScanner::feed(std::uint8_t byte) {
    if (m_armed && byte == 'K') return Em61Mk2Answer::Ok;
    if (m_armed && byte == 'V') return Em61Mk2Answer::Ov;
    m_armed = byte == 'O';
    return std::nullopt;
}

}  // namespace zel
