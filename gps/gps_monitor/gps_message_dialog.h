#pragma once

// The GPS Message dialog: the command the monitor sends to the receiver, edited before it goes.

#include <string>

#include "platform/ui/dialogs/dialog.h"
#include "platform/ui/window.h"

namespace zel {

inline constexpr int kGpsMessageEditId = 856;
// The longest message the receiver is sent, in characters.
inline constexpr int kGpsMessageMaxLength = 100;

extern const platform::DialogTemplate kGetGpsMessage;

// Shows `message` for editing; on OK stores the edited text (at most kGpsMessageMaxLength
// characters) back into it and answers 1. Cancel, or a dialog that cannot run, answers 0 and
// leaves it as it was.
int run_gps_message_dialog(platform::Window owner, std::string& message);

}  // namespace zel
