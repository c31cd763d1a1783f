/*
 * Gives instruments without a build a family that empties the ring one sentence per device
 * message, starts no readers and rebuilds no profile.
 */
#include "core/program_state.h"
#include "instruments/family/instrument_family.h"

namespace zel {

namespace {

void drop_sentence(ProgramState& program, DisplayState&, platform::Window) {
    InstrumentRing::Slot slot;
    program.run.instrument.pop(slot);
}

std::optional<RebuildFamily> no_rebuild(const ProgramState&) {
    return std::nullopt;
}

}  // namespace

const InstrumentFamily kPendingFamily{"", "", nullptr, drop_sentence, no_rebuild};

}  // namespace zel
