// The screen operations that commands and reading handlers ask of the logging window.
#include "display/logging_screen/logging_view.h"

#include "display/logging_screen/bar_painting.h"
#include "display/logging_screen/status_painting.h"
#include "display/profile/profile_resources.h"
#include "platform/ui/screen.h"

namespace zel {

void write_status_field(LoggingView& view, StatusField field, std::string_view text) {
    // A window with no screen, for example one not yet created, gets no drawing and the call
    // returns quietly.
    platform::Screen* screen = platform::Screen::of(view.logging);
    if (screen == nullptr) return;
    // A surface of just the field: a dialog over another part of the window does not stop it.
    const platform::Rect& r = view.status[field];
    platform::Painter p = screen->painter(view.logging, r);
    write_field(p, view.status, field, text, status_field_font(view.drawing.fonts, field),
                kSharedResources.silver);
}

void write_status_rect(LoggingView& view, const platform::Rect& field, std::string_view text) {
    platform::Screen* screen = platform::Screen::of(view.logging);
    if (screen == nullptr) return;
    platform::Painter p = screen->painter(view.logging, field);
    // This always uses the bold font, whereas write_status_field picks bold or normal per field.
    write_field(p, field, text, view.drawing.fonts.bold, kSharedResources.silver);
}

const platform::Font* g823_field_font(const LoggingFonts& fonts, int sensors) {
    // Falls back to the bold font when the small bold one was never set, so a missing font does
    // not blank the fields.
    return g823_small_font(sensors) && fonts.small_bold != nullptr ? fonts.small_bold : fonts.bold;
}

void lay_out_g823_fields(LoggingView& view, const ScreenMeasurements& m, int sensors) {
    const platform::Font* font = g823_field_font(view.drawing.fonts, sensors);
    // With no font, every measured width is 0.
    const auto width = [font](std::string_view text) { return font != nullptr ? font->text_width(text) : 0; };
    // The value and signal fields are sized from the widths of these sample texts in the chosen
    // font.
    view.g823 = g823_fields(view.status, m, sensors, width("999999.999"), width("9999"));
    constexpr StatusField kReadings[] = {StatusField::Reading1, StatusField::Reading2, StatusField::Reading3,
                                         StatusField::Reading4};
    // At most four rectangles are copied, and fewer when the layout has fewer value fields;
    // reading fields beyond count keep their earlier rectangles.
    for (std::size_t k = 0; k < std::size(kReadings) && k < static_cast<std::size_t>(view.g823.count); ++k)
        view.status[kReadings[k]] = view.g823.value[k];
}

void repaint_logging_screen(LoggingView& view) {
    // Children are invalidated with their parent, so one update repaints the whole screen.
    if (view.logging.is_null()) return;
    view.logging.invalidate();
    view.logging.update();
}

void save_profile_image(LoggingView& view) {
    // A save while a copy is still held becomes a restore, so the picture from before the menu is
    // kept.
    if (view.profile_image_saved && view.profile_image_held) return restore_profile_image(view);
    platform::Screen* screen = platform::Screen::of(view.profile);
    if (screen == nullptr) return;
    const platform::Rect client = view.profile.client_rect();
    // The bitmap matches the client area and starts white, so it is fully defined before the copy.
    view.drawing.saved_profile = platform::Bitmap({client.width(), client.height()}, platform::colors::white);
    screen->painter(view.profile).copy_to(view.drawing.saved_profile, client, {0, 0});
    // Both flags are set together: a copy now exists and waits for a restore.
    view.profile_image_saved = true;
    view.profile_image_held = true;
}

void restore_profile_image(LoggingView& view) {
    // Held is cleared before anything can fail, so the next save takes a new copy even if this
    // restore draws nothing.
    view.profile_image_held = false;
    platform::Screen* screen = platform::Screen::of(view.profile);
    if (screen == nullptr || !view.profile_image_saved) return;
    screen->painter(view.profile).draw_bitmap({0, 0}, view.drawing.saved_profile);
}

void forget_profile_image(LoggingView& view) {
    // Clearing both flags makes the next save take a fresh copy and makes any restore draw
    // nothing.
    view.profile_image_saved = false;
    view.profile_image_held = false;
}

void restart_profile_traces(LoggingView& view) { view.drawing.traces.restart(); }

}  // namespace zel
