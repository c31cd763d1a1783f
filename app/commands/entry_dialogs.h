#pragma once

// The small modal dialogs of a logging run in which the operator types a value.

#include "platform/ui/dialogs/dialog.h"
#include "platform/ui/window.h"

namespace zel {

struct AppState;

enum class EntryDialog { Comment, MapScale, ProfileScale, SpeedBarScale, NewStation, NewLine };

// Runs the dialog owned by owner and returns its end result: 1 for OK where the dialog reports it,
// 0 for Cancel, and for the comment 2 when text typed was cancelled.
// A dialog that cannot run reads as cancelled.
int run_entry_dialog(EntryDialog dialog, platform::Window owner, AppState& app);

// The template the dialog runs from for this build and screen: the profile scale with two channel
// groups for the EM family, the New Line dialog in two columns on landscape screens.
const platform::DialogTemplate& entry_dialog_template(EntryDialog dialog, const AppState& app);

// The text of a comment dialog that was cancelled with text typed (result 2).
inline constexpr const char* kCommentCancelledText = "Comment entry was cancelled";
inline constexpr const char* kCommentCancelledCaption = "Comment Warning";

}  // namespace zel
