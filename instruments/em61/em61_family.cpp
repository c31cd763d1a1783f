// The EM61 family: its handshake, its readers, its frame handler and its rebuild.
#include "instruments/em61/em61_family.h"

#include <memory>

#include "core/program_state.h"
#include "display/logging_screen/display_state.h"
#include "display/profile/profile_resources.h"
#include "instruments/em61/em61_frame.h"
#include "instruments/em61/em61_reading.h"
#include "instruments/em61/em61_rebuild.h"
#include "instruments/em61mk2/em61_family_parts.h"
#include "instruments/family/next_sentence.h"
#include "platform/ui/screen.h"

namespace zel {

namespace {

// Each reader gets its own framer and frame buffer, which the returned byte feed shares. Overruns
// and unfinished frames yield nothing. A completed or rejected frame is copied into the shared
// buffer and handed over as a view of its 15 characters, so the view is only good until the next
// event overwrites it. The FirstReader argument is ignored.
MakeFraming em61_framing() {
    return [](FirstReader) -> FrameFeed {
        auto framer = std::make_shared<Em61Framer>();
        auto frame = std::make_shared<Em61FrameText>();
        return [framer, frame](std::uint8_t byte) -> std::optional<FramedBytes> {
            const auto event = framer->feed(byte);
            if (!event || event->outcome == Em61Framer::Outcome::Overrun) return std::nullopt;
            *frame = event->frame;
            const auto outcome = event->outcome == Em61Framer::Outcome::Frame ? FramedBytes::Outcome::Frame
                                                                                : FramedBytes::Outcome::Rejected;
            return FramedBytes{outcome, {frame->data(), frame->size()}};
        };
    };
}

// The EM61 answers "OK" or "OV" alike: it is always triggered, and it needs no normalisation.
bool em61_start_handshake(ProgramState& program) {
    // Sends the command handshake with 'X'. It fails when the port is closed or nothing answers.
    if (!em61_command(program, 'X')) return false;
    // The EM61 skips the MK2's normalising phase and goes straight to triggered Measuring,
    // whatever it answered.
    program.em61.mode = Em61Mk2Mode::Triggered;
    program.em61.phase = InstrumentPhase::Measuring;
    return true;
}

std::unique_ptr<InstrumentReaders> start_em61_readers(ProgramState& program, platform::Window logging_window) {
    auto readers = std::make_unique<TriggeredReaders>(program.run, program.clock, logging_window, em61_framing(),
                                                      TriggeredRules{device_message::Em61Sentence, true, true});
    // The EM61 always starts as a triggered reader on the instrument port.
    readers->start(program.ports.port(PortRole::Instrument), FirstReader::Triggered);
    return readers;
}

// Draws according to the shown phase; Nothing draws nothing. Measuring fills only two reading
// fields. Reading3 is blanked and Reading4 carries the gain text, and the profile steps only when
// the frame was recorded with a scroll step.
void draw(ReadingDrawer& drawer, const Em61Shown& shown) {
    const platform::Brush& grey = kSharedResources.silver;
    switch (shown.phase) {
    case Em61Shown::Phase::Nothing: break;
    case Em61Shown::Phase::Nulling: draw_nulling(drawer, shown.nulling_count); break;
    case Em61Shown::Phase::Measuring:
        if (shown.recorded) {
            drawer.write(StatusField::Station, shown.recorded->station_text, grey);
            // The profile step takes the first two profile rows, one per channel.
            if (shown.recorded->scroll_step) drawer.profile_step(std::span<const int>(shown.rows.profile.data(), 2));
        }
        drawer.write(StatusField::Marker, std::string(1, shown.marker), grey, FieldFont::Normal);
        drawer.write(StatusField::InstrumentBattery, shown.battery_text, grey, FieldFont::Normal);
        drawer.write(StatusField::Reading1, shown.reading_texts[0], grey);
        drawer.write(StatusField::Reading2, shown.reading_texts[1], grey);
        drawer.write(StatusField::Reading3, "", grey);
        drawer.write(StatusField::Reading4, shown.gain_text, grey);
        drawer.bars(std::span<const int>(shown.rows.bar.data(), 2));
        if (shown.refresh_battery) drawer.refresh_battery();
        break;
    }
}

void handle_em61_sentence(ProgramState& program, DisplayState& display, platform::Window logging_window) {
    // The frame handler decodes the slot's text under the current view mode, and the drawer
    // renders the returned Em61Shown.
    handle_next_sentence(
        program, display, logging_window,
        [&](const InstrumentRing::Slot& slot) { return handle_em61_frame(program, slot.view(), display.view.mode); },
        [&](ReadingDrawer& drawer, const auto& shown) { draw(drawer, shown); });
}

std::optional<RebuildFamily> em61_rebuild(const ProgramState& program) {
    // A profile_amplitude of 1 selects compressed (sqrt) profiles; the rebuild starts from the
    // current two offsets.
    return em61_rebuild_family(program.settings.sensors, program.settings.profile_amplitude == 1,
                               {program.settings.profile_max, program.derived.group1.profile_factor},
                               {program.em61.offsets[0], program.em61.offsets[1]});
}

}  // namespace

// Registers the names, readers, sentence handler, rebuild, start handshake and command used for
// the EM61.
const InstrumentFamily kEm61Family{"EM61",        "em61",          start_em61_readers, handle_em61_sentence,
                                   em61_rebuild, em61_start_handshake, em61_command};

}  // namespace zel
