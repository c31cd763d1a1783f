#include "map/map_transform/map_transform.h"

#include <climits>
#include <cmath>

namespace zel {

namespace {

// Values outside this range (or not a number) would make the conversion to int undefined.
std::optional<int> truncated(double value) {
    if (!(value > static_cast<double>(INT_MIN) - 1.0 && value < static_cast<double>(INT_MAX) + 1.0)) return std::nullopt;
    return static_cast<int>(value);
}

}  // namespace

std::optional<WorldPixel> MapTransform::to_pixel(double x, double y) const {
    const std::optional<int> px = truncated(centre_x + (x - origin_x) * scale);
    const std::optional<int> py = truncated(centre_y - (y - origin_y) * scale);
    if (!px || !py) return std::nullopt;
    return WorldPixel{*px, *py};
}

}  // namespace zel
