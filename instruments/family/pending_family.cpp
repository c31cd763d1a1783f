#include "core/catalogue/catalogue.h"
#include "core/program_state.h"
#include "instruments/family/instrument_family.h"

namespace zel {

namespace {

void drop_sentence(ProgramState& program, DisplayState&, platform::Window) {
    InstrumentRing::Slot slot;
    program.run.instrument.pop(slot);
}

std::optional<RebuildFamily> pending_rebuild(const ProgramState& program) {
    if (!is_minelab_f3(program.build, program.settings.em61mk2_type)) return std::nullopt;
    return minelab_f3_rebuild_family({program.settings.profile_max, program.derived.group1.profile_factor});
}

}  // namespace

const InstrumentFamily kPendingFamily{"", "", nullptr, drop_sentence, pending_rebuild};

}  // namespace zel
