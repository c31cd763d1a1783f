#pragma once

// The track's pixel index: two arrays of world pixels kept in ascending y, so that the points of
// a strip are found by a search instead of a walk over the whole track.

#include <cstdint>
#include <span>

#include "map/map_transform/map_transform.h"

namespace zel {

struct PixelIndex {
    std::span<std::int32_t> xs;
    std::span<std::int32_t> ys;
    std::int32_t& count;

    // Inserts after any entry of equal y; false, and nothing stored, when the arrays are full.
    bool insert(WorldPixel p);
};

// The entries [first, last) whose y lies in y1..y2.
struct IndexRange {
    std::size_t first = 0;
    std::size_t last = 0;
};
IndexRange rows_between(std::span<const std::int32_t> ys, int y1, int y2);

}  // namespace zel
