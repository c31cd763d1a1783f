/*
 * Declares zel-export's command-line options, their defaults and usage text, and the units the
 * easting and northing columns can be given in. parse_export_options fills ExportOptions, and
 * metres_per and unit_suffix map each LengthUnit to its length in metres and its column suffix.
 */
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "export/table/table_writer.h"

// The command line of zel-export.
namespace zel {

enum class LengthUnit { Metre, Foot, UsSurveyFoot };

struct ExportOptions {
    ExportFormat format = ExportFormat::Csv;
    std::optional<std::filesystem::path> out;  // standard output when none (CSV and XYZ only)
    // Seconds; the parser accepts any finite value of zero or more, so 0 is allowed.
    double max_fix_age_s = 5.0;
    LengthUnit units = LengthUnit::Metre;
    // Kept in command-line order, and export_main plans and exports the files in this order.
    std::vector<std::filesystem::path> files;
    bool help = false;
    bool version = false;
};

// Printed for --help, and also after every command-line error message.
inline constexpr std::string_view kExportUsage =
    "usage: zel-export [--format csv|xyz|geojson|gpkg|gpx|kml] [--out FILE] [--max-fix-age S]\n"
    "                  [--units m|ft|usft] FILE...\n"
    "       zel-export --help | --version\n"
    "Exports ZEL survey data files as one table of readings placed on the ground: each reading's\n"
    "position interpolated between the GPS fixes recorded around it.\n"
    "  --format F        csv (default), xyz (Geosoft XYZ), geojson, gpkg (GeoPackage), gpx (the\n"
    "                    walked track), kml\n"
    "  --out FILE        where the table goes; csv and xyz go to standard output without it\n"
    "  --max-fix-age S   a reading more than S seconds from the fix before or after it is kept\n"
    "                    without coordinates and flagged \"no_fix\" (default 5)\n"
    "  --units U         easting and northing columns in m (default), ft or usft\n"
    "  --help            show this help and exit\n"
    "  --version         show the source revision and exit\n"
    "Exit codes: 0 every file exported whole; 2 a bad command line, or a file that is not a survey\n"
    "data file or not whole (what was whole is exported); 1 the output could not be written.\n";

// The options, or the error text for a command line that cannot be followed.
std::variant<ExportOptions, std::string> parse_export_options(const std::vector<std::string_view>& args);

// Metres per unit.
double metres_per(LengthUnit unit);
std::string_view unit_suffix(LengthUnit unit);  // "m", "ft", "usft"

}  // namespace zel
