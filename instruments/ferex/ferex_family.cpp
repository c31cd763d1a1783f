// The Ferex family: its reader, its frame handler (the reading core decides, this draws) and its
// rebuild.
#include "instruments/ferex/ferex_family.h"

#include <memory>

#include "core/program_state.h"
#include "display/logging_screen/display_state.h"
#include "display/profile/profile_resources.h"
#include "instruments/family/next_sentence.h"
#include "instruments/ferex/ferex_reader.h"
#include "instruments/ferex/ferex_reading.h"
#include "instruments/ferex/ferex_rebuild.h"
#include "platform/ui/screen.h"

namespace zel {

namespace {

// The reading field of each probe, indexed by probe - 1. ferex_probe gives 1 to 4 from two bits,
// so the index always lies within these four entries.
constexpr StatusField kReadingFields[] = {StatusField::Reading1, StatusField::Reading2, StatusField::Reading3,
                                          StatusField::Reading4};

// Builds the reader with the run objects, run state, record writer, clock and logging window it
// shares with the window thread, then starts it on the instrument port. The caller owns the
// returned reader, and its destructor waits for the thread to leave.
std::unique_ptr<InstrumentReaders> start_ferex_readers(ProgramState& program, platform::Window logging_window) {
    auto reader = std::make_unique<FerexReader>(
        FerexLink{program.run, program.run_status.state, program.records, program.clock, logging_window});
    reader->start(program.ports.port(PortRole::Instrument));
    return reader;
}

// Draws what handle_ferex_frame decided. The station text and profile step appear only when they
// were set while Logging. The probe's reading field and bar are always written, and the whole-bar
// repaint and battery refresh happen when due. For example, probe 3 writes Reading3 and channel 2.
void draw(ReadingDrawer& drawer, const FerexShown& shown, const platform::Brush& value) {
    const int channel = shown.probe - 1;
    if (shown.station_text) drawer.write(StatusField::Station, *shown.station_text, kSharedResources.silver);
    if (shown.profile_row) drawer.profile_channel_step(channel, *shown.profile_row, shown.scroll);
    drawer.write(kReadingFields[channel], shown.reading_text, value);
    drawer.bar_channel(channel, shown.bar_row);
    if (shown.repaint_bars) drawer.repaint_bars();
    if (shown.refresh_battery) drawer.refresh_battery();
}

// Takes the next frame from the instrument ring through handle_next_sentence. The first lambda
// turns the slot's bytes into a FerexShown, and the second draws it with the value brush.
void handle_ferex_sentence(ProgramState& program, DisplayState& display, platform::Window logging_window) {
    handle_next_sentence(
        program, display, logging_window,
        [&](const InstrumentRing::Slot& slot) {
            return handle_ferex_frame(program, slot.bytes(), slot.start_tick, display.view.mode);
        },
        [&](ReadingDrawer& drawer, const auto& shown) { draw(drawer, shown, value_brush(program)); });
}

// Rebuilt profile rows use the same maximum and profile factor as the live handler, so they match
// the rows drawn during the run.
std::optional<RebuildFamily> ferex_rebuild(const ProgramState& program) {
    return ferex_rebuild_family({program.settings.profile_max, program.derived.group1.profile_factor});
}

}  // namespace

// Registers the family under its two names with its reader start, frame handler and rebuild.
const InstrumentFamily kFerexFamily{"Ferex", "ferex", start_ferex_readers, handle_ferex_sentence, ferex_rebuild};

}  // namespace zel
