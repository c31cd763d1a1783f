#pragma once

// How long the data file's storage lasts at the rate the run writes: the operator is warned while
// there is still time to change cards, not when the first reading is refused.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/clock/clock.h"

namespace zel {

// Looks are this far apart: the rate of a few seconds is steady enough, and statvfs is not made
// for every reading.
inline constexpr platform::Tick kStorageLookMs = 5000;
// Warned below this much writing time left.
inline constexpr int kStorageWarningMinutes = 10;

class StorageOutlook {
public:
    // A look is due when the last is kStorageLookMs old, or the file was begun anew (fewer bytes
    // than before), which starts the rate over.
    bool due(platform::Tick now, std::uint64_t appended) const;
    // Takes a look, when due, at the bytes appended to the file so far and the free space. Answers
    // the whole minutes left while under the warning limit; empty when there is more time, no rate
    // (nothing written since the last look) or no free space known.
    std::optional<int> look(platform::Tick now, std::uint64_t appended, std::optional<std::uint64_t> free);

    // What the last look answered; the status line keeps it until a look says otherwise.
    std::optional<int> minutes() const { return m_minutes; }

private:
    bool m_looked = false;
    platform::Tick m_last_tick = 0;
    std::uint64_t m_last_appended = 0;
    double m_bytes_per_second = 0.0;
    std::optional<int> m_minutes;
};

// "CARD 8min": the status line's warning, short enough for the narrowest status line.
std::string storage_warning_text(int minutes);

}  // namespace zel
