#pragma once

// How a reading handler draws what it decided, for every family: status fields on the logging
// window's surface, one step of the profile, the level bars, the beep and the battery percent.

#include <span>
#include <string_view>

#include "display/logging_screen/bar_painting.h"
#include "display/logging_screen/profile_painting.h"
#include "display/status_line/status_fields.h"
#include "platform/gfx/brush.h"
#include "platform/ui/screen.h"

namespace zel {

struct DisplayState;
struct ProgramState;

enum class FieldFont { Bold, Normal, SmallBold };

class ReadingDrawer {
public:
    ReadingDrawer(ProgramState& program, DisplayState& display, platform::Screen& screen)
        : m_program(program), m_display(display), m_screen(screen) {}

    // The field filled with the background and the text, clipped to the field.
    void write(StatusField field, std::string_view text, const platform::Brush& background,
               FieldFont font = FieldFont::Bold);
    // The same for a field of the family's own layout rather than one of the status line's.
    void write_in(const platform::Rect& field, std::string_view text, const platform::Brush& background,
                  FieldFont font);
    // The field filled, the text at its top-left and free to run on into the fields beside it.
    void write_over(StatusField field, std::string_view text, const platform::Brush& background);
    // The field filled, the text in the bold font at its top, centred on the field's right edge
    // as the calibration's messages are, and free to run on beyond the field.
    void write_centred(StatusField field, std::string_view text, const platform::Brush& background);
    void profile_step(std::span<const int> rows);
    void bars(std::span<const int> rows);
    // Instruments whose channels report one at a time (the Ferex): one channel's profile segment,
    // after the picture moved on when asked; one channel's level bar; the whole bar window again.
    void profile_channel_step(int channel, int row, ProfileScroll scroll);
    void bar_channel(int channel, int row);
    // The EM families: each filled slot's segment, the picture moved on when asked; the rows of
    // one of the Q and I bar windows.
    void profile_slots_step(std::span<const int> rows, std::span<const bool> present, ProfileScroll scroll);
    void bars_in(BarWindow window, std::span<const int> rows);
    void repaint_bars();
    void beep();
    // The system beep of the given message-beep kind.
    void beep(unsigned sound);
    // Reads the machine's charge and writes "%3d%c".
    void refresh_battery();

private:
    ProgramState& m_program;
    DisplayState& m_display;
    platform::Screen& m_screen;
};

// The brush behind the reading values: green while readings are recorded.
const platform::Brush& value_brush(const ProgramState& program);

}  // namespace zel
