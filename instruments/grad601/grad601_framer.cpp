#include "instruments/grad601/grad601_framer.h"

namespace zel {

namespace {
constexpr char kCarriageReturn = 13;
}  // namespace

std::optional<Grad601Framer::Sentence> Grad601Framer::feed(std::uint8_t byte, platform::Tick now) {
    const std::optional<DollarLine::Line> line = m_line.feed(byte, now);
    if (!line || !passes_checks(line->text)) return std::nullopt;
    return DollarLine::sentence_without_last(*line);  // without the CR
}

// The line from "$" up to and including the CR.
bool Grad601Framer::passes_checks(std::string_view line) const {
    return line.size() >= m_min_length && line.back() == kCarriageReturn && line.substr(1, 4) == "PBAR";
}

}  // namespace zel
