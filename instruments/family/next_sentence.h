#pragma once

// The device message of every family: exactly one sentence taken off the instrument ring (none
// when it is empty), decided on by the family's reading core and drawn on the logging window.

#include "core/program_state.h"
#include "instruments/family/reading_drawer.h"
#include "platform/ui/screen.h"
#include "platform/ui/window.h"

namespace zel {

struct DisplayState;

// decide(const InstrumentRing::Slot&) -> Shown; draw(ReadingDrawer&, const Shown&).
template <class Decide, class Draw>
void handle_next_sentence(ProgramState& program, DisplayState& display, platform::Window logging_window,
                          Decide decide, Draw draw) {
    InstrumentRing::Slot slot;
    if (!program.run.instrument.pop(slot)) return;
    const auto shown = decide(slot);
    if (platform::Screen* screen = platform::Screen::of(logging_window)) {
        ReadingDrawer drawer(program, display, *screen);
        draw(drawer, shown);
    }
}

}  // namespace zel
