#include "core/run/storage_outlook.h"

#include <cmath>
#include <cstdio>

namespace zel {

namespace {

// Each look's rate counts this much against the rates before it: a pause of one look does not
// hide a steady run, and a faster instrument setting shows within a few looks.
constexpr double kNewRateWeight = 0.5;

}  // namespace

bool StorageOutlook::due(platform::Tick now, std::uint64_t appended) const {
    return !m_looked || appended < m_last_appended || now - m_last_tick >= kStorageLookMs;
}

std::optional<int> StorageOutlook::look(platform::Tick now, std::uint64_t appended, std::optional<std::uint64_t> free) {
    if (!due(now, appended)) return m_minutes;
    if (!m_looked || appended < m_last_appended) {
        *this = StorageOutlook{};
        m_looked = true;
        m_last_tick = now;
        m_last_appended = appended;
        return m_minutes;
    }
    const double seconds = static_cast<double>(now - m_last_tick) / 1000.0;
    const double rate = static_cast<double>(appended - m_last_appended) / seconds;
    m_bytes_per_second =
        m_bytes_per_second == 0.0 ? rate : kNewRateWeight * rate + (1 - kNewRateWeight) * m_bytes_per_second;
    m_last_tick = now;
    m_last_appended = appended;
    m_minutes.reset();
    if (free && rate > 0.0 && m_bytes_per_second > 0.0) {
        const double minutes = static_cast<double>(*free) / m_bytes_per_second / 60.0;
        if (minutes < kStorageWarningMinutes) m_minutes = static_cast<int>(std::floor(minutes));
    }
    return m_minutes;
}

std::string storage_warning_text(int minutes) {
    if (minutes < 1) return "CARD <1min";
    char text[32];
    std::snprintf(text, sizeof text, "CARD %dmin", minutes);
    return text;
}

}  // namespace zel
