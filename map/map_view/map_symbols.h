#pragma once

// The symbols of the map: the current-position cross and the point symbols of saved and
// external positions, in the colours and sizes of the settings.

#include "app/catalogue/screen_kind.h"
#include "app/settings/settings.h"
#include "platform/gfx/painter.h"

namespace zel {

struct SymbolPaint {
    platform::Pen pen;
    platform::Brush brush;
    platform::Color colour = 0;
    int shape = 0;  // the effective size index
};

struct MapPaint {
    platform::Pen current;
    SymbolPaint saved;
    SymbolPaint external;
    int cross_half = 9;
};

// Larger screens draw every symbol one size up.
int effective_symbol_index(int size_index, ScreenClass screen);

MapPaint map_paint(const Settings& settings, int cross_half, ScreenClass screen);

// The farthest a point symbol reaches from its centre, for repainting what straddles a strip.
inline constexpr int kSymbolReach = 7;

void draw_symbol(platform::Painter& p, platform::Point at, const SymbolPaint& paint, ScreenClass screen);
void draw_current_symbol(platform::Painter& p, platform::Point at, int half, const platform::Pen& pen);

}  // namespace zel
