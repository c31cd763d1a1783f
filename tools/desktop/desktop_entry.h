#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/build_config.h"

namespace zel::desktop {

// A logger build as the desktop shows it: the executable's name (without "zel-"), its build and
// what sets it apart from the plain build of its model, if anything.
struct DesktopBuild {
    std::string_view name;
    BuildConfig build;
    std::string_view variant;
};

// The build installed as "zel-<name>"; none for a name no executable has.
std::optional<DesktopBuild> desktop_build(std::string_view name);

// The model the build logs, as its splash picture names it.
std::string model_title(const BuildConfig& build);

// The desktop entry (freedesktop.org .desktop file) that starts the build's executable from the
// PATH, with the icon of the same name.
std::string desktop_entry(const DesktopBuild& build);

}  // namespace zel::desktop
