#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/records/record_writer.h"
#include "gps/nmea/nmea_checksum.h"
#include "map/position_files/external_positions.h"
#include "platform/files/record_file.h"

namespace zel::test {

// A sentence body from "$" up to the checksum, completed with "*" and its checksum.
inline std::string with_checksum(std::string_view body) {
    char digits[3];
    std::snprintf(digits, sizeof digits, "%02X", nmea_checksum(body));
    return std::string(body) + "*" + digits;
}

// The GPS-setup values of a data file; the rest of the header is a plain GRAD601 or EM31 survey.
struct GpsSetup {
    int sentence_type = 1;  // the GPS sentence-type setting
    int rts_units = 0;      // of the total-station types
    double x_offset = 0.0;
    double y_offset = 0.0;
};

// A data file written by this system's record writer: header block, first line block and time
// record, then whatever the test appends, exactly as a logging run records it.
class RecordedDataFile {
public:
    RecordedDataFile(const std::filesystem::path& path, InstrumentType type, const GpsSetup& gps)
        : m_path(path), m_writer(m_file, type) {
        HeaderValues header;
        header.type = type;
        const bool grad601 = type == InstrumentType::Grad601;
        header.header_tag = grad601 ? "ZEL601  W" : "ZEL31   W";
        header.version_digits = grad601 ? "327" : "324";
        header.gps_enabled = true;
        header.base_name = "SURVEY1";
        header.gps_sentence_type = gps.sentence_type;
        header.rts_pgga_units = gps.rts_units;
        header.rts_trimble_units = gps.rts_units;
        header.gps_x_offset = gps.x_offset;
        header.gps_y_offset = gps.y_offset;
        LineBlockValues line;
        line.line_name = "1";
        EXPECT_EQ(m_writer.create_file(path, header, line, platform::LocalTime{2026, 12, 9, 14, 5, 7, 250}, 1000),
                  platform::CreateResult::Created);
    }
    ~RecordedDataFile() { m_file.close(); }

    void gps(std::string_view sentence) { gps_family(sentence, kGpsSentence); }
    void rejected(std::string_view sentence) { gps_family(sentence, kRejectedGpsSentence); }
    void reading(std::string_view sentence) { m_writer.write_reading_sentence(sentence, ++m_readings, next_tick()); }
    void comment(std::string_view text) { m_writer.write_comment(CommentKind::Comment, text, next_tick()); }

    // Closes the file so that everything written is on storage.
    const std::filesystem::path& finish() {
        m_file.close();
        return m_path;
    }

private:
    void gps_family(std::string_view sentence, SentenceFamily family) {
        m_writer.write_gps_sentence(sentence, family, ++m_gps_records, GpsFlag::NewPosition, next_tick(), 1000);
    }
    platform::Tick next_tick() { return m_tick += 100; }

    std::filesystem::path m_path;
    platform::RecordFile m_file;
    RecordWriter m_writer;
    std::int32_t m_readings = 0;
    std::int32_t m_gps_records = 0;
    platform::Tick m_tick = 1000;
};

inline void write_file(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// The map units of the positions held, in an order that does not depend on pixel rows.
inline std::vector<std::pair<double, double>> sorted_points(const ExternalPositions& positions) {
    std::vector<std::pair<double, double>> points;
    for (const ExternalPosition& p : positions.positions()) points.emplace_back(p.x, p.y);
    std::sort(points.begin(), points.end());
    return points;
}

// Held positions are in pixel-row order and every pixel is the transform of its map units.
inline ::testing::AssertionResult indexed_by_pixel_row(const ExternalPositions& positions, const MapTransform& t) {
    int row = std::numeric_limits<int>::min();
    for (const ExternalPosition& p : positions.positions()) {
        if (p.pixel.y < row) return ::testing::AssertionFailure() << "row " << p.pixel.y << " after " << row;
        row = p.pixel.y;
        if (t.to_pixel(p.x, p.y) != p.pixel) return ::testing::AssertionFailure() << "pixel of " << p.x << ", " << p.y;
    }
    return ::testing::AssertionSuccess();
}

}  // namespace zel::test
