#include "instruments/em61mk2/offset_trail.h"

#include "instruments/em61mk2/offset_records.h"

namespace zel {

OffsetTrail::OffsetTrail(const Em61Mk2Values& current, int channels)
    : m_offsets(current), m_channels(channels), m_next(channels - 1) {}

void OffsetTrail::take(std::string_view record) {
    if (m_channels <= 0) return;
    const auto channel = static_cast<std::size_t>(m_next);
    m_next = m_next == 0 ? m_channels - 1 : m_next - 1;
    // A field that does not read as a number leaves the channel as it was.
    if (const std::optional<double> previous = read_offset_record(record).previous)
        m_offsets[channel] = static_cast<float>(*previous);
}

}  // namespace zel
