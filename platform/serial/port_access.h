#pragma once

#include <string>

namespace zel::platform {

// What to tell the operator when `path` could not be opened with `error` (an errno value): for a
// lack of permission, that and the usual remedy, naming the group that owns the device when it
// can be found; empty for every other failure.
std::string permission_advice(const std::string& path, int error);

}  // namespace zel::platform
