#pragma once

// Short names for writing dialog templates as tables of items, one control per line:
//   {E, id, "", 5, 4, 80, 12, kBorder}
// A template file brings them in with `using namespace platform::dialog_shorthand;`.

#include "platform/ui/dialogs/dialog.h"

namespace zel::platform::dialog_shorthand {

inline constexpr ControlKind S = ControlKind::Static;
inline constexpr ControlKind E = ControlKind::Edit;
inline constexpr ControlKind C = ControlKind::ComboBox;
inline constexpr ControlKind B = ControlKind::PushButton;
inline constexpr ControlStyle kBorder = ControlStyle::Border;
inline constexpr ControlStyle kCentred = ControlStyle::Centred;
inline constexpr ControlStyle kDefault = ControlStyle::DefaultButton;

}  // namespace zel::platform::dialog_shorthand
