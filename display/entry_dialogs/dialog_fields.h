#pragma once

// Filling and reading the fields of the entry and setup dialogs.

#include <span>
#include <string>

#include "platform/ui/window.h"

namespace zel {

// A number printed with a printf format such as "%.2f".
std::string printed(const char* format, double value);

// Fills the drop-down list `id` with `entries` and selects `selected`; a dialog without the
// list is left alone.
void fill_list(platform::Window dialog, int id, std::span<const char* const> entries, int selected);

// The selection of list `id`; `stored` when the dialog lacks the list or nothing is chosen.
int chosen(platform::Window dialog, int id, int stored);

// The number typed into edit `id`, read as the operator's numbers are read (text that is not a
// number is 0); a dialog without the edit gives 0.
double number_in(platform::Window dialog, int id);
float float_in(platform::Window dialog, int id);

bool has_item(platform::Window dialog, int id);

}  // namespace zel
