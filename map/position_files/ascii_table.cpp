#include "map/position_files/ascii_table.h"

#include <cmath>
#include <memory>
#include <new>

#include "gps/coordinates/unit_factors.h"
#include "gps/coordinates/utm.h"
#include "gps/nmea/gps_field.h"
#include "map/position_files/position_file_loader.h"

namespace zel {

namespace {

constexpr std::string_view kValueStart = "+-.0123456789";
constexpr double kFeetToUsSurveyFeet = 0.99999803149994;

std::optional<double> column_value(std::string_view line, int column, char delimiter) {
    const std::optional<std::string_view> text = ascii_field(line, column + 1, delimiter);
    if (!text) return std::nullopt;
    const std::optional<double> value = leading_number(*text);
    if (!value || !std::isfinite(*value)) return std::nullopt;
    return value;
}

// A value of the table in map units, by what the table holds and the map unit.
double table_to_map(double value, AsciiCoordinates coordinates, MapUnit units) {
    switch (coordinates) {
    case AsciiCoordinates::LatLonDegrees:
    case AsciiCoordinates::UtmMetres: return metres_to_map(value, units);
    case AsciiCoordinates::UtmFeet:
        if (units == MapUnit::Metres) return value * kFeetToMetres;
        if (units == MapUnit::UsSurveyFeet) return value * kFeetToUsSurveyFeet;
        return value;
    case AsciiCoordinates::UtmUsFeet:
        if (units == MapUnit::Metres) return value * kUsSurveyFeetToMetres;
        if (units == MapUnit::Feet) return value / kFeetToUsSurveyFeet;
        return value;
    }
    return value;
}

PositionFileLoad failure(PositionFileError error) {
    PositionFileLoad load;
    load.error = error;
    return load;
}

// Lines up to the end of the file or the first empty line, which ends the table.
std::optional<std::int64_t> count_lines(FilePasses& file) {
    if (!file.start_pass(LoadPass::Counting)) return std::nullopt;
    std::string line;
    std::int64_t count = 0;
    ReadStatus status;
    while ((status = file.read_line(line, 1)) == ReadStatus::Ok && !line.empty()) ++count;
    if (status == ReadStatus::Failed) return std::nullopt;
    return count;
}

bool read_positions(FilePasses& file, const AsciiTableSettings& table, const PositionLoadOptions& options,
                    ExternalPositions& kept) {
    if (!file.start_pass(LoadPass::Reading)) return false;
    const std::int64_t step = kept.thinning().step;
    std::string line;
    ReadStatus status = ReadStatus::Ok;
    for (std::int64_t index = 0; !kept.full(); ++index) {
        status = file.read_line(line, kMaxAsciiLine);
        if (status != ReadStatus::Ok || line.empty()) break;
        if (index % step != 0) continue;
        const std::optional<MapPoint> p = ascii_position(line, table, options.units);
        if (p) kept.keep(p->x, p->y, options.transform);
    }
    return status != ReadStatus::Failed;
}

}  // namespace

char delimiter_character(AsciiDelimiter delimiter) {
    switch (delimiter) {
    case AsciiDelimiter::Space: return ' ';
    case AsciiDelimiter::Comma: return ',';
    case AsciiDelimiter::Tab: return '\t';
    case AsciiDelimiter::Semicolon: return ';';
    }
    return ' ';
}

std::optional<std::string_view> ascii_field(std::string_view line, int n, char delimiter) {
    std::size_t at = 0;
    for (int count = 1;; ++count) {
        at = line.find_first_of(kValueStart, at);
        if (at == std::string_view::npos) return std::nullopt;
        const std::size_t end = line.find(delimiter, at);
        if (count == n) return line.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
        if (end == std::string_view::npos) return std::nullopt;
        at = end + 1;
    }
}

std::optional<MapPoint> ascii_position(std::string_view line, const AsciiTableSettings& table, MapUnit units) {
    const char delimiter = delimiter_character(table.delimiter);
    const std::optional<double> north = column_value(line, table.north_column, delimiter);
    const std::optional<double> east = column_value(line, table.east_column, delimiter);
    if (!north || !east) return std::nullopt;
    double northing = *north, easting = *east;
    if (table.coordinates == AsciiCoordinates::LatLonDegrees) {
        if (std::fabs(northing) > 90.0 || std::fabs(easting) > 180.0) return std::nullopt;
        const UtmPosition utm = geographic_to_utm(northing, easting);
        northing = utm.northing;
        easting = utm.easting;
    }
    const MapPoint p{table_to_map(easting, table.coordinates, units), table_to_map(northing, table.coordinates, units)};
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return std::nullopt;
    return p;
}

PositionFileLoad load_ascii_file(const std::filesystem::path& path, const AsciiTableSettings& table,
                                 const PositionLoadOptions& options) {
    const std::unique_ptr<FilePasses> file = FilePasses::open(path, options.progress);
    if (!file) return failure(PositionFileError::CannotOpen);
    const std::optional<std::int64_t> total = count_lines(*file);
    if (!total) return failure(PositionFileError::ReadFailed);
    PositionFileLoad load;
    try {
        load.positions = ExternalPositions(thin_positions(*total, options.position_limit));
    } catch (const std::bad_alloc&) {
        return failure(PositionFileError::OutOfMemory);
    }
    if (!read_positions(*file, table, options, load.positions)) return failure(PositionFileError::ReadFailed);
    load.positions.finish();
    return load;
}

}  // namespace zel
