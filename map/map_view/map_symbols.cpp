/*
 * Builds the pens and brushes of the three position kinds from their colours and draws the
 * current-position cross and the saved or external symbols. Each drawing function saves the
 * painter, sets its pen (and brush), draws and restores, so the caller's pen and brush are
 * unchanged afterwards.
 */
#include "map/map_view/map_symbols.h"

namespace zel {

namespace {

using platform::Point;

// Only the low 24 bits of the colour are kept; the top byte is cleared.
platform::Color colour_of(Colour c) { return static_cast<platform::Color>(c) & 0x00FFFFFFu; }

SymbolResources filled(Colour c) {
    const platform::Color colour = colour_of(c);
    return {platform::Pen::solid(colour), platform::Brush::solid(colour), colour};
}

// A line leaves its end point unpainted: each arm ends one pixel beyond the half size.
void draw_cross(platform::Painter& p, Point at, int half) {
    p.draw_line({at.x - half, at.y}, {at.x + half + 1, at.y});
    p.draw_line({at.x, at.y - half}, {at.x, at.y + half + 1});
}

void draw_square(platform::Painter& p, Point at, int half) {
    p.draw_rect({at.x - half, at.y - half, at.x + half + 1, at.y + half + 1});
}

}  // namespace

MapResources map_resources(const std::array<Colour, kPositionKinds>& colours, ScreenClass screen) {
    MapResources r;
    const platform::Color current = colour_of(colours[0]);
    // The cross needs no fill, so its brush is null; its pen is 1 pixel wide on quarter-VGA
    // screens and 2 elsewhere.
    r.current = {platform::Pen::solid(current, screen == ScreenClass::QuarterVga ? 1 : 2), platform::Brush::null(),
                 current};
    r.saved = filled(colours[1]);
    r.external = filled(colours[2]);
    return r;
}

void draw_current_symbol(platform::Painter& p, Point at, CurrentSymbol symbol, const platform::Pen& pen) {
    p.save();
    p.set_pen(pen);
    draw_cross(p, at, symbol.half);
    p.restore();
}

void draw_position_symbol(platform::Painter& p, Point at, int size, const SymbolResources& resources,
                          ScreenClass screen, double unit) {
    // On larger screens size 2 becomes case 3: a cross of arm 2 * unit over a square of half unit.
    // Size 5 there becomes case 6, whose half of 5 does not follow unit.
    const int effective = screen == ScreenClass::QuarterVga ? size : size + 1;
    // The arms are truncated: unit 1.5 gives z1 1, z2 3, z3 4.
    const int z1 = static_cast<int>(unit);
    const int z2 = static_cast<int>(2.0 * unit);
    const int z3 = static_cast<int>(3.0 * unit);
    p.save();
    p.set_pen(resources.pen);
    p.set_brush(resources.brush);
    switch (effective) {
    // Case 0 is reached only on quarter-VGA screens and paints the single pixel with the colour,
    // not the pen.
    case 0: p.set_pixel(at, resources.colour); break;
    case 1: draw_cross(p, at, z1); break;
    case 2: draw_square(p, at, z1); break;
    case 3:
        draw_cross(p, at, z2);
        draw_square(p, at, z1);
        break;
    case 4: draw_square(p, at, z2); break;
    case 5:
        draw_cross(p, at, z3);
        draw_square(p, at, z2);
        break;
    case 6: draw_square(p, at, 5); break;
    // A size outside the cases draws nothing.
    default: break;
    }
    p.restore();
}

}  // namespace zel
