// The logging window's handler of a GRAD601 sentence: the reading core decides, this draws.
#include "app/app_state.h"
#include "app/run/logging_window.h"
#include "display/logging_screen/bar_painting.h"
#include "display/logging_screen/profile_painting.h"
#include "display/logging_screen/status_painting.h"
#include "display/profile/profile_resources.h"
#include "display/status_line/status_texts.h"
#include "instruments/grad601/grad601_reading.h"
#include "platform/power/power_status.h"
#include "platform/ui/screen.h"

namespace zel {

namespace {

// The system's error beep: the message beep with the hand (stop) sound.
constexpr unsigned kStopBeep = 16;
// Where the machine reports no battery the field shows a full one, as a repaint does.
constexpr int kUnknownBatteryPercent = 100;

// Paints one Grad601Shown onto the logging window's status fields, profile and bars; it holds the
// app state and screen only for the message being handled.
class ReadingDrawer {
public:
    ReadingDrawer(AppState& app, platform::Screen& screen) : m_app(app), m_screen(screen) {}

    // Each status write takes a painter for that field's rectangle of the logging window and
    // writes the text in the bold font over the given background.
    void write(StatusField field, std::string_view text, const platform::Brush& background) {
        platform::Painter p = m_screen.painter(m_app.view.logging, m_app.view.status[field]);
        write_field(p, m_app.view.status, field, text, m_app.view.drawing.fonts.bold, background);
    }

    // The order is fixed: station, profile step, reading 2 blanked then written, reading 1, bars,
    // beep, battery. Blanking reading 2 in silver first leaves it empty with one sensor.
    void draw(const Grad601Shown& shown) {
        const platform::Brush& value =
            shown.background == ValueBackground::Green ? kSharedResources.green_brush : kSharedResources.silver;
        if (shown.station_text) write(StatusField::Station, *shown.station_text, kSharedResources.silver);
        if (shown.scroll_step) profile_step(shown);
        write(StatusField::Reading2, "", kSharedResources.silver);
        if (shown.reading2_text) write(StatusField::Reading2, *shown.reading2_text, value);
        write(StatusField::Reading1, shown.reading1_text, value);
        const int sensors = shown.readings.sensors;
        update_bars(m_app, BarWindow::Bars, std::span<const int>(shown.rows.bar.data(), static_cast<std::size_t>(sensors)));
        if (shown.beep) m_screen.message_beep(kStopBeep);
        if (shown.refresh_battery) {
            // A machine that reports no battery charge is shown as 100 percent.
            write(StatusField::BatteryPercent,
                  battery_percent_text(platform::battery_percent().value_or(kUnknownBatteryPercent)),
                  kSharedResources.silver);
        }
    }

private:
    // Passes the profile view only the rows of the sensors in use, one or two.
    void profile_step(const Grad601Shown& shown) {
        platform::Painter p = m_screen.painter(m_app.view.profile);
        draw_profile_step(p, m_app, std::span<const int>(shown.rows.profile.data(),
                                                         static_cast<std::size_t>(shown.readings.sensors)));
    }

    AppState& m_app;
    platform::Screen& m_screen;
};

}  // namespace

namespace logging_handler {

// Each posted message pops one sentence from the instrument ring. With no AppState on the window
// or an empty ring it returns 0 and changes nothing; with no Screen the reading is still counted
// and recorded, only the drawing is skipped.
platform::LResult grad601_sentence(platform::Window w, platform::MessageId, platform::WParam, platform::LParam) {
    AppState* app = w.data<AppState>();
    if (app == nullptr) return 0;
    InstrumentRing::Slot slot;
    if (!app->run.instrument.pop(slot)) return 0;
    const Grad601Shown shown = handle_grad601_reading(*app, slot.view(), slot.start_tick, app->view.mode);
    if (platform::Screen* screen = platform::Screen::of(w)) ReadingDrawer(*app, *screen).draw(shown);
    return 0;
}

}  // namespace logging_handler

}  // namespace zel
