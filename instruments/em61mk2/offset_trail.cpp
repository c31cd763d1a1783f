#include "instruments/em61mk2/offset_trail.h"

#include <charconv>

namespace zel {

namespace {

constexpr std::size_t kPreviousColumn = 11;
constexpr std::size_t kPreviousWidth = 9;

}  // namespace

OffsetTrail::OffsetTrail(const Em61Mk2Values& current, int channels)
    : m_offsets(current), m_channels(channels), m_next(channels - 1) {}

void OffsetTrail::take(std::string_view record) {
    if (m_channels <= 0) return;
    const auto channel = static_cast<std::size_t>(m_next);
    m_next = m_next == 0 ? m_channels - 1 : m_next - 1;
    if (record.size() < kPreviousColumn + kPreviousWidth) return;
    std::string_view field = record.substr(kPreviousColumn, kPreviousWidth);
    while (!field.empty() && field.front() == ' ') field.remove_prefix(1);
    double value = 0.0;
    // A field that does not read as a number leaves the channel as it was.
    if (std::from_chars(field.data(), field.data() + field.size(), value).ec == std::errc{})
        m_offsets[channel] = static_cast<float>(value);
}

}  // namespace zel
