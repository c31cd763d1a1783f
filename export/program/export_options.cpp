/*
 * Turns the argument list into ExportOptions in one pass, and maps length units to metres and
 * column suffixes. An argument not starting with "--" is a file name. Every "--" option other than
 * --help and --version takes the next argument as its value. The first error returns its message
 * and stops parsing.
 */
#include "export/program/export_options.h"

#include <charconv>
#include <cmath>

namespace zel {

namespace {

// The whole text must parse as a finite, non-negative number: "2.5" passes, while "5s" (text left
// over), "-1", "inf" and "+5" (from_chars takes no leading plus) are refused.
std::optional<double> seconds(std::string_view text) {
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value) || value < 0.0)
        return std::nullopt;
    return value;
}

std::optional<LengthUnit> unit_named(std::string_view name) {
    if (name == "m") return LengthUnit::Metre;
    if (name == "ft") return LengthUnit::Foot;
    if (name == "usft") return LengthUnit::UsSurveyFoot;
    return std::nullopt;
}

}  // namespace

std::variant<ExportOptions, std::string> parse_export_options(const std::vector<std::string_view>& args) {
    ExportOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (arg == "--help" || arg == "-h") {
            options.help = true;
            continue;
        }
        if (arg == "--version") {
            options.version = true;
            continue;
        }
        // "-h" was matched above, so any other single-dash argument, or a lone "-", is taken as a
        // file name.
        if (!arg.starts_with("--")) {
            options.files.emplace_back(arg);
            continue;
        }
        // The next argument is taken as the value even if it looks like an option, so "--out
        // --format" writes to a file named "--format".
        if (i + 1 >= args.size()) return "option " + std::string(arg) + " needs a value";
        const std::string_view value = args[++i];
        if (arg == "--format") {
            const auto format = export_format_named(value);
            if (!format) return "unknown format '" + std::string(value) + "'";
            options.format = *format;
        } else if (arg == "--out") {
            options.out = std::filesystem::path(value);
        } else if (arg == "--max-fix-age") {
            const auto s = seconds(value);
            if (!s) return "--max-fix-age needs seconds, not '" + std::string(value) + "'";
            options.max_fix_age_s = *s;
        } else if (arg == "--units") {
            const auto unit = unit_named(value);
            if (!unit) return "unknown units '" + std::string(value) + "' (m, ft or usft)";
            options.units = *unit;
        } else {
            return "unknown option " + std::string(arg);
        }
    }
    // Help and version skip the file and output checks, so "--help" alone succeeds.
    if (options.help || options.version) return options;
    if (options.files.empty()) return std::string("no survey file named");
    // Only formats that write text may go to standard output; the others must name a file.
    if (!options.out && !writes_text(options.format)) return std::string("this format needs --out FILE");
    return options;
}

double metres_per(LengthUnit unit) {
    switch (unit) {
    case LengthUnit::Metre: return 1.0;
    case LengthUnit::Foot: return 0.3048;
    // The US survey foot is 1200/3937 m, about 0.3048006, slightly longer than the international
    // foot.
    case LengthUnit::UsSurveyFoot: return 1200.0 / 3937.0;
    }
    // Reached only for a value outside the enumerators.
    return 1.0;
}

std::string_view unit_suffix(LengthUnit unit) {
    switch (unit) {
    case LengthUnit::Metre: return "m";
    case LengthUnit::Foot: return "ft";
    case LengthUnit::UsSurveyFoot: return "usft";
    }
    return "m";
}

}  // namespace zel
