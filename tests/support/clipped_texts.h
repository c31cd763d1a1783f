#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "platform/gfx/font.h"
#include "platform/ui/controls/controls.h"
#include "platform/ui/window_system.h"

namespace zel::test {

// The texts of the open dialog that do not fit their control: a label or button wider than its
// window, a list entry wider than the closed box leaves beside its arrow.
inline std::vector<std::string> clipped_texts(platform::Window dialog, const platform::Font& font) {
    std::vector<std::string> clipped;
    auto check = [&](platform::Window item, const std::string& text, int room) {
        if (font.text_width(text) > room)
            clipped.push_back(std::to_string(item.control_id()) + " \"" + text + "\": " +
                              std::to_string(font.text_width(text)) + " > " + std::to_string(room));
    };
    for (platform::Window item : dialog.children()) {
        if (!item.visible()) continue;
        const int width = item.client_rect().width();
        const int height = item.client_rect().height();
        switch (platform::control_kind(item)) {
        case platform::ControlKind::Static: check(item, item.text(), width); break;
        case platform::ControlKind::PushButton: check(item, item.text(), width - 4); break;
        case platform::ControlKind::ComboBox: {
            const int arrow = std::min(width / 2, height - 2);
            for (int i = 0; i < platform::item_count(item); ++i)
                check(item, platform::item_text(item, i), width - arrow - 6);
            break;
        }
        default: break;
        }
    }
    return clipped;
}

}  // namespace zel::test
