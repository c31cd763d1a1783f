// The EM61-MK2 family: its handshake, its readers, its frame handler (the reading core decides,
// this draws) and its rebuild.
#include "instruments/em61mk2/em61mk2_family.h"

#include <cstdio>
#include <memory>

#include "core/program_state.h"
#include "display/logging_screen/display_state.h"
#include "display/profile/profile_resources.h"
#include "instruments/em61mk2/em61_family_parts.h"
#include "instruments/em61mk2/em61mk2_framer.h"
#include "instruments/em61mk2/em61mk2_handshake.h"
#include "instruments/em61mk2/em61mk2_reading.h"
#include "instruments/em61mk2/em61mk2_rebuild.h"
#include "instruments/family/next_sentence.h"
#include "platform/ui/screen.h"

namespace zel {

namespace {

// Field for each channel in order; draw_measured writes one per channel, up to four.
constexpr StatusField kReadingFields[] = {StatusField::Reading1, StatusField::Reading2, StatusField::Reading3,
                                          StatusField::Reading4};

// A framer of its own for each reader. The soft-marker key marks the next frame that completes,
// which takes the mark: a short press between two frames is not lost, and a held key (its
// repeats) marks frame after frame, but one press never marks the rest of the run.
MakeFraming em61mk2_framing(std::atomic<bool>& soft_marker) {
    // The first reader's kind picks the framer's accepted frame kinds: free-running or paced.
    return [&soft_marker](FirstReader reader) -> FrameFeed {
        const Em61Mk2Kinds kinds = reader == FirstReader::FreeRunning ? Em61Mk2Kinds::FreeRunning : Em61Mk2Kinds::Paced;
        auto framer = std::make_shared<Em61Mk2Framer>(kinds);
        auto frame = std::make_shared<Em61Mk2Frame>();
        return [framer, frame, &soft_marker](std::uint8_t byte) -> std::optional<FramedBytes> {
            // The flag is read before the byte is fed, so a frame counts as marked by the state at
            // the byte that completes it. soft_marker is held by reference and must outlive every
            // feed.
            const bool marked = soft_marker.load();
            const auto event = framer->feed(byte, marked);
            if (!event || event->outcome == Em61Mk2Framer::Outcome::Overrun) return std::nullopt;
            // Only an accepted Frame clears the mark; a rejected frame leaves it set for the next
            // one.
            if (marked && event->outcome == Em61Mk2Framer::Outcome::Frame) soft_marker.store(false);
            *frame = event->frame;
            const auto outcome = event->outcome == Em61Mk2Framer::Outcome::Frame ? FramedBytes::Outcome::Frame
                                                                                   : FramedBytes::Outcome::Rejected;
            // The view points into the shared frame buffer and is overwritten by the next
            // completed event.
            return FramedBytes{outcome, {reinterpret_cast<const char*>(frame->data()), frame->size()}};
        };
    };
}

// An "OK" answer runs the instrument triggered, and "OV" runs it free-running. Both enter
// Normalising with the reference averaging restarted, so a restart begins a fresh average.
bool em61mk2_start_handshake(ProgramState& program) {
    if (!em61_command(program, 'X')) return false;
    Em61State& em61 = program.em61;
    em61.mode = em61.answered_ok ? Em61Mk2Mode::Triggered : Em61Mk2Mode::FreeRunning;
    em61.phase = InstrumentPhase::Normalising;
    em61.references.restart();
    return true;
}

std::unique_ptr<InstrumentReaders> start_em61mk2_readers(ProgramState& program, platform::Window logging_window) {
    auto readers = std::make_unique<TriggeredReaders>(program.run, program.clock, logging_window,
                                                      em61mk2_framing(program.flags.soft_marker),
                                                      TriggeredRules{device_message::Em61Mk2Sentence, false, false});
    // Paced reading follows the mode chosen by the start handshake, so that handshake must run
    // before the readers start.
    const bool paced = program.em61.mode == Em61Mk2Mode::Triggered;
    // Every frame is shown until "&Go" sets the rate of the Auto survey mode.
    if (!paced) program.run.decimation_factor.store(1);
    readers->start(program.ports.port(PortRole::Instrument), paced ? FirstReader::Triggered : FirstReader::FreeRunning);
    return readers;
}

void draw_measured(ReadingDrawer& drawer, const Em61Mk2Shown& shown, const platform::Brush& value) {
    const platform::Brush& grey = kSharedResources.silver;
    if (shown.channel4_label) {
        const char label[] = {*shown.channel4_label, ':', '\0'};
        drawer.write(StatusField::FourthRowLabel, label, grey, FieldFont::Normal);
    }
    // Every per-channel write, bar and profile step is bounded by shown.channels.
    const auto channels = static_cast<std::size_t>(shown.channels);
    if (shown.recorded) {
        drawer.write(StatusField::Station, shown.recorded->station_text, grey);
        if (shown.recorded->scroll_step) drawer.profile_step(std::span<const int>(shown.rows.profile.data(), channels));
        // Beeps only for a recorded frame whose step asks for it.
        if (shown.recorded->beep) drawer.beep();
    }
    drawer.write(StatusField::InstrumentBattery, shown.battery_text, grey, FieldFont::Normal);
    drawer.write(StatusField::Marker, std::string(1, shown.marker), grey);
    for (std::size_t i = 0; i < channels; ++i) drawer.write(kReadingFields[i], shown.reading_texts[i], value);
    drawer.bars(std::span<const int>(shown.rows.bar.data(), channels));
    if (shown.refresh_battery) drawer.refresh_battery();
}

void draw(ReadingDrawer& drawer, DisplayState& display, const Em61Mk2Shown& shown, const platform::Brush& value) {
    switch (shown.phase) {
    case Em61Mk2Shown::Phase::Nothing: break;
    case Em61Mk2Shown::Phase::Nulling: draw_nulling(drawer, shown.nulling_count); break;
    // Normalising shows a percentage. Once flagged, it enables monitor buttons 0, 1 and 3 and
    // leaves button 2 as it was.
    case Em61Mk2Shown::Phase::Normalising: {
        const platform::Brush& grey = kSharedResources.silver;
        char progress[32];
        // Example: progress 40 gives "       40 %".
        std::snprintf(progress, sizeof progress, "      %3d %c", shown.progress, '%');
        drawer.write(StatusField::Reading2, " Normalization", grey);
        drawer.write(StatusField::Reading3, progress, grey);
        if (shown.enable_monitor_buttons) {
            for (const std::size_t button : {0u, 1u, 3u}) display.view.monitor_row[button].enable();
        }
        break;
    }
    case Em61Mk2Shown::Phase::Measuring: draw_measured(drawer, shown, value); break;
    }
}

void handle_em61mk2_sentence(ProgramState& program, DisplayState& display, platform::Window logging_window) {
    handle_next_sentence(
        program, display, logging_window,
        [&](const InstrumentRing::Slot& slot) {
            // The MK2 handler also receives the slot's start tick, along with its raw bytes.
            return handle_em61mk2_frame(program, slot.bytes(), slot.start_tick, display.view.mode);
        },
        [&](ReadingDrawer& drawer, const auto& shown) { draw(drawer, display, shown, value_brush(program)); });
}

std::optional<RebuildFamily> em61mk2_rebuild(const ProgramState& program) {
    // The full four-value offsets are passed, unlike the EM61's two.
    return em61mk2_rebuild_family(em61mk2_model(program), program.settings.profile_amplitude == 1,
                                  {program.settings.profile_max, program.derived.group1.profile_factor},
                                  program.em61.offsets);
}

}  // namespace

// Shares em61_command with the EM61 family; only the start handshake and readers differ.
const InstrumentFamily kEm61Mk2Family{"EM61-MK2",          "em61mk2",       start_em61mk2_readers,
                                      handle_em61mk2_sentence, em61mk2_rebuild, em61mk2_start_handshake,
                                      em61_command};

}  // namespace zel
