// The EM38-MK2 family: its threads, its sentence handler (the reading core decides, this draws)
// and its rebuild.
#include "instruments/em38mk2/em38mk2_family.h"

#include <memory>

#include "core/fields/printf_text.h"
#include "core/ports/port_name.h"
#include "core/program_state.h"
#include "display/logging_screen/display_state.h"
#include "display/profile/profile_resources.h"
#include "instruments/em38mk2/em38mk2_reader.h"
#include "instruments/em38mk2/em38mk2_reading.h"
#include "instruments/em38mk2/em38mk2_rebuild.h"
#include "instruments/family/next_sentence.h"

namespace zel {

namespace {

// Builds the readers at run start. The marker counts as sharing the instrument port only when its
// port number exists and equals the instrument's. A separate marker port is passed only if it is
// open; otherwise null is passed and no marker thread starts.
std::unique_ptr<InstrumentReaders> start_em38mk2_readers(ProgramState& program, platform::Window logging_window) {
    const Settings& s = program.settings;
    const auto marker = port_number(PortRole::ExternalMarker, s.marker_port);
    const bool marker_on_instrument = marker && marker == port_number(PortRole::Instrument, s.instrument_port);
    platform::SerialPort* marker_port =
        program.ports.is_open(PortRole::ExternalMarker) ? &program.ports.port(PortRole::ExternalMarker) : nullptr;
    // The link holds references to the run objects, the clock and the soft-marker flag, all of
    // which outlive the run.
    auto readers = std::make_unique<Em38Mk2Readers>(
        Em38Mk2Link{program.run, program.clock, logging_window, program.flags.soft_marker});
    readers->start(program.ports.port(PortRole::Instrument), marker_on_instrument, marker_port);
    return readers;
}

// The four reading fields in order; index i pairs texts[i] with its field, and the first three are
// blanked during Manual sampling.
constexpr StatusField kReadings[] = {StatusField::Reading1, StatusField::Reading2, StatusField::Reading3,
                                     StatusField::Reading4};

// A calibration step: its message, the uncorrected values, its beeps; its end hands the speed bar
// and the GPS reader back to the program.
void draw_calibration(ReadingDrawer& drawer, const ProgramState& program, const Em38Mk2Shown& shown,
                      platform::Window logging_window) {
    const platform::Brush& grey = kSharedResources.silver;
    const CalibrationStep& step = *shown.calibration;
    if (step.message) drawer.write_centred(StatusField::Message, *step.message, grey);
    if (step.show_values) {
        const Em38Mk2Decoded& d = shown.decoded;
        // Only type 2 has C and D; for other types, readings 3 and 4 are written empty.
        const bool four = program.settings.em38mk2_type == 2;
        drawer.write(StatusField::Dipole, std::string(1, d.dipole), grey);
        const std::string texts[] = {em_value_text(d.a), em_value_text(d.b), four ? em_value_text(d.c) : "",
                                     four ? em_value_text(d.d) : ""};
        for (std::size_t i = 0; i < 4; ++i) drawer.write(kReadings[i], texts[i], grey);
    }
    // A step with zero beeps sounds nothing.
    for (int i = 0; i < step.beeps; ++i) drawer.beep(step.beep_sound);
    // The end is posted rather than handled here; the window thread gives the speed bar and GPS
    // reader back when it receives the message.
    if (step.ended) logging_window.post(device_message::Em38Mk2CalibrationEnded);
}

void draw_reading(ReadingDrawer& drawer, ProgramState& program, const Em38Mk2Shown& shown) {
    const platform::Brush& grey = kSharedResources.silver;
    // While a Manual reading is being sampled, readings 1 to 3 are cleared and the sample count is
    // written over reading 3. The function then returns, so no bars, dipole or output are updated
    // until the averaged reading arrives.
    if (shown.sample_text) {
        for (std::size_t i = 0; i < 3; ++i) drawer.write(kReadings[i], "", grey);
        drawer.write_over(StatusField::Reading3, *shown.sample_text, grey);
        return;
    }
    // A recorded reading is present only when the frame was written while Logging.
    if (shown.recorded) draw_recorded_em_reading(drawer, *shown.recorded, shown.rows.profile, shown.present);
    const Em38Mk2Decoded& d = shown.decoded;
    const platform::Brush& value = value_brush(program);
    drawer.write(StatusField::Dipole, std::string(1, d.dipole), grey);
    drawer.write(StatusField::Reading1, em_value_text(d.a), value);
    drawer.write(StatusField::Reading2, em_value_text(d.b), value);
    drawer.write(StatusField::Reading3, shown.four_values ? em_value_text(d.c) : "", shown.four_values ? value : grey);
    drawer.write(StatusField::Reading4, shown.four_values ? em_value_text(d.d) : "", shown.four_values ? value : grey);
    const auto& bar = shown.rows.bar;
    drawer.bars_in(BarWindow::Q, std::array<int, 4>{bar[0], bar[1], bar[4], bar[5]});
    drawer.bars_in(BarWindow::I, std::array<int, 4>{bar[2], bar[3], bar[6], bar[7]});
    // em38mk2_output runs before the port check, so the output counter outside Logging advances
    // even when the output port is closed.
    if (const auto line = em38mk2_output(program, d); line && program.ports.is_open(PortRole::Output))
        program.ports.port(PortRole::Output).write_text(*line);
}

// Window-thread entry: handle_next_sentence takes the next ring slot and passes it to the first
// lambda to decide, then gives the result to the second lambda to draw. The mode text is written
// in every case, while a calibration step returns before the marker and battery fields are
// touched.
void handle_em38mk2_sentence(ProgramState& program, DisplayState& display, platform::Window logging_window) {
    handle_next_sentence(
        program, display, logging_window,
        [&](const InstrumentRing::Slot& slot) {
            const std::span<const std::uint8_t> bytes = slot.bytes();
            // The slot holds the frame as the reader handed it over, markers already added, and
            // its start tick serves as the data tick.
            return handle_em38mk2_reading(program, bytes, slot.start_tick, display.view.mode);
        },
        [&](ReadingDrawer& drawer, const Em38Mk2Shown& shown) {
            const platform::Brush& grey = kSharedResources.silver;
            drawer.write(StatusField::InstrumentBattery, shown.mode_text, grey, FieldFont::Normal);
            if (shown.calibration) {
                draw_calibration(drawer, program, shown, logging_window);
                return;
            }
            draw_reading(drawer, program, shown);
            drawer.write(StatusField::Marker, shown.marker_text, grey, FieldFont::Normal);
            // take_battery_refresh is consulted only when the battery is shown, that is, without
            // GPS.
            if (shown.battery && take_battery_refresh(program)) drawer.refresh_battery();
        });
}

// The rebuild starts from the type and factors in force now and walks back through the calibration
// records.
std::optional<RebuildFamily> em38mk2_rebuild(const ProgramState& program) {
    return em38mk2_rebuild_family(program.settings.em38mk2_type, program.settings.em38mk2_calibration,
                                  em_row_scales(program));
}

}  // namespace

// The family's display name, key, reader starter, sentence handler and rebuild, as listed.
const InstrumentFamily kEm38Mk2Family{"EM38-MK2", "em38mk2", start_em38mk2_readers, handle_em38mk2_sentence,
                                      em38mk2_rebuild};

}  // namespace zel
