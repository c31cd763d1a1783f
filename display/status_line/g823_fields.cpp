#include "display/status_line/g823_fields.h"

namespace zel {

namespace {

constexpr int kRowsOfFour = 4;

// Tops of the value fields and their common height.
struct Rows {
    std::array<int, kG823FieldPairs> tops{};
    int height = 0;
};

Rows reading_rows(const StatusRows& r) {
    return {{r.b, r.c, r.d, r.e}, r.pitch};
}

// Five fields: each starts one pixel above the previous one's bottom.
Rows five_rows(const StatusRows& r, bool portrait) {
    Rows rows{{}, r.pitch - 1};
    rows.tops[0] = r.b - (portrait ? 1 : 0);
    for (std::size_t k = 1; k < 5; ++k) rows.tops[k] = rows.tops[k - 1] + rows.height - 1;
    return rows;
}

// Six fields: two pixels of overlap, and in portrait one more before the second, fourth and
// sixth.
Rows six_rows(const StatusRows& r, bool portrait) {
    Rows rows{{}, r.pitch - 1};
    rows.tops[0] = r.b - (portrait ? 2 : 0);
    for (std::size_t k = 1; k < 6; ++k) {
        const bool even_field = k % 2 == 1;  // fields 2, 4 and 6
        rows.tops[k] = rows.tops[k - 1] + rows.height - 2 - (even_field && portrait ? 1 : 0);
    }
    return rows;
}

}  // namespace

G823Fields g823_fields(const StatusLayout& status, const ScreenMeasurements& m, int sensors, int value_width,
                       int signal_width) {
    G823Fields fields;
    if (sensors < 1 || sensors > kG823FieldPairs) return fields;
    const bool portrait = m.portrait();
    Rows rows;
    if (sensors <= kRowsOfFour) {
        rows = reading_rows(status.rows);
        fields.count = kRowsOfFour;
    } else {
        rows = sensors == 5 ? five_rows(status.rows, portrait) : six_rows(status.rows, portrait);
        fields.count = sensors;
    }
    const int left = status.x1 - 4;
    const int signal_left = portrait ? status.x1 + value_width : m.width() - signal_width - 1;
    const int signal_right = portrait ? status.x1 + value_width + signal_width + 1 : m.width();
    for (std::size_t k = 0; k < static_cast<std::size_t>(fields.count); ++k) {
        const int top = rows.tops[k];
        const int bottom = top + rows.height;
        fields.value[k] = {left, top, left + value_width, bottom};
        fields.signal[k] = {signal_left, top, signal_right, bottom};
    }
    return fields;
}

}  // namespace zel
