#pragma once

// The sensor positions of the current logging run, for the map. The run stops recording when
// they reach the position capacity, so the store never grows past what the run reserved.

#include <cstdint>
#include <span>
#include <vector>

#include "gps/fix/sensor_position.h"

namespace zel {

// Four hours at one position a second, when memory allows.
inline constexpr std::int32_t kFullPositionCapacity = 14400;

class SavedPositions {
public:
    // The capacity P; the store is reserved with 200 spare elements as the track arrays are.
    void reserve(std::int32_t capacity);
    std::int32_t capacity() const { return m_capacity; }

    std::int32_t count() const { return static_cast<std::int32_t>(m_positions.size()); }
    bool at_capacity() const { return count() >= m_capacity; }
    std::span<const MapPosition> positions() const { return m_positions; }
    const MapPosition* last() const { return m_positions.empty() ? nullptr : &m_positions.back(); }

    // False, and nothing stored, at the capacity.
    bool append(MapPosition p);
    // The run end: the counter starts again from 0.
    void clear() { m_positions.clear(); }

private:
    std::int32_t m_capacity = kFullPositionCapacity;
    std::vector<MapPosition> m_positions;
};

}  // namespace zel
