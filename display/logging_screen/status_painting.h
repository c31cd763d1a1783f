#pragma once

// Drawing of the status line on the logging window's own surface.

#include <string_view>

#include "display/logging_screen/logging_drawing.h"
#include "display/status_line/status_fields.h"
#include "platform/gfx/brush.h"
#include "platform/gfx/painter.h"

namespace zel {

struct DisplayState;
struct ProgramState;

// Fills the field's rectangle with the background (light grey unless a writer marks it, as the
// readings are marked green while logging) and draws the text at its top-left, clipped to it.
void write_field(platform::Painter& p, const StatusLayout& layout, StatusField field, std::string_view text,
                 const platform::Font* font, const platform::Brush& background);
void write_field(platform::Painter& p, const platform::Rect& field, std::string_view text, const platform::Font* font,
                 const platform::Brush& background);

// The font a field's text is drawn in: bold for the values the operator reads at a glance
// (readings, battery, survey mode, line, station, marker, message), normal for the rest.
const platform::Font* status_field_font(const LoggingFonts& fonts, StatusField field);

// The whole status line from the stored state: labels, run state, file, line, station, GPS
// counter and speed; fields whose owners hold no stored value are cleared until written again.
void paint_status_line(platform::Painter& p, const ProgramState& program, const DisplayState& display);

}  // namespace zel
