// Placeholder until the entry dialogs land: every dialog reads as cancelled with nothing typed.
#include "display/entry_dialogs/entry_dialogs.h"

namespace zel {

int run_entry_dialog(EntryDialog, platform::Window, AppState&) { return 0; }

}  // namespace zel
