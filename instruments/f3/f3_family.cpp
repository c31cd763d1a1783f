// The MineLab F3 family: its reader, its sentence handler (the reading core decides, this draws)
// and its rebuild.
#include "instruments/f3/f3_family.h"

#include <memory>

#include "core/program_state.h"
#include "display/logging_screen/display_state.h"
#include "display/profile/profile_resources.h"
#include "instruments/f3/f3_reader.h"
#include "instruments/f3/f3_reading.h"
#include "instruments/family/next_sentence.h"
#include "platform/ui/screen.h"

namespace zel {

namespace {

std::unique_ptr<InstrumentReaders> start_f3_readers(ProgramState& program, platform::Window logging_window) {
    // The reader takes the run, the clock, the window and the soft-marker flag.
    auto reader = std::make_unique<F3Reader>(program.run, program.clock, logging_window, program.flags.soft_marker);
    // Every frame is shown until "&Go" applies the decimation setting.
    program.run.decimation_factor.store(1);
    reader->start(program.ports.port(PortRole::Instrument));
    return reader;
}

void draw(ReadingDrawer& drawer, const F3Shown& shown) {
    const platform::Brush& grey = kSharedResources.silver;
    // The station and the profile step are drawn only for a recorded reading; the bars are drawn
    // every time.
    if (shown.recorded) {
        drawer.write(StatusField::Station, shown.recorded->station_text, grey);
        if (shown.recorded->scroll_step) drawer.profile_step(shown.profile_rows);
    }
    // Both marker fields are written on every frame, blank when unmarked, so an earlier marker
    // does not stay on screen.
    drawer.write(StatusField::Marker, shown.marked ? "M" : "", grey);
    drawer.write(StatusField::Reading4, shown.marked ? "MARKER" : "", grey);
    drawer.write(StatusField::Reading1, shown.reading_texts[0], grey);
    drawer.write(StatusField::Reading2, shown.reading_texts[1], grey);
    drawer.bars(shown.bar_rows);
}

void handle_f3_sentence(ProgramState& program, DisplayState& display, platform::Window logging_window) {
    handle_next_sentence(
        program, display, logging_window,
        [&](const InstrumentRing::Slot& slot) {
            // The slot's start tick becomes the reading's data tick, and the view mode decides how
            // the reading is placed.
            return handle_f3_reading(program, slot.view(), slot.start_tick, display.view.mode);
        },
        [&](ReadingDrawer& drawer, const auto& shown) { draw(drawer, shown); });
}

std::optional<RebuildFamily> f3_rebuild(const ProgramState& program) {
    // Only group 1's profile scale is used.
    return minelab_f3_rebuild_family({program.settings.profile_max, program.derived.group1.profile_factor});
}

}  // namespace

// No handshake or command is given; the EM61/F3 wrapper treats them as none.
const InstrumentFamily kMineLabF3Family{"MineLab F3", "f3", start_f3_readers, handle_f3_sentence, f3_rebuild};

}  // namespace zel
