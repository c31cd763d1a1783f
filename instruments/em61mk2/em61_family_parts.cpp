/*
 * The command handshake the EM61 and EM61-MK2 families share, and the nulling progress display
 * they both draw.
 */
#include "instruments/em61mk2/em61_family_parts.h"

#include <cstdio>

#include "core/program_state.h"
#include "display/profile/profile_resources.h"
#include "instruments/em61mk2/em61mk2_handshake.h"

namespace zel {

// Fails without touching state when the instrument port is closed or nothing answered. Otherwise
// it stores whether the answer was "OK"; the MK2 start handshake uses this to choose between
// triggered and free-running mode.
bool em61_command(ProgramState& program, char second) {
    if (!program.ports.is_open(PortRole::Instrument)) return false;
    const auto answer =
        em61mk2_handshake(program.ports.port(PortRole::Instrument), program.clock, program.flags.em61_gain, second);
    if (!answer) return false;
    program.em61.answered_ok = *answer == Em61Mk2Answer::Ok;
    return true;
}

void draw_nulling(ReadingDrawer& drawer, int count) {
    const platform::Brush& grey = kSharedResources.silver;
    char progress[32];
    // Formats as count and total frames, each two wide: a count of 3 gives "     3 of" followed by
    // the total.
    std::snprintf(progress, sizeof progress, "    %2d of %2d", count, Em61Mk2Nulling::kFrames);
    drawer.write(StatusField::Reading2, "", grey);
    drawer.write(StatusField::Reading4, "", grey);
    drawer.write_over(StatusField::Reading1, "    Nulling", grey);
    drawer.write(StatusField::Reading3, progress, grey);
}

}  // namespace zel
