#include "map/map_view/map_symbols.h"

namespace zel {

namespace {

platform::Color settings_colour(Colour c) {
    // Settings keep 0x00BBGGRR, the drawing layer's layout; a hand-edited top byte is dropped.
    return static_cast<platform::Color>(c) & 0x00FFFFFFu;
}

SymbolPaint symbol_paint(Colour c, int size_index, ScreenClass screen) {
    const platform::Color colour = settings_colour(c);
    return {platform::Pen::solid(colour, 1), platform::Brush::solid(colour), colour,
            effective_symbol_index(size_index, screen)};
}

void draw_cross(platform::Painter& p, platform::Point at, int half) {
    p.draw_line({at.x - half, at.y}, {at.x + half + 1, at.y});
    p.draw_line({at.x, at.y - half}, {at.x, at.y + half + 1});
}

void draw_square(platform::Painter& p, platform::Point at, int half) {
    p.draw_rect({at.x - half, at.y - half, at.x + half + 1, at.y + half + 1});
}

}  // namespace

int effective_symbol_index(int size_index, ScreenClass screen) {
    return screen == ScreenClass::QuarterVga ? size_index : size_index + 1;
}

MapPaint map_paint(const Settings& settings, int cross_half, ScreenClass screen) {
    const int current_width = screen == ScreenClass::QuarterVga ? 1 : 2;
    return {platform::Pen::solid(settings_colour(settings.map_colour[0]), current_width),
            symbol_paint(settings.map_colour[1], settings.map_symbol_size[1], screen),
            symbol_paint(settings.map_colour[2], settings.map_symbol_size[2], screen), cross_half};
}

void draw_symbol(platform::Painter& p, platform::Point at, const SymbolPaint& paint, ScreenClass screen) {
    const double z = screen == ScreenClass::QuarterVga ? 1.0 : 2.0;
    const int one = static_cast<int>(z);
    const int two = static_cast<int>(2 * z);
    const int three = static_cast<int>(3 * z);
    p.set_pen(paint.pen);
    p.set_brush(paint.brush);
    switch (paint.shape) {
        case 0: p.set_pixel(at, paint.colour); break;
        case 1: draw_cross(p, at, one); break;
        case 2: draw_square(p, at, one); break;
        case 3:
            draw_cross(p, at, two);
            draw_square(p, at, one);
            break;
        case 4: draw_square(p, at, two); break;
        case 5:
            draw_cross(p, at, three);
            draw_square(p, at, two);
            break;
        case 6: draw_square(p, at, 5); break;
        default: break;
    }
}

void draw_current_symbol(platform::Painter& p, platform::Point at, int half, const platform::Pen& pen) {
    p.set_pen(pen);
    draw_cross(p, at, half);
}

}  // namespace zel
