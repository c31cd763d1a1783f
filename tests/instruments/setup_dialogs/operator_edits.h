#pragma once

// Edits as the operator makes them in an open dialog, through the keys, and the lines of the
// settings file that OK then writes differently.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/backend/display_event.h"
#include "platform/backend/headless/headless_display.h"
#include "platform/backend/key_codes.h"
#include "platform/gfx/utf8.h"
#include "platform/ui/dialogs/dialog.h"
#include "tests/support/crlf_lines.h"

namespace zel::test {

// One edit: pick entry `index` of a drop-down list, or type `text` (UTF-8) over what an edit holds.
struct OperatorEdit {
    int id = 0;
    int index = -1;
    std::string text;
};

inline OperatorEdit pick(int id, int index) { return {id, index, {}}; }
inline OperatorEdit type_in(int id, std::string text) { return {id, -1, std::move(text)}; }

// Line number (1 is the version line) and text of each settings line a case expects changed.
using SettingsLines = std::map<int, std::string>;

struct LinesCase {
    const char* name;
    std::vector<OperatorEdit> edits;
    SettingsLines lines;
};

// Gives each control the focus and presses its keys: a list goes up to its first entry and then
// down to the one picked; an edit is emptied with Backspace and typed into. `settle` handles the
// keys before the next control takes the focus.
template <typename Settle>
void make_edits(platform::Window dialog, platform::HeadlessDisplay& display, const std::vector<OperatorEdit>& edits,
                Settle settle) {
    namespace key = platform::key;
    auto stroke = [&](platform::KeyCode code, char32_t character) {
        display.inject(platform::DisplayEvent::key_down(code));
        if (character != 0) display.inject(platform::DisplayEvent::typed(character));
        display.inject(platform::DisplayEvent::key_up(code));
    };
    for (const OperatorEdit& e : edits) {
        platform::Window control = platform::dialog_item(dialog, e.id);
        if (control.is_null()) {
            // Not an ASSERT: the dialog must still get its OK and end.
            ADD_FAILURE() << "the dialog has no control " << e.id;
            continue;
        }
        control.focus();
        if (e.index >= 0) {
            for (int i = 0; i < 20; ++i) stroke(key::up, 0);
            for (int i = 0; i < e.index; ++i) stroke(key::down, 0);
        } else {
            for (int i = 0; i < 40; ++i) stroke(key::back, U'\b');
            for (std::size_t at = 0; at < e.text.size();) {
                const char32_t c = platform::next_code_point(e.text, at);
                // A character no key of the keyboard gives arrives alone, as from an input method.
                if (auto typed = platform::key_for_character(c)) {
                    stroke(typed->key_code, typed->character);
                } else {
                    display.inject(platform::DisplayEvent::typed(c));
                }
            }
        }
        settle();
    }
}

// The lines of `after` that differ from those of `before`, which must have as many lines.
inline SettingsLines changed_lines(const std::string& before, const std::string& after) {
    const std::vector<std::string> old_lines = crlf_lines(before);
    const std::vector<std::string> new_lines = crlf_lines(after);
    EXPECT_EQ(new_lines.size(), old_lines.size());
    SettingsLines changed;
    for (std::size_t i = 0; i < new_lines.size(); ++i)
        if (i >= old_lines.size() || new_lines[i] != old_lines[i]) changed[static_cast<int>(i) + 1] = new_lines[i];
    return changed;
}

}  // namespace zel::test
