/*
 * Reads the operator's port map from a device root and turns each "COMn=PATH" line into a port
 * override, collecting one message per rejected line. read_port_map finds and loads the file, then
 * passes its whole text to parse_port_map. parse_port_map splits the text into lines, trims them
 * and removes blanks around "=", then leaves the number and path checks to parse_port_override.
 * When two lines map the same port, the first one wins.
 */
#include "core/ports/port_map.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

namespace zel {

namespace {

std::string_view trimmed(std::string_view text) {
    constexpr std::string_view kBlank = " \t\r";
    const auto first = text.find_first_not_of(kBlank);
    if (first == std::string_view::npos) return {};
    // The first search found a non-blank, so the last one exists too. Example: " a b\t" gives
    // first 1 and last 3, so the result is the three characters "a b".
    return text.substr(first, text.find_last_not_of(kBlank) - first + 1);
}

// "COM1 = /dev/ttyUSB0" reads as "COM1=/dev/ttyUSB0": hand-edited files get spaces.
std::string without_blanks_around_equals(std::string_view line) {
    const auto eq = line.find('=');
    if (eq == std::string_view::npos) return std::string(line);
    return std::string(trimmed(line.substr(0, eq))) + "=" + std::string(trimmed(line.substr(eq + 1)));
}

}  // namespace

PortMap parse_port_map(std::string_view text) {
    PortMap map;
    int number = 0;
    // Using "<=" lets a final line without a line feed still be read. Empty text gives one empty
    // line, which is skipped.
    for (std::size_t start = 0; start <= text.size();) {
        // find returns npos after the last line feed, and min clamps that to the end of the text.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = trimmed(text.substr(start, end - start));
        start = end + 1;
        // Blank and comment lines are counted too, so each message names the line as the file
        // numbers it, starting at 1.
        ++number;
        // Only a "#" at the start of the trimmed line marks a comment; a "#" later on stays part
        // of the path.
        if (line.empty() || line.front() == '#') continue;
        const std::string where = std::string(kPortMapFileName) + " line " + std::to_string(number) + ": ";
        const auto mapping = parse_port_override(without_blanks_around_equals(line));
        if (!mapping) {
            map.problems.push_back(where + "\"" + std::string(line) +
                                   "\" is not COMn=PATH with n from 1 to 18; ignored");
        } else if (!map.ports.emplace(mapping->first, mapping->second).second) {
            map.problems.push_back(where + "COM" + std::to_string(mapping->first) +
                                   " is already mapped above; ignored");
        }
    }
    return map;
}

PortMap read_port_map(const std::filesystem::path& root) {
    const std::filesystem::path path = root / kPortMapFileName;
    std::error_code ec;
    // A missing file, or one whose existence cannot be checked, gives an empty map with no
    // problems.
    if (!std::filesystem::exists(path, ec)) return {};
    std::ifstream in(path, std::ios::binary);
    if (!in || !std::filesystem::is_regular_file(path, ec))
        return {{}, {"cannot read " + path.string() + "; no port is mapped by it"}};
    // Binary mode keeps any "\r" bytes, and trimmed removes them from each line.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return parse_port_map(text);
}

}  // namespace zel
