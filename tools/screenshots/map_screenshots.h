#pragma once

#include <filesystem>

#include "platform/ui/screen.h"

namespace zel {

// The logging window in the map view after a walk of survey lines over a loaded table of
// targets, written as OUT/map_view_<W>x<H>.png. False after telling why on stderr.
bool shoot_map_view(platform::Size screen, const std::filesystem::path& out);

}  // namespace zel
