#pragma once

// What the placement tests compare with: GGA fields read by plain splitting, and UTM in both
// directions from GeographicLib, so that no expectation goes through the code under test.

#include <GeographicLib/TransverseMercator.hpp>

#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace zel::reference {

inline std::vector<std::string> split(const std::string& sentence) {
    std::vector<std::string> fields;
    std::stringstream in(sentence);
    for (std::string f; std::getline(in, f, ',');) fields.push_back(f);
    if (!sentence.empty() && sentence.back() == ',') fields.emplace_back();
    return fields;
}

// The GGA sentences of a captured receiver log, in the order received.
inline std::vector<std::string> captured_gga(const std::string& file) {
    const std::string path = std::string(ZEL_TESTDATA_DIR) + "/nmea/" + file;
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.rfind('$', 0) == 0 && line.size() > 6 && line.compare(3, 3, "GGA") == 0) lines.push_back(line);
    }
    return lines;
}

struct Degrees {
    double lat = 0.0;
    double lon = 0.0;
};

// ddmm.mmmm with its hemisphere letter; nothing for an empty field. The logger reads the minutes
// from at most eight characters, so a receiver giving more digits (SkyTraq's seven decimals) is
// read to that length.
inline std::optional<double> degrees(const std::string& field, int degree_digits, const std::string& hemisphere) {
    if (field.size() <= static_cast<std::size_t>(degree_digits) || hemisphere.empty()) return std::nullopt;
    const double minutes = std::stod(field.substr(degree_digits, 8));
    const double value = std::stod(field.substr(0, degree_digits)) + minutes / 60.0;
    return hemisphere == "S" || hemisphere == "W" ? -value : value;
}

inline std::optional<Degrees> gga_degrees(const std::string& sentence) {
    const std::vector<std::string> f = split(sentence);
    if (f.size() < 6) return std::nullopt;
    const auto lat = degrees(f[2], 2, f[3]);
    const auto lon = degrees(f[4], 3, f[5]);
    if (!lat || !lon) return std::nullopt;
    return Degrees{*lat, *lon};
}

inline double gga_seconds_of_day(const std::string& sentence) {
    const std::string t = split(sentence)[1];
    return std::stoi(t.substr(0, 2)) * 3600.0 + std::stoi(t.substr(2, 2)) * 60.0 + std::stod(t.substr(4));
}

struct Grid {
    double easting = 0.0;
    double northing = 0.0;
};

inline int zone_of(double lon) { return static_cast<int>(std::floor((lon + 180.0) / 6.0)) + 1; }

inline Grid utm(Degrees d, int zone, bool southern) {
    double x = 0.0, y = 0.0;
    GeographicLib::TransverseMercator::UTM().Forward(6.0 * zone - 183.0, d.lat, d.lon, x, y);
    return {x + 500000.0, y + (southern ? 10000000.0 : 0.0)};
}

inline Degrees geographic(Grid g, int zone, bool southern) {
    Degrees d;
    GeographicLib::TransverseMercator::UTM().Reverse(6.0 * zone - 183.0, g.easting - 500000.0,
                                                     g.northing - (southern ? 10000000.0 : 0.0), d.lat, d.lon);
    return d;
}

}  // namespace zel::reference
