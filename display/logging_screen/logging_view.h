#pragma once

// The logging window's screen as the run logic sees it: the child windows, the display state, and
// the few operations that commands and reading handlers ask of the screen. The window side owns
// the drawing; everything else goes through here.

#include <array>
#include <string_view>

#include "core/run/view_mode.h"
#include "display/layout/child_windows.h"
#include "display/logging_screen/logging_drawing.h"
#include "display/status_line/g823_fields.h"
#include "display/status_line/status_fields.h"
#include "platform/ui/window.h"

namespace zel {

struct LoggingView {
    platform::Window logging;  // null until the main window has created it
    platform::Window profile;
    platform::Window speed_bar;
    platform::Window bars;
    platform::Window bar_q;
    platform::Window bar_i;
    // Both rows use the identifiers 460 to 463 and Pause uses 460 as well, so the handles are kept
    // here rather than looked up by identifier.
    std::array<platform::Window, kLoggingButtonCount> monitor_row{};
    std::array<platform::Window, kLoggingButtonCount> standby_row{};
    platform::Window pause;

    ViewMode mode = ViewMode::Profile;
    int selection = 0;               // the selected button of the visible row
    bool map_update = true;          // fix handling may draw on the map
    bool profile_image_saved = false;  // a picture of this run's profile window is kept
    bool profile_image_held = false;   // ... and is waiting for the restore of what covers it
    StatusLayout status;             // the field rectangles, fixed when the window is created
    G823Fields g823;                 // G823: its value and signal fields, laid out at each run start
    // Set by a marker key's press, cleared by its release, so that holding the key marks once.
    bool marker_key_held = false;
    LoggingDrawing drawing;          // fonts, traces, bars and the saved profile of the window side
};

// Clears the field and draws the text in it at once, outside any paint.
void write_status_field(LoggingView& view, StatusField field, std::string_view text);
// The same for a field that is not one of the status line's own (the G823's fifth and sixth).
void write_status_rect(LoggingView& view, const platform::Rect& field, std::string_view text);

// G823: lays out the value and signal fields for the sensor count in the font they are drawn in,
// and moves the reading fields 1 to 4 onto the first four value fields.
void lay_out_g823_fields(LoggingView& view, const ScreenMeasurements& m, int sensors);
// The font of the G823's value and signal fields: the small bold one above four sensors.
const platform::Font* g823_field_font(const LoggingFonts& fonts, int sensors);

// Invalidates and paints the logging window, the profile window and the level bars now.
void repaint_logging_screen(LoggingView& view);

// Keeps a copy of the profile window's pixels while a dialog or menu covers it, and puts it back.
// A save while a copy is held puts that copy back instead of taking a new one: an item chosen
// from the popup menu saves again, and by then the window shows the menu's remains (and may have
// been repainted without its traces), which must not replace the picture from before the menu.
// A restore puts the kept copy back whether or not it is still held, so a dialog's restore after
// that second save finds it.
void save_profile_image(LoggingView& view);
void restore_profile_image(LoggingView& view);
// The window has been drawn afresh (the profile rebuilt, the map redrawn): a kept copy is out of
// date and no restore may put it back.
void forget_profile_image(LoggingView& view);

// The next reading starts every trace afresh: no segment joins it to the previous one.
void restart_profile_traces(LoggingView& view);

}  // namespace zel
