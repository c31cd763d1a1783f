/*
 * Keeps the track's world pixels in two parallel arrays ordered by y: insert finds its slot by
 * binary search and shifts the tail one place, and rows_between finds a y range by two searches.
 */
#include "map/map_view/pixel_index.h"

#include <algorithm>

namespace zel {

bool PixelIndex::insert(WorldPixel p) {
    const auto n = static_cast<std::size_t>(count);
    // Full when count reaches the size of either array.
    if (n >= xs.size() || n >= ys.size()) return false;
    const auto used_ys = ys.first(n);
    // upper_bound keeps equal rows in arrival order: ys {3, 5, 5, 8} and y 5 give at = 3.
    const auto at = static_cast<std::size_t>(std::upper_bound(used_ys.begin(), used_ys.end(), p.y) - used_ys.begin());
    // copy_backward because source and destination overlap when shifting right.
    std::copy_backward(xs.begin() + static_cast<std::ptrdiff_t>(at), xs.begin() + static_cast<std::ptrdiff_t>(n),
                       xs.begin() + static_cast<std::ptrdiff_t>(n + 1));
    std::copy_backward(ys.begin() + static_cast<std::ptrdiff_t>(at), ys.begin() + static_cast<std::ptrdiff_t>(n),
                       ys.begin() + static_cast<std::ptrdiff_t>(n + 1));
    xs[at] = p.x;
    ys[at] = p.y;
    ++count;
    return true;
}

IndexRange rows_between(std::span<const std::int32_t> ys, int y1, int y2) {
    const auto first = std::lower_bound(ys.begin(), ys.end(), y1);
    // When y2 < y1 every entry from first is above y2, so last equals first and the range is
    // empty.
    const auto last = std::upper_bound(first, ys.end(), y2);
    return {static_cast<std::size_t>(first - ys.begin()), static_cast<std::size_t>(last - ys.begin())};
}

}  // namespace zel
