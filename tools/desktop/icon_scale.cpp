#include "tools/desktop/icon_scale.h"

#include <array>
#include <cstdint>

namespace zel::desktop {

namespace {

using platform::Bitmap;
using platform::Color;

// Source pixels [first, last) that a target pixel covers, with the share of the two edge ones,
// in 1/target units so that every weight is a whole number.
struct Span {
    int first = 0;
    int last = 0;
    std::int64_t first_weight = 0;
    std::int64_t last_weight = 0;
};

Span span_of(int target_index, int source_length, int target_length) {
    // Target pixel i covers source [i * S / T, (i + 1) * S / T); scaled by T that is [i * S, (i + 1) * S).
    const std::int64_t begin = std::int64_t{target_index} * source_length;
    const std::int64_t end = begin + source_length;
    Span s;
    s.first = static_cast<int>(begin / target_length);
    s.last = static_cast<int>((end + target_length - 1) / target_length);
    s.first_weight = std::min<std::int64_t>(end, (s.first + 1) * std::int64_t{target_length}) - begin;
    s.last_weight = end - std::max<std::int64_t>(begin, (s.last - 1) * std::int64_t{target_length});
    return s;
}

std::int64_t weight_at(const Span& s, int index, int target_length) {
    if (s.last - s.first == 1) return s.first_weight;  // both edges are the same pixel
    if (index == s.first) return s.first_weight;
    if (index == s.last - 1) return s.last_weight;
    return target_length;
}

}  // namespace

Bitmap scale_down(const Bitmap& source, platform::Size size) {
    if (size.width <= 0 || size.height <= 0 || size.width > source.width() || size.height > source.height()) {
        return {};
    }
    Bitmap target(size);
    for (int ty = 0; ty < size.height; ++ty) {
        const Span ys = span_of(ty, source.height(), size.height);
        for (int tx = 0; tx < size.width; ++tx) {
            const Span xs = span_of(tx, source.width(), size.width);
            std::array<std::int64_t, 3> sum{};
            std::int64_t total = 0;
            for (int y = ys.first; y < ys.last; ++y) {
                const std::int64_t wy = weight_at(ys, y, size.height);
                for (int x = xs.first; x < xs.last; ++x) {
                    const std::int64_t w = wy * weight_at(xs, x, size.width);
                    const Color c = source.pixel(x, y);
                    sum[0] += w * platform::red(c);
                    sum[1] += w * platform::green(c);
                    sum[2] += w * platform::blue(c);
                    total += w;
                }
            }
            auto channel = [&](int i) { return static_cast<std::uint8_t>((sum[i] + total / 2) / total); };
            target.set_pixel(tx, ty, platform::rgb(channel(0), channel(1), channel(2)));
        }
    }
    return target;
}

}  // namespace zel::desktop
