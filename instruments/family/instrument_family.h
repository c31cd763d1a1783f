#pragma once

// What the program asks of an instrument family: start the reader threads of a run, handle one
// sentence of the instrument ring, and say how the profile is rebuilt from the family's records.
// Each executable names its family beside its build, as it names its display backend.

#include <memory>
#include <optional>
#include <string_view>

#include "instruments/profile_rebuild/profile_rebuild.h"
#include "platform/serial/serial_port.h"
#include "platform/ui/window.h"

namespace zel {

struct DisplayState;
struct ProgramState;

// The triggered instruments' two readers: the first (paced or free-running) and the second of
// the Wheel mode.
enum class ReaderRole { First, Second };

// The reader threads a run started for its instrument. A reader ends by itself once its port is
// closed; a simulator, which has no port, is stopped.
class InstrumentReaders {
public:
    virtual ~InstrumentReaders() = default;
    virtual void stop() {}
    virtual bool running() const = 0;
    // Families with more than one reader on the port (the EM61 and EM61-MK2): the window thread
    // parks one (waiting until it is parked) before the other reads, and the reconnect starts
    // the first again on the reopened port. Others have nothing to do.
    virtual void suspend(ReaderRole, platform::SerialPort&) {}
    virtual void resume(ReaderRole) {}
    virtual void restart_first(platform::SerialPort&) {}
};

struct InstrumentFamily {
    std::string_view name;         // the model as the operator knows it
    std::string_view devsim_mode;  // the zel-devsim mode that plays the instrument; empty: none yet
    // Starts the run's readers on the open instrument port (a simulator needs none); null where
    // the family's readers are not part of the program yet.
    std::unique_ptr<InstrumentReaders> (*start_readers)(ProgramState& program, platform::Window logging_window);
    // Takes one sentence off the instrument ring, records and shows it; nothing when the ring is
    // empty, so every device message handles exactly one sentence.
    void (*handle_sentence)(ProgramState& program, DisplayState& display, platform::Window logging_window);
    // Which rebuild reads the family's data files; nothing where the profile restarts empty.
    std::optional<RebuildFamily> (*rebuild)(const ProgramState& program);
    // The instrument's answer to its start command on the open port; false when it did not answer.
    // Null where the instrument needs no command.
    bool (*start_handshake)(ProgramState& program) = nullptr;
    // A command to the instrument ("W" Wheel mode, "X" back to triggers) after its command
    // letter; false when it did not answer. Null where the instrument takes none.
    bool (*command)(ProgramState& program, char second) = nullptr;
};

// The family of the instruments whose builds have not landed: no readers, a handler that drops
// what arrives, and a profile that restarts empty.
extern const InstrumentFamily kPendingFamily;

}  // namespace zel
