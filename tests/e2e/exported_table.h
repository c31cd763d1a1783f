#pragma once

// zel-export run in this process on a data file, and its CSV read back as rows of named cells.

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "export/program/export_main.h"

namespace zel::test {

// Exit code, standard output and standard error of zel-export with these arguments.
struct Exported {
    int code = -1;
    std::string out, err;
};

inline Exported export_files(std::vector<std::string> args) {
    args.insert(args.begin(), "zel-export");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    std::ostringstream out, err;
    Exported e;
    e.code = export_main(static_cast<int>(argv.size()), argv.data(), out, err);
    e.out = out.str();
    e.err = err.str();
    return e;
}

inline std::vector<std::string> split(const std::string& text, char by) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, by)) parts.push_back(part);
    if (!text.empty() && text.back() == by) parts.emplace_back();
    return parts;
}

// The CSV as rows of named cells (no cell of this survey holds a comma).
inline std::vector<std::map<std::string, std::string>> csv_rows(const std::string& csv) {
    const std::vector<std::string> lines = split(csv, '\n');
    const std::vector<std::string> names = split(lines.at(0), ',');
    std::vector<std::map<std::string, std::string>> rows;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        const std::vector<std::string> cells = split(lines[i], ',');
        std::map<std::string, std::string> row;
        for (std::size_t c = 0; c < names.size() && c < cells.size(); ++c) row[names[c]] = cells[c];
        rows.push_back(row);
    }
    return rows;
}

// The channel columns zel-export gives the file: those between "sensor" and "marker".
inline std::vector<std::string> exported_channels(const std::filesystem::path& file) {
    const Exported e = export_files({file.string()});
    const std::vector<std::string> names = split(e.out.substr(0, e.out.find('\n')), ',');
    const auto first = std::find(names.begin(), names.end(), "sensor");
    const auto last = std::find(names.begin(), names.end(), "marker");
    if (e.code != 0 || first == names.end() || last < first) return {"export failed: " + e.err};
    return {first + 1, last};
}

}  // namespace zel::test
