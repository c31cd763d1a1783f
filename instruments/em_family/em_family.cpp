// The EM family: the EM38's start probe, its reader, its sentence handler (the reading core
// decides, this draws) and its rebuild.
#include "instruments/em_family/em_family.h"

#include <memory>

#include "core/catalogue/run_machinery.h"
#include "core/program_state.h"
#include "core/run/decimation.h"
#include "display/logging_screen/display_state.h"
#include "display/profile/profile_resources.h"
#include "instruments/em_family/em38_probe.h"
#include "instruments/em_family/em_reader.h"
#include "instruments/em_family/em_reading.h"
#include "instruments/em_family/em_rebuild.h"
#include "instruments/family/next_sentence.h"

namespace zel {

namespace {

// Every meter but the EM38 sends the 12-character frame every 91 ms; the EM38 is asked by its
// probe, and the decimation follows the period found so that Go and the reader agree on it.
bool find_em_frames(ProgramState& program) {
    EmFamilyState& em = program.em;
    em.frame_length = kEmFrameLength;
    em.period_ms = kEmFramePeriodMs;
    if (program.build.type != InstrumentType::Em38) return true;
    const std::optional<Em38Frames> frames = probe_em38_frames(program.ports.port(PortRole::Instrument), program.clock);
    if (!frames) return false;
    em.frame_length = frames->frame_length;
    em.period_ms = frames->period_ms;
    program.run.decimation_factor.store(decimation_factor_for(program.settings.reading_interval, em.period_ms));
    return true;
}

// The delivery comes from the first reader the build lists, and is Sent when the build lists none
// or its kind has no delivery. The reader frames with program.em.frame_length, the value
// find_em_frames sets, so a 7-character EM38 is framed by its probed length.
std::unique_ptr<InstrumentReaders> start_em_readers(ProgramState& program, platform::Window logging_window) {
    const std::vector<ReaderLaunch> readers = instrument_readers(program.build, {});
    const Delivery how = readers.empty() ? Delivery::Sent : delivery(readers.front().kind).value_or(Delivery::Sent);
    auto reader = std::make_unique<EmReader>(
        EmReaderLink{program.run, program.clock, logging_window, program.em.frame_length, how});
    reader->start(program.ports.port(PortRole::Instrument));
    return reader;
}

void draw(ReadingDrawer& drawer, const ProgramState& program, const EmShown& shown) {
    const platform::Brush& grey = kSharedResources.silver;
    drawer.write(StatusField::InstrumentBattery, shown.mode_text, grey, FieldFont::Normal);
    if (shown.sample_text) {
        drawer.write(StatusField::Reading2, "", grey);
        drawer.write(StatusField::Reading1, *shown.sample_text, grey);
    } else {
        if (shown.recorded) draw_recorded_em_reading(drawer, *shown.recorded, shown.rows.profile, shown.present);
        constexpr StatusField kReadings[] = {StatusField::Reading1, StatusField::Reading2, StatusField::Reading3,
                                             StatusField::Reading4};
        for (std::size_t i = 0; i < shown.readings.size(); ++i) {
            if (shown.readings[i])
                drawer.write(kReadings[i], *shown.readings[i], shown.on_value_brush[i] ? value_brush(program) : grey);
        }
        if (shown.bars) {
            const auto& bar = shown.rows.bar;
            drawer.bars_in(BarWindow::Q, std::array<int, 2>{bar[0], bar[1]});
            drawer.bars_in(BarWindow::I, std::array<int, 2>{bar[2], bar[3]});
        }
        drawer.write(StatusField::Marker, shown.marker_text, grey);
    }
}

// The shared sentence loop hands each ring slot to the EM reading core with the tick it was
// stamped with and the current view mode, then passes the result to the drawing lambda. The
// battery refresh is requested only if take_battery_refresh reports one pending, after the reading
// is drawn.
void handle_em_sentence(ProgramState& program, DisplayState& display, platform::Window logging_window) {
    handle_next_sentence(
        program, display, logging_window,
        [&](const InstrumentRing::Slot& slot) {
            return handle_em_reading(program, slot.view(), slot.start_tick, display.view.mode);
        },
        [&](ReadingDrawer& drawer, const EmShown& shown) {
            draw(drawer, program, shown);
            if (take_battery_refresh(program)) drawer.refresh_battery();
        });
}

// The rebuild uses the same decode settings and row scales as the live handler, so rebuilt
// profiles match what was shown.
std::optional<RebuildFamily> em_rebuild(const ProgramState& program) {
    return em_rebuild_family(em_decode_settings(program), em_row_scales(program));
}

}  // namespace

// Only this family has a start probe; for every type but the EM38 it just sets the 12-character,
// 91 ms defaults.
const InstrumentFamily kEmFamily{"EM family", "em", start_em_readers, handle_em_sentence, em_rebuild,
                                 find_em_frames};
// A null reader start and no probe: ICE31 shares the family's handler and rebuild but never reads
// a port.
const InstrumentFamily kIce31Family{"ICE31", "em", nullptr, handle_em_sentence, em_rebuild};

}  // namespace zel
