// Real receiver output, recorded into data files as a logging run records it, loads back as the
// positions of its GGA sentences.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "gps/coordinates/utm.h"
#include "gps/nmea/sentence_decision.h"
#include "map/position_files/position_file_loader.h"
#include "tests/map/position_files/position_test_support.h"
#include "tests/support/temp_dir.h"

namespace zel {
namespace {

namespace fs = std::filesystem;
using Points = std::vector<std::pair<double, double>>;

// Keeps each non-empty line of a capture that does not start with '#', with a trailing carriage
// return cut so that captures with CRLF line ends give the same text as LF ones.
std::vector<std::string> capture_lines(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string text; std::getline(in, text);) {
        if (!text.empty() && text.back() == '\r') text.pop_back();
        if (!text.empty() && text.front() != '#') lines.push_back(text);
    }
    return lines;
}

// Splits on every comma with no quoting, starting from one empty field, so "a,,b" gives three
// fields and an empty string gives one empty field.
std::vector<std::string> split(const std::string& text) {
    std::vector<std::string> fields(1);
    for (const char c : text) {
        if (c == ',') fields.emplace_back();
        else fields.back() += c;
    }
    return fields;
}

// Checks an NMEA checksum independently of the code under test, so the expected positions do not
// depend on the decision being checked.
bool checksum_matches(const std::string& s) {
    const std::size_t star = s.find('*');
    // A checksum needs a leading '$' and two characters after the '*'; the last test rejects
    // "$A*4" before substr could read past the end.
    if (s.empty() || s[0] != '$' || star == std::string::npos || star + 3 > s.size()) return false;
    unsigned sum = 0;
    // XOR of every byte strictly between the '$' and the '*'.
    for (std::size_t i = 1; i < star; ++i) sum ^= static_cast<unsigned char>(s[i]);
    return sum == std::stoul(s.substr(star + 1, 2), nullptr, 16);
}

// What a GGA sentence says, read the plain way: ddmm.mmmmmmm with the minutes cut to 8
// characters, as the receivers' extra digits are below a millimetre.
std::optional<std::pair<double, double>> gga_position(const std::string& s) {
    // Only GGA sentences with a matching checksum count, whatever the receiver decision below says
    // about them.
    if (s.find("GGA") == std::string::npos || !checksum_matches(s)) return std::nullopt;
    const std::vector<std::string> f = split(s);
    // Latitude needs at least "ddmm." and longitude "dddmm."; missing or short fields, as in a
    // sentence without a fix, give no position.
    if (f.size() < 6 || f[2].size() < 5 || f[4].size() < 6) return std::nullopt;
    if ((f[3] != "N" && f[3] != "S") || (f[5] != "E" && f[5] != "W")) return std::nullopt;
    // For "4807.038" this is 48 + 7.038 / 60 = 48.1173 degrees.
    const double lat = std::stod(f[2].substr(0, 2)) + std::stod(f[2].substr(2, 8)) / 60.0;
    const double lon = std::stod(f[4].substr(0, 3)) + std::stod(f[4].substr(3, 8)) / 60.0;
    const UtmPosition utm = geographic_to_utm(f[3] == "S" ? -lat : lat, f[5] == "W" ? -lon : lon);
    return std::pair{utm.easting, utm.northing};
}

// Each capture is run through the live GPS decision, and the data file holds only what that
// decision records, so this compares the loader against what logging would actually have written.
TEST(RecordedTrack, CapturedReceiversReplayAsTheirGgaPositions) {
    test::TempDir dir("zel-recorded");
    std::size_t positions_seen = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(ZEL_TESTDATA_DIR) / "nmea")) {
        if (entry.path().extension() != ".log") continue;
        const std::vector<std::string> lines = capture_lines(entry.path());
        // The same capture goes into files of both instrument types, and the trace names the
        // record length so that a failure shows which layout broke.
        for (const InstrumentType type : {InstrumentType::Grad601, InstrumentType::Em31}) {
            SCOPED_TRACE(entry.path().filename().string() + " in records of " +
                         std::to_string(record_length(type)));
            test::RecordedDataFile file(dir / (entry.path().stem().string() + std::to_string(type_number(type))), type,
                                        {.sentence_type = 1});
            GpsSentenceContext context;
            context.run_state = RunState::Logging;
            GpsHandlerState handler;
            Points expected;
            platform::Tick tick = 1000;
            for (const std::string& line : lines) {
                // The tick advances 1000 per line, as if the sentences came one after another.
                const GpsSentenceDecision d = decide_gps_sentence(line, tick += 1000, context, handler);
                if (d.record && d.record->family.first == kGpsSentence.first) file.gps(line);
                if (d.record && d.record->family.first == kRejectedGpsSentence.first) file.rejected(line);
                if (const auto p = gga_position(line)) expected.push_back(*p);
            }
            // Zero GPS offsets: the first position only starts the heading.
            if (!expected.empty()) expected.erase(expected.begin());
            // The loader holds positions in pixel-row order, so both sides are sorted before they
            // are compared pair by pair.
            std::sort(expected.begin(), expected.end());

            PositionLoadOptions options;
            // A limit of a million positions, so that the count compared below is not capped by
            // it.
            options.position_limit = 1'000'000;
            options.transform = MapTransform{500000.0, 5000000.0, 106, 106, 21.2};
            const PositionFileLoad load = load_data_file(file.finish(), options);
            ASSERT_TRUE(load.ok());
            const Points actual = test::sorted_points(load.positions);
            ASSERT_EQ(actual.size(), expected.size());
            for (std::size_t i = 0; i < actual.size(); ++i) {
                EXPECT_NEAR(actual[i].first, expected[i].first, 1e-6);
                EXPECT_NEAR(actual[i].second, expected[i].second, 1e-6);
            }
            // Summed over all captures and both types, so the final check fails if the captures
            // give almost no positions at all.
            positions_seen += actual.size();
        }
    }
    // Most receivers in the captures have a fix.
    EXPECT_GT(positions_seen, 500u);
}

}  // namespace
}  // namespace zel
