#include "map/position_files/external_positions.h"

#include <algorithm>

namespace zel {

namespace {

// Equal pixel rows may be in any order for the map; the rest of the key keeps the order the same
// on every run.
bool pixel_order(const ExternalPosition& a, const ExternalPosition& b) {
    if (a.pixel.y != b.pixel.y) return a.pixel.y < b.pixel.y;
    if (a.pixel.x != b.pixel.x) return a.pixel.x < b.pixel.x;
    if (a.y != b.y) return a.y < b.y;
    return a.x < b.x;
}

}  // namespace

ExternalPositions::ExternalPositions(const Thinning& thinning) : m_thinning(thinning) {
    m_positions.reserve(static_cast<std::size_t>(thinning.capacity()));
}

bool ExternalPositions::keep(double x, double y, const MapTransform& transform) {
    if (full()) return false;
    const std::optional<WorldPixel> pixel = transform.to_pixel(x, y);
    if (!pixel) return false;
    m_positions.push_back({x, y, *pixel});
    return true;
}

// Sorting once is the same order that inserting each position in place gives, without moving
// the tail of the arrays for every position of a large file.
void ExternalPositions::finish() { std::sort(m_positions.begin(), m_positions.end(), pixel_order); }

void ExternalPositions::rebuild_pixels(const MapTransform& transform) {
    std::erase_if(m_positions, [&](ExternalPosition& p) {
        const std::optional<WorldPixel> pixel = transform.to_pixel(p.x, p.y);
        if (pixel) p.pixel = *pixel;
        return !pixel;
    });
    finish();
}

}  // namespace zel
