#pragma once

#include <cstdio>
#include <string>

namespace zel {

// A printf-style field text: the status line's and the output lines' formats are the system's
// own, so they are kept as written. Texts longer than 63 characters are cut.
template <class... Args>
std::string printf_text(const char* pattern, Args... args) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, args...);
    return text;
}

}  // namespace zel
