/*
 * Keeps the registered classes as pointers in registration order, looked up by exact name, and
 * holds the program's fixed list of ten classes for registration at start.
 */
#include "app/startup/window_classes.h"

#include "app/run/screen_windows.h"

#include <algorithm>
#include <array>

#include "app/options/map_options_window.h"
#include "app/options/profile_options_window.h"
#include "app/run/logging_window.h"
#include "app/startup/main_window.h"
#include "display/logging_screen/bar_painting.h"
#include "display/logging_screen/profile_painting.h"
#include "gps/gps_monitor/monitor_window.h"

namespace zel {

bool WindowClassRegistry::add(const platform::WindowClass& window_class) {
    if (window_class.name.empty() || find(window_class.name) != nullptr) return false;
    // Only the pointer is kept, so each class must outlive the registry.
    m_classes.push_back(&window_class);
    return true;
}

const platform::WindowClass* WindowClassRegistry::find(std::string_view name) const {
    // A linear search; since add refuses duplicates, at most one class can match.
    auto it = std::find_if(m_classes.begin(), m_classes.end(), [&](const auto* c) { return c->name == name; });
    return it != m_classes.end() ? *it : nullptr;
}

std::optional<int> register_window_classes(WindowClassRegistry& registry,
                                           std::span<const platform::WindowClass* const> classes) {
    // Stops at the first null or refused class, leaving later ones unregistered; a failure at
    // index 0 gives the main class's code, any later index the other code, and an empty list
    // succeeds.
    for (std::size_t i = 0; i < classes.size(); ++i) {
        if (classes[i] == nullptr || !registry.add(*classes[i])) {
            return i == 0 ? exit_code::kMainClassFailed : exit_code::kOtherClassFailed;
        }
    }
    return std::nullopt;
}

std::span<const platform::WindowClass* const> program_window_classes() {
    static const std::array<const platform::WindowClass*, 10> kClasses{
        &main_window_class(),   &monitor_window_class(), &map_options_window_class(), &logging_window_class(),
        &profile_window_class(), &bars_window_class(),    &bar_q_window_class(),       &bar_i_window_class(),
        &speed_bar_window_class(), &profile_options_window_class()};
    return kClasses;
}

}  // namespace zel
