/*
 * Sends each call to the MineLab F3 family or the EM61-MK2 family, choosing again on every call
 * from the build and the em61mk2_type setting, so a type changed between runs takes effect on the
 * next call. Entry points a chosen family leaves null get a fixed answer here.
 */
#include "instruments/f3/em61_f3_family.h"

#include "core/catalogue/catalogue.h"
#include "core/program_state.h"
#include "instruments/em61mk2/em61mk2_family.h"
#include "instruments/f3/f3_family.h"

namespace zel {

namespace {

const InstrumentFamily& chosen(const ProgramState& program) {
    return is_minelab_f3(program.build, program.settings.em61mk2_type) ? kMineLabF3Family : kEm61Mk2Family;
}

std::unique_ptr<InstrumentReaders> start_readers(ProgramState& program, platform::Window logging_window) {
    return chosen(program).start_readers(program, logging_window);
}

void handle_sentence(ProgramState& program, DisplayState& display, platform::Window logging_window) {
    chosen(program).handle_sentence(program, display, logging_window);
}

std::optional<RebuildFamily> rebuild(const ProgramState& program) {
    return chosen(program).rebuild(program);
}

// A family without a start command starts without one.
bool start_handshake(ProgramState& program) {
    // A null start_handshake counts as success.
    const InstrumentFamily& family = chosen(program);
    return family.start_handshake == nullptr || family.start_handshake(program);
}

// A family that takes no command cannot answer one.
bool command(ProgramState& program, char second) {
    // A null command gives false.
    const InstrumentFamily& family = chosen(program);
    return family.command != nullptr && family.command(program, second);
}

}  // namespace

// Fills all seven entries, so callers of this family always have a handshake and a command to
// call.
const InstrumentFamily kEm61F3Family{"EM61-MK2 or MineLab F3", "em61mk2", start_readers, handle_sentence, rebuild,
                                     start_handshake,          command};

}  // namespace zel
