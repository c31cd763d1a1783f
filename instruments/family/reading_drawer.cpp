/*
 * Carries out a reading handler's drawing. Status fields are painted on the logging surface,
 * profile steps on the profile surface, and bars through the bar painting; the beep and battery go
 * through the screen and the power status. Each call opens its own painter. The drawer keeps only
 * references to the program, display and screen it was built with, so these must outlive it.
 */
#include "instruments/family/reading_drawer.h"

#include "core/program_state.h"
#include "display/logging_screen/bar_painting.h"
#include "display/logging_screen/display_state.h"
#include "display/logging_screen/profile_painting.h"
#include "display/logging_screen/status_painting.h"
#include "display/profile/profile_resources.h"
#include "display/status_line/status_texts.h"
#include "platform/power/power_status.h"

namespace zel {

namespace {

// The system's error beep: the message beep with the hand (stop) sound.
constexpr unsigned kStopBeep = 16;
// Where the machine reports no battery the field shows a full one, as a repaint does.
constexpr int kUnknownBatteryPercent = 100;

}  // namespace

void ReadingDrawer::write(StatusField field, std::string_view text, const platform::Brush& background,
                          FieldFont font) {
    // The rectangle comes from the status line's layout in the display view; write_in does the
    // painting.
    write_in(m_display.view.status[field], text, background, font);
}

void ReadingDrawer::write_in(const platform::Rect& field, std::string_view text, const platform::Brush& background,
                             FieldFont font) {
    // Opening the painter with the field is what confines the text; write_over and write_centred
    // open theirs on the whole surface so their text may run on.
    platform::Painter p = m_screen.painter(m_display.view.logging, field);
    const LoggingFonts& fonts = m_display.view.drawing.fonts;
    // Normal is the default, so only Bold and SmallBold change the font.
    const platform::Font* chosen = fonts.normal;
    if (font == FieldFont::Bold) chosen = fonts.bold;
    // Without a small bold font (a window laid out before it existed) the bold one stands in.
    if (font == FieldFont::SmallBold) chosen = fonts.small_bold != nullptr ? fonts.small_bold : fonts.bold;
    write_field(p, field, text, chosen, background);
}

void ReadingDrawer::write_over(StatusField field, std::string_view text, const platform::Brush& background) {
    const platform::Rect& r = m_display.view.status[field];
    platform::Painter p = m_screen.painter(m_display.view.logging);
    // The fill, font and black text colour are set between save and restore, so they apply to this
    // text alone.
    p.save();
    p.fill_rect(r, background);
    p.set_font(m_display.view.drawing.fonts.bold);
    p.set_text_color(platform::colors::black);
    p.draw_text(r.top_left(), text);
    p.restore();
}

void ReadingDrawer::write_centred(StatusField field, std::string_view text, const platform::Brush& background) {
    const platform::Rect& r = m_display.view.status[field];
    const platform::Font* bold = m_display.view.drawing.fonts.bold;
    // Without a bold font the width counts as zero. With right 400 and width 120 the text starts
    // at 140 and ends at 260, centred on 200, half the right edge's coordinate whatever the
    // field's left.
    const int width = bold != nullptr ? bold->text_width(text) : 0;
    platform::Painter p = m_screen.painter(m_display.view.logging);
    p.save();
    p.fill_rect(r, background);
    p.set_font(bold);
    p.set_text_color(platform::colors::black);
    p.draw_text({(r.right - width) / 2, r.top}, text);
    p.restore();
}

void ReadingDrawer::profile_step(std::span<const int> rows) {
    platform::Painter p = m_screen.painter(m_display.view.profile);
    draw_profile_step(p, m_program, m_display, rows);
}

// Plain bars always go to the Bars window; bars_in lets a family name another.
void ReadingDrawer::bars(std::span<const int> rows) { update_bars(m_program, m_display, BarWindow::Bars, rows); }

void ReadingDrawer::profile_channel_step(int channel, int row, ProfileScroll scroll) {
    platform::Painter p = m_screen.painter(m_display.view.profile);
    draw_profile_channel_step(p, m_program, m_display, channel, row, scroll);
}

void ReadingDrawer::bar_channel(int channel, int row) {
    update_bar_channel(m_program, m_display, BarWindow::Bars, channel, row);
}

void ReadingDrawer::profile_slots_step(std::span<const int> rows, std::span<const bool> present,
                                       ProfileScroll scroll) {
    platform::Painter p = m_screen.painter(m_display.view.profile);
    draw_profile_slots_step(p, m_program, m_display, rows, present, scroll);
}

void ReadingDrawer::bars_in(BarWindow window, std::span<const int> rows) {
    update_bars(m_program, m_display, window, rows);
}

void ReadingDrawer::repaint_bars() {
    // Invalidate marks the whole bar window and update asks for its repaint now rather than later.
    m_display.view.bars.invalidate();
    m_display.view.bars.update();
}

// The plain beep is the stop sound, kind 16.
void ReadingDrawer::beep() { beep(kStopBeep); }

void ReadingDrawer::beep(unsigned sound) { m_screen.message_beep(sound); }

void ReadingDrawer::refresh_battery() {
    // The percent is written on silver in the bold font, whether or not the run is Logging.
    write(StatusField::BatteryPercent,
          battery_percent_text(platform::battery_percent().value_or(kUnknownBatteryPercent)), kSharedResources.silver);
}

// Only the Logging state gets green; any other run state gets silver, the battery field's
// background.
const platform::Brush& value_brush(const ProgramState& program) {
    return program.run_status.state == RunState::Logging ? kSharedResources.green_brush : kSharedResources.silver;
}

}  // namespace zel
