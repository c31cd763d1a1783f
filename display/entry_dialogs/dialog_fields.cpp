/*
 * Reads and fills dialog controls by their identifiers. Each function looks the control up afresh,
 * and a dialog that lacks the control is handled as the header describes. Typed numbers are read
 * through typed_number and typed_float.
 */
#include "display/entry_dialogs/dialog_fields.h"

#include <cstdio>

#include "display/entry_dialogs/typed_number.h"
#include "platform/ui/controls/controls.h"
#include "platform/ui/dialogs/dialog.h"

namespace zel {

std::string printed(const char* format, double value) {
    // The first snprintf has a null buffer, so it only measures. The second writes into a buffer
    // one byte longer to hold the terminator, and resize then drops that byte. A format error or
    // an empty result gives an empty string.
    int length = std::snprintf(nullptr, 0, format, value);
    if (length <= 0) return {};
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    std::snprintf(text.data(), text.size(), format, value);
    text.resize(static_cast<std::size_t>(length));
    return text;
}

bool has_item(platform::Window dialog, int id) { return !platform::dialog_item(dialog, id).is_null(); }

void fill_list(platform::Window dialog, int id, std::span<const char* const> entries, int selected) {
    platform::Window list = platform::dialog_item(dialog, id);
    if (list.is_null()) return;
    platform::reset_content(list);
    for (const char* entry : entries) platform::combo_add(list, entry);
    platform::set_selection(list, selected);
}

int chosen(platform::Window dialog, int id, int stored) {
    platform::Window list = platform::dialog_item(dialog, id);
    if (list.is_null()) return stored;
    int index = platform::selection(list);
    return index >= 0 ? index : stored;
}

double number_in(platform::Window dialog, int id) { return typed_number(platform::dialog_text(dialog, id)); }
float float_in(platform::Window dialog, int id) { return typed_float(platform::dialog_text(dialog, id)); }

}  // namespace zel
