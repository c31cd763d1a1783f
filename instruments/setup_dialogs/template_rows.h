#pragma once

// Setup templates laid out from a list of rows: a label and its field side by side, the rows
// down one column or, on landscape screens, down two. OK and Cancel close the template, under
// an optional full-width button.

#include <array>
#include <cstddef>
#include <string_view>

#include "platform/ui/dialogs/dialog.h"

namespace zel::template_rows {

struct Row {
    int label_id;
    std::string_view label;
    platform::ControlKind kind;  // Edit or ComboBox
    int id;
    int list_height = 60;  // a drop-down list's box and its dropped list
};

struct Button {
    int id;
    std::string_view text;
};

struct Layout {
    int columns;
    int label_width;
    int field_width;
    int pitch;  // from one row to the next
};
inline constexpr Layout kPortrait{1, 58, 58, 12};
// For labels as long as "Magnetometer G823".
inline constexpr Layout kPortraitLongLabels{1, 70, 48, 12};
inline constexpr Layout kLandscape{2, 40, 40, 13};
// One column short enough for a landscape screen too, for a template that serves both.
inline constexpr Layout kCompact{1, 58, 58, 10};

inline constexpr int kMargin = 4;
inline constexpr int kButtonHeight = 14;
inline constexpr int kButtonWidth = 42;

constexpr int rows_per_column(std::size_t rows, Layout l) {
    return static_cast<int>((rows + static_cast<std::size_t>(l.columns) - 1) / static_cast<std::size_t>(l.columns));
}
constexpr int column_width(Layout l) { return l.label_width + 2 + l.field_width + kMargin; }
constexpr int width(Layout l) { return kMargin + l.columns * column_width(l); }
constexpr int buttons_top(std::size_t rows, Layout l) { return kMargin + rows_per_column(rows, l) * l.pitch + 2; }
constexpr int height(std::size_t rows, Layout l, std::size_t extras = 0) {
    return buttons_top(rows, l) + static_cast<int>(extras) * (kButtonHeight + 4) + kButtonHeight + kMargin;
}

// Two items a row, then the extra buttons one under the other, then OK and Cancel.
template <std::size_t N, std::size_t E = 0>
constexpr std::array<platform::DialogItem, 2 * N + E + 2> laid_out(const std::array<Row, N>& rows, Layout l,
                                                                    const std::array<Button, E>& extras = {}) {
    using platform::ControlKind;
    using platform::ControlStyle;
    std::array<platform::DialogItem, 2 * N + E + 2> items{};
    const int per_column = rows_per_column(N, l);
    for (std::size_t i = 0; i < N; ++i) {
        const Row& r = rows[i];
        const int x = kMargin + (static_cast<int>(i) / per_column) * column_width(l);
        const int y = kMargin + (static_cast<int>(i) % per_column) * l.pitch;
        const bool list = r.kind == ControlKind::ComboBox;
        items[2 * i] = {ControlKind::Static, r.label_id, r.label, x, y + 2, l.label_width, 10};
        items[2 * i + 1] = {r.kind,          r.id, "", x + l.label_width + 2, y, l.field_width,
                            list ? r.list_height : l.pitch - 1, list ? ControlStyle::None : ControlStyle::Border};
    }
    int top = buttons_top(N, l);
    for (std::size_t e = 0; e < E; ++e) {
        items[2 * N + e] = {ControlKind::PushButton, extras[e].id, extras[e].text, kMargin, top,
                            width(l) - 2 * kMargin, kButtonHeight};
        top += kButtonHeight + 4;
    }
    const int middle = width(l) / 2;
    items[2 * N + E] = {ControlKind::PushButton, platform::kIdOk, "OK", middle - 4 - kButtonWidth, top, kButtonWidth,
                        kButtonHeight, ControlStyle::DefaultButton};
    items[2 * N + E + 1] = {ControlKind::PushButton, platform::kIdCancel, "Cancel", middle + 4, top, kButtonWidth,
                            kButtonHeight};
    return items;
}

}  // namespace zel::template_rows
