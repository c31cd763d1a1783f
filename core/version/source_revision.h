#pragma once

#include <string_view>

namespace zel {

// The source revision this program was built from ("git describe --always --dirty" when it was
// configured; "unknown" outside a git checkout). It lives in a generated source of its own so that
// a new commit rebuilds one file, not the library.
std::string_view source_revision();

}  // namespace zel
