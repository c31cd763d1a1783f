#pragma once

// The lines of a CR LF text, as the settings file and the help texts are written.

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zel::test {

// The lines of a CR LF text, each without its terminator; a missing final CR LF fails.
inline std::vector<std::string> crlf_lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            ADD_FAILURE() << "text does not end in CR LF";
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

}  // namespace zel::test
