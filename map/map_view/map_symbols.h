#pragma once

// The map's position symbols and the pens and brushes they are drawn with: the current
// position's cross, and the saved (logged) and external (imported) positions' symbols of six
// sizes. The map view and the map options' preview draw them the same way.

#include <array>

#include "core/catalogue/screen_kind.h"
#include "core/settings/derived_settings.h"
#include "core/settings/settings.h"
#include "platform/gfx/brush.h"
#include "platform/gfx/painter.h"
#include "platform/gfx/pen.h"

namespace zel {

enum class PositionKind { Current = 0, Saved = 1, External = 2 };
inline constexpr int kPositionKinds = 3;
inline constexpr int kSymbolSizes = 6;
// The farthest a point symbol reaches from its centre, for repainting what straddles a strip.
inline constexpr int kSymbolReach = 7;

struct SymbolResources {
    platform::Pen pen;
    platform::Brush brush;
    platform::Color colour;
};

// Made again from the colours whenever a colour or size changes; the current position's pen
// is wider on the larger screens.
struct MapResources {
    SymbolResources current;
    SymbolResources saved;
    SymbolResources external;
};
MapResources map_resources(const std::array<Colour, kPositionKinds>& colours, ScreenClass screen);

// The cross of the current position, centred on p.
void draw_current_symbol(platform::Painter& p, platform::Point at, CurrentSymbol symbol, const platform::Pen& pen);

// A saved or external position's symbol of size index 0 to 5 centred on p. `unit` is the
// symbol size unit (the font scale factor); the larger screens draw each size one step up.
void draw_position_symbol(platform::Painter& p, platform::Point at, int size, const SymbolResources& resources,
                          ScreenClass screen, double unit);

}  // namespace zel
