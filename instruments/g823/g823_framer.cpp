#include "instruments/g823/g823_framer.h"

namespace zel {

std::optional<G823Framer::Sentence> G823Framer::feed(std::uint8_t byte, platform::Tick now) {
    const std::optional<DollarLine::Line> line = m_line.feed(byte, now);
    // The line feed counts towards the length; the two last characters, whatever they are, go.
    if (!line || line->text.size() + 1 < m_required) return std::nullopt;
    Sentence sentence = DollarLine::sentence_without_last(*line);
    sentence.text[0] = kG823Plain;
    return sentence;
}

}  // namespace zel
