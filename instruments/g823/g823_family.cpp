// The G823 family: its reader, its sentence handler (the reading core decides, this draws) and
// its rebuild.
#include "instruments/g823/g823_family.h"

#include "core/catalogue/catalogue.h"
#include "core/program_state.h"
#include "display/logging_screen/display_state.h"
#include "display/profile/profile_resources.h"
#include "display/status_line/g823_fields.h"
#include "instruments/family/next_sentence.h"
#include "instruments/g823/g823_reader.h"
#include "instruments/g823/g823_reading.h"
#include "platform/ui/screen.h"

namespace zel {

namespace {

// Draws what handle_g823_reading decided. The span lengths come from the decoded sensor count,
// which is 0 for a setting the instrument cannot have; the spans are then empty and no fields are
// written.
void draw(ReadingDrawer& drawer, const G823Fields& fields, const G823Shown& shown) {
    const platform::Brush& grey = kSharedResources.silver;
    const int sensors = shown.readings.sensors;
    if (shown.station_text) drawer.write(StatusField::Station, *shown.station_text, grey);
    if (shown.scroll_step)
        drawer.profile_step(std::span<const int>(shown.rows.profile.data(), static_cast<std::size_t>(sensors)));
    drawer.write(StatusField::Marker, std::string(1, shown.marker), grey, FieldFont::Normal);
    const FieldFont font = g823_small_font(sensors) ? FieldFont::SmallBold : FieldFont::Bold;
    // Last sensor first: with five or six the fields overlap, and each upper one keeps its edge.
    for (int k = std::min(sensors, fields.count); k >= 1; --k) {
        const auto i = static_cast<std::size_t>(k - 1);
        drawer.write_in(fields.value[i], shown.value_texts[i], grey, font);
        drawer.write_in(fields.signal[i], shown.signal_texts[i], grey, font);
    }
    drawer.bars(std::span<const int>(shown.rows.bar.data(), static_cast<std::size_t>(sensors)));
    if (shown.refresh_battery) drawer.refresh_battery();
}

// The sensor setting is passed once, at start, and the framer's required length stays fixed from
// it for the whole run.
std::unique_ptr<InstrumentReaders> start_g823_readers(ProgramState& program, platform::Window logging_window) {
    auto reader =
        std::make_unique<G823Reader>(program.run, program.flags.marker_request, program.clock, logging_window);
    reader->start(program.ports.port(PortRole::Instrument), program.settings.sensors);
    return reader;
}

// The slot's text becomes a G823Shown, which is then drawn with the view's G823 field layout.
void handle_g823_sentence(ProgramState& program, DisplayState& display, platform::Window logging_window) {
    handle_next_sentence(
        program, display, logging_window,
        [&](const InstrumentRing::Slot& slot) {
            return handle_g823_reading(program, slot.view(), slot.start_tick, display.view.mode);
        },
        [&](ReadingDrawer& drawer, const auto& shown) { draw(drawer, display.view.g823, shown); });
}

// Rebuild uses the sensor setting and the profile scale of the live display, so rebuilt rows match
// the live ones.
std::optional<RebuildFamily> g823_rebuild(const ProgramState& program) {
    return g823_rebuild_family(program.settings.sensors,
                               {program.settings.profile_max, program.derived.group1.profile_factor});
}

}  // namespace

// Registers the family under its two names with its reader start, sentence handler and rebuild.
const InstrumentFamily kG823Family{"G823", "g823", start_g823_readers, handle_g823_sentence, g823_rebuild};

}  // namespace zel
