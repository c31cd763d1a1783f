#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "map/map_transform/map_transform.h"
#include "map/position_files/thinning.h"

namespace zel {

// One position of a loaded file: map units and its world pixel.
struct ExternalPosition {
    double x = 0.0;  // easting
    double y = 0.0;  // northing
    WorldPixel pixel;
    bool operator==(const ExternalPosition&) const = default;
};

// The positions of one loaded file, held in order of their pixel y so that the map finds the
// points of a strip quickly. Room for thinning.capacity() entries is taken once, when the file
// has been counted; the set never grows beyond it.
class ExternalPositions {
public:
    ExternalPositions() = default;
    explicit ExternalPositions(const Thinning& thinning);

    // Keeps a position while fewer than the display count are held; a position whose pixel
    // cannot be represented is dropped. True when it was kept.
    bool keep(double x, double y, const MapTransform& transform);
    // Puts the kept positions in pixel-y order; called once after the last keep().
    void finish();
    // After a change of the map scale or origin: new pixels from the stored map units, in
    // pixel-y order again. Positions that no longer have a pixel are dropped.
    void rebuild_pixels(const MapTransform& transform);

    std::span<const ExternalPosition> positions() const { return m_positions; }
    std::size_t size() const { return m_positions.size(); }
    std::size_t capacity() const { return m_positions.capacity(); }
    const Thinning& thinning() const { return m_thinning; }
    bool full() const { return static_cast<std::int64_t>(m_positions.size()) >= m_thinning.display_count; }

private:
    Thinning m_thinning;
    std::vector<ExternalPosition> m_positions;
};

}  // namespace zel
