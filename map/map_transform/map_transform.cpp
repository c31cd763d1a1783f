#include "map/map_transform/map_transform.h"

#include <algorithm>
#include <climits>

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

int map_drawing_side(int profile_width, ScreenClass screen) {
    return profile_width - (screen == ScreenClass::QuarterVga ? 3 : 5);
}

// The quotient is taken in single precision, as the scale always was; every pixel of a track
// and of a loaded file depends on its last digits.
double map_pixels_per_unit(int drawing_side, std::int32_t map_width) {
    const float width = static_cast<float>(std::max<std::int32_t>(map_width, 1));
    return static_cast<double>(static_cast<float>(drawing_side) / width);
}

MapTransform map_transform(int drawing_side, std::int32_t map_width, double origin_x, double origin_y) {
    const int centre = drawing_side / 2;
    return MapTransform{origin_x, origin_y, centre, centre, map_pixels_per_unit(drawing_side, map_width)};
}

}  // namespace zel
