// The GRAD601 family: its readers, its sentence handler (the reading core decides, this draws)
// and its rebuild.
#include "instruments/grad601/grad601_family.h"

#include "core/catalogue/catalogue.h"
#include "core/catalogue/run_machinery.h"
#include "core/program_state.h"
#include "display/logging_screen/display_state.h"
#include "display/profile/profile_resources.h"
#include "instruments/family/next_sentence.h"
#include "instruments/grad601/grad601_reader.h"
#include "instruments/grad601/grad601_reading.h"
#include "platform/ui/screen.h"

namespace zel {

namespace {

void draw(ReadingDrawer& drawer, const Grad601Shown& shown) {
    // Picks the value brush once: green only when the reading core chose the Green background
    // (while Logging), silver otherwise; station, blank and battery fields always use silver.
    const platform::Brush& value =
        shown.background == ValueBackground::Green ? kSharedResources.green_brush : kSharedResources.silver;
    // readings.sensors is 1 or 2, so each span passed below covers only the rows of the sensors in
    // use.
    const auto sensors = static_cast<std::size_t>(shown.readings.sensors);
    if (shown.station_text) drawer.write(StatusField::Station, *shown.station_text, kSharedResources.silver);
    if (shown.scroll_step) drawer.profile_step(std::span<const int>(shown.rows.profile.data(), sensors));
    // Reading 2's field is blanked first, so with one sensor it stays empty and with two its text
    // is drawn over a clean field.
    drawer.write(StatusField::Reading2, "", kSharedResources.silver);
    if (shown.reading2_text) drawer.write(StatusField::Reading2, *shown.reading2_text, value);
    drawer.write(StatusField::Reading1, shown.reading1_text, value);
    drawer.bars(std::span<const int>(shown.rows.bar.data(), sensors));
    if (shown.beep) drawer.beep();
    if (shown.refresh_battery) drawer.refresh_battery();
}

// In simulation builds the simulator starts at once, with no port; otherwise the reader opens on
// the instrument port. Any sensor setting other than 2 frames as one sensor, matching
// grad601_sensors, so the shortest accepted sentence is 7 characters unless the setting is 2.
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

// handle_next_sentence supplies the slot and the drawer; the first lambda runs the reading core on
// the slot's text and start tick, the second paints its result.
void handle_grad601_sentence(ProgramState& program, DisplayState& display, platform::Window logging_window) {
    handle_next_sentence(
        program, display, logging_window,
        [&](const InstrumentRing::Slot& slot) {
            return handle_grad601_reading(program, slot.view(), slot.start_tick, display.view.mode);
        },
        [&](ReadingDrawer& drawer, const auto& shown) { draw(drawer, shown); });
}

std::optional<RebuildFamily> grad601_rebuild(const ProgramState& program) {
    // Profile rows use the profile maximum with channel group 1's profile factor; the record
    // length becomes the rebuild's sentence cut.
    const RowScale scale{program.settings.profile_max, program.derived.group1.profile_factor};
    return grad601_rebuild_family(program.settings.sensors, scale,
                                  static_cast<std::size_t>(record_length(program.build)));
}

}  // namespace

// The family's two names and its three hooks: start the readers, handle a sentence, rebuild the
// profile.
const InstrumentFamily kGrad601Family{"GRAD601", "grad601", start_grad601_readers, handle_grad601_sentence,
                                      grad601_rebuild};

}  // namespace zel
