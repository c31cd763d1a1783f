// The GRAD601 family: its readers, its sentence handler (the reading core decides, this draws)
// and its rebuild.
#include "instruments/grad601/grad601_family.h"

#include "core/catalogue/catalogue.h"
#include "core/catalogue/run_machinery.h"
#include "core/program_state.h"
#include "display/logging_screen/bar_painting.h"
#include "display/logging_screen/display_state.h"
#include "display/logging_screen/profile_painting.h"
#include "display/logging_screen/status_painting.h"
#include "display/profile/profile_resources.h"
#include "display/status_line/status_texts.h"
#include "instruments/grad601/grad601_reader.h"
#include "instruments/grad601/grad601_reading.h"
#include "platform/power/power_status.h"
#include "platform/ui/screen.h"

namespace zel {

namespace {

// The system's error beep: the message beep with the hand (stop) sound.
constexpr unsigned kStopBeep = 16;
// Where the machine reports no battery the field shows a full one, as a repaint does.
constexpr int kUnknownBatteryPercent = 100;

class ReadingDrawer {
public:
    ReadingDrawer(ProgramState& program, DisplayState& display, platform::Screen& screen)
        : m_program(program), m_display(display), m_screen(screen) {}

    void write(StatusField field, std::string_view text, const platform::Brush& background) {
        platform::Painter p = m_screen.painter(m_display.view.logging, m_display.view.status[field]);
        write_field(p, m_display.view.status, field, text, m_display.view.drawing.fonts.bold, background);
    }

    void draw(const Grad601Shown& shown) {
        const platform::Brush& value =
            shown.background == ValueBackground::Green ? kSharedResources.green_brush : kSharedResources.silver;
        if (shown.station_text) write(StatusField::Station, *shown.station_text, kSharedResources.silver);
        if (shown.scroll_step) profile_step(shown);
        write(StatusField::Reading2, "", kSharedResources.silver);
        if (shown.reading2_text) write(StatusField::Reading2, *shown.reading2_text, value);
        write(StatusField::Reading1, shown.reading1_text, value);
        const auto sensors = static_cast<std::size_t>(shown.readings.sensors);
        update_bars(m_program, m_display, BarWindow::Bars, std::span<const int>(shown.rows.bar.data(), sensors));
        if (shown.beep) m_screen.message_beep(kStopBeep);
        if (shown.refresh_battery) {
            write(StatusField::BatteryPercent,
                  battery_percent_text(platform::battery_percent().value_or(kUnknownBatteryPercent)),
                  kSharedResources.silver);
        }
    }

private:
    void profile_step(const Grad601Shown& shown) {
        platform::Painter p = m_screen.painter(m_display.view.profile);
        const auto sensors = static_cast<std::size_t>(shown.readings.sensors);
        draw_profile_step(p, m_program, m_display, std::span<const int>(shown.rows.profile.data(), sensors));
    }

    ProgramState& m_program;
    DisplayState& m_display;
    platform::Screen& m_screen;
};

std::unique_ptr<InstrumentReaders> start_grad601_readers(ProgramState& program, platform::Window logging_window) {
    if (simulated_instrument(program.build)) {
        auto simulator = std::make_unique<Grad601Simulator>(program.run, program.clock, logging_window);
        simulator->start();
        return simulator;
    }
    auto reader = std::make_unique<Grad601Reader>(program.run, program.clock, logging_window);
    const SensorCount sensors = program.settings.sensors == 2 ? SensorCount::Two : SensorCount::One;
    reader->start(program.ports.port(PortRole::Instrument), sensors);
    return reader;
}

void handle_grad601_sentence(ProgramState& program, DisplayState& display, platform::Window logging_window) {
    InstrumentRing::Slot slot;
    if (!program.run.instrument.pop(slot)) return;
    const Grad601Shown shown = handle_grad601_reading(program, slot.view(), slot.start_tick, display.view.mode);
    if (platform::Screen* screen = platform::Screen::of(logging_window))
        ReadingDrawer(program, display, *screen).draw(shown);
}

std::optional<RebuildFamily> grad601_rebuild(const ProgramState& program) {
    const RowScale scale{program.settings.profile_max, program.derived.group1.profile_factor};
    return grad601_rebuild_family(program.settings.sensors, scale,
                                  static_cast<std::size_t>(record_length(program.build)));
}

}  // namespace

const InstrumentFamily kGrad601Family{"GRAD601", "grad601", start_grad601_readers, handle_grad601_sentence,
                                      grad601_rebuild};

}  // namespace zel
