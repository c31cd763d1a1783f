#pragma once

// Frames the GRAD601's "$PBAR" sentences byte by byte: "$PBAR," then one or two readings
// separated by a comma, ended by CR LF. A sentence is delivered without its CR LF, stamped with
// the tick at which its "$" arrived.
//
// A bad sentence (too short, no CR before the LF, not "$PBAR", or too long for the instrument
// sentence buffer) is dropped whole.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "instruments/family/dollar_line.h"
#include "platform/clock/clock.h"

namespace zel {

enum class SensorCount { One, Two };

class Grad601Framer {
public:
    using Sentence = DollarLine::Sentence;

    // Shortest acceptable sentence, "$" to CR inclusive: "$PBAR,"+CR with one sensor, "$PBAR,1,"+CR
    // with two.
    static constexpr std::size_t min_length(SensorCount sensors) { return sensors == SensorCount::One ? 7 : 9; }

    // The number of sensors is read once, when the reader starts.
    explicit Grad601Framer(SensorCount sensors) : m_min_length(min_length(sensors)) {}

    std::optional<Sentence> feed(std::uint8_t byte, platform::Tick now);

private:
    bool passes_checks(std::string_view line) const;

    DollarLine m_line;
    std::size_t m_min_length;
};

}  // namespace zel
