/*
 * Bounded storage for a run's sensor positions.
 */
#include "gps/fix/saved_positions.h"

#include <algorithm>

namespace zel {

namespace {
constexpr std::int32_t kSpareElements = 200;
}  // namespace

void SavedPositions::reserve(std::int32_t capacity) {
    // A negative capacity becomes 0, and at that capacity every append fails.
    m_capacity = std::max<std::int32_t>(capacity, 0);
    m_positions.clear();
    m_positions.reserve(static_cast<std::size_t>(m_capacity) + kSpareElements);
}

bool SavedPositions::append(MapPosition p) {
    if (at_capacity()) return false;
    m_positions.push_back(p);
    return true;
}

}  // namespace zel
