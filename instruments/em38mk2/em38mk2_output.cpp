#include "instruments/em38mk2/em38mk2_output.h"

#include <cstdio>

namespace zel {

namespace {

// Room for two of the widest floats "%9.2f" can print (39 digits, sign, point, decimals).
void append_pair(std::string& line, float first, float second) {
    char text[128];
    const int n =
        std::snprintf(text, sizeof text, "%9.2f%9.2f", static_cast<double>(first), static_cast<double>(second));
    if (n > 0) line.append(text, static_cast<std::size_t>(n));
}

}  // namespace

std::string em38mk2_output_line(const Em38Mk2Decoded& reading, int em38mk2_type, bool tag_data) {
    std::string line;
    if (tag_data) line += reading.dipole;
    append_pair(line, reading.a, reading.b);
    if (em38mk2_type == 2) append_pair(line, reading.c, reading.d);
    line += "\r\n";
    return line;
}

}  // namespace zel
