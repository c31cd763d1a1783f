#pragma once

// The menu resources of the logging window's popup menu, one per run-state family, position
// file and instrument family; the catalogue says which id a run uses.

#include "platform/ui/menus/menu.h"

namespace zel {

// The resource with this id, or nullptr. Its first item opens the popup that "&Menu" shows.
const platform::MenuResource* logging_menu_resource(int id);

}  // namespace zel
