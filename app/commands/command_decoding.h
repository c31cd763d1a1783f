#pragma once

// How the logging window turns one command message or key press into a command code: a pure
// function of the message and the run's state, so every rule can be held against a table.

#include <optional>

#include "app/commands/command_code.h"
#include "core/build_config.h"
#include "core/run/run_state.h"
#include "platform/ui/message.h"

namespace zel {

enum class InputKind {
    Command,  // a button or a menu item: the id in the low word
    Key,      // a key press: the key code
};

// The selection of a button row runs over the indexes 0 to 3.
inline constexpr int kFirstButtonIndex = 0;
inline constexpr int kLastButtonIndex = 4;  // one past the last button

struct CommandInput {
    InputKind kind = InputKind::Key;
    platform::WParam wparam = 0;
    RunState state = RunState::Monitor;
    bool run_active = false;
    InstrumentType type = InstrumentType::Grad601;
    int pause_key = 0;    // 0 any key, 1 space, 2 Enter, 3 "<S>" (P pauses)
    int soft_marker = 0;  // 0 off, 1 any numeric key, 2 any arrow key
    bool soft_marker_flag = false;
    int marker_request = 0;
    int selection = 0;
};

struct DecodedCommand {
    std::optional<CommandCode> code;  // empty: the input does nothing
    int selection = 0;
    bool soft_marker_flag = false;
    int marker_request = 0;
};

inline constexpr int kMarkerRequested = 5;

DecodedCommand decode_command(const CommandInput& input);

// The code of a menu item, or empty for an id that is no menu item.
std::optional<CommandCode> menu_command(int menu_id);

// Commands that open a dialog or a window over the profile: the profile picture is kept and the
// map left alone while it is open.
bool covers_profile(CommandCode code);

}  // namespace zel
