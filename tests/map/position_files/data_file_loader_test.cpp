// Loading data files as position files: files written by this system's record writer, files of
// related loggers laid out by hand, and files that are not data files at all.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "gps/coordinates/unit_factors.h"
#include "map/position_files/position_file_loader.h"
#include "map/position_files/thinning.h"
#include "tests/map/position_files/position_test_support.h"
#include "tests/support/temp_dir.h"

namespace zel {
namespace {

namespace fs = std::filesystem;
using test::RecordedDataFile;
using test::sorted_points;
using test::with_checksum;
using Points = std::vector<std::pair<double, double>>;

constexpr MapTransform kTransform{1000.0, 2000.0, 106, 106, 21.2};

PositionLoadOptions options(std::int64_t limit = 1'000'000, MapUnit units = MapUnit::Metres) {
    PositionLoadOptions o;
    o.units = units;
    o.transform = kTransform;
    o.position_limit = limit;
    return o;
}

// A grid sentence: easting in field 4, northing in field 6.
std::string llk(double easting, double northing) {
    char body[120];
    std::snprintf(body, sizeof body, "$GPLLK,123519.00,120926,%.3f,M,%.3f,M,3,08,0.9,0.1,M", easting, northing);
    return with_checksum(body);
}

// A data file of a related logger: hand-made records of the given length, the first line first.
std::string records(std::size_t length, const std::vector<std::string>& texts) {
    std::string file;
    for (std::string t : texts) {
        t.resize(length - 1, ' ');
        file += t + '\n';
    }
    return file;
}

// The records of one GPS sentence as a related logger with this record length writes them.
std::vector<std::string> gps_records(std::size_t length, const std::string& sentence) {
    std::vector<std::string> out;
    out.push_back('@' + sentence.substr(0, length - 2));
    for (std::size_t at = length - 2; at < sentence.size(); at += length - 2)
        out.push_back('#' + sentence.substr(at, length - 2));
    out.push_back("!000001p");
    return out;
}

class DataFileLoader : public testing::Test {
protected:
    test::TempDir m_dir{"zel-positions"};
};

TEST_F(DataFileLoader, ReplaysTheRecordedGpsSentencesAmongOtherRecords) {
    for (const InstrumentType type : {InstrumentType::Grad601, InstrumentType::Em31}) {
        SCOPED_TRACE(type_number(type));
        RecordedDataFile file(m_dir / ("survey" + std::to_string(type_number(type))), type, {.sentence_type = 3});
        file.gps(llk(1000.5, 2000.25));
        file.reading("$PBAR,1234.5,-567.8,11.0,12.0");
        file.rejected("$GPLLK,garbled");
        file.gps(llk(1001.0, 1999.0));
        file.comment("fence");
        std::string bad_checksum = llk(1005.0, 2005.0);
        bad_checksum.back() = bad_checksum.back() == '0' ? '1' : '0';
        file.gps(bad_checksum);
        file.gps(with_checksum("$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,"));  // another tag
        file.gps(llk(999.0, 2003.0));
        const PositionFileLoad load = load_data_file(file.finish(), options());
        ASSERT_TRUE(load.ok());
        // This system's files carry GPS offsets, zero here: the first position only starts the
        // heading and is not held.
        EXPECT_EQ(sorted_points(load.positions), (Points{{999.0, 2003.0}, {1001.0, 1999.0}}));
        EXPECT_TRUE(test::indexed_by_pixel_row(load.positions, kTransform));
        // The count takes every start record with the tag, so the bad checksum is counted.
        EXPECT_EQ(load.positions.thinning(), (Thinning{4, 4, 1}));
    }
}

TEST_F(DataFileLoader, ThinsToEveryKthAcceptedSentence) {
    RecordedDataFile file(m_dir / "long.601", InstrumentType::Grad601, {.sentence_type = 3});
    for (int i = 1; i <= 25; ++i) file.gps(llk(1000.0 + i, 2000.0));
    // 25 positions over a limit of 10: every third, at most 25 / 3 of them. Sentence 1 is the
    // first one used; it only starts the heading, so 4 to 25 are held.
    const PositionFileLoad load = load_data_file(file.finish(), options(10));
    ASSERT_TRUE(load.ok());
    EXPECT_EQ(load.positions.thinning(), (Thinning{25, 8, 3}));
    Points expected;
    for (int i = 4; i <= 25; i += 3) expected.emplace_back(1000.0 + i, 2000.0);
    EXPECT_EQ(sorted_points(load.positions), expected);
    EXPECT_EQ(thinning_message(load.positions.thinning()),
              "Total Number of Positions:       25\r\nNumber of Positions to display:  8\r\n"
              "Every   3  position will be displayed");
}

TEST_F(DataFileLoader, TotalStationBlocksInFeetNeedBothLabels) {
    // The sentence-type setting 8 is recorded as type digit 9, with its RTS units digit 1: feet.
    RecordedDataFile file(m_dir / "station.601", InstrumentType::Grad601, {.sentence_type = 8, .rts_units = 1});
    file.gps(">,37=4000.0,38=3000.0");  // starts the heading
    file.gps(">,37=5000.125,38=3000.5");
    file.gps(">,37=5001.0,");
    const fs::path& path = file.finish();
    const Points expected{{static_cast<float>(3000.5) * kFeetToMetres, static_cast<float>(5000.125) * kFeetToMetres}};
    EXPECT_EQ(sorted_points(load_data_file(path, options()).positions), expected);
    // On a map in feet the values stay as the station sent them.
    const PositionFileLoad in_feet = load_data_file(path, options(1000, MapUnit::Feet));
    ASSERT_EQ(in_feet.positions.size(), 1u);
    EXPECT_NEAR(in_feet.positions.positions()[0].x, 3000.5, 1e-9);
    EXPECT_NEAR(in_feet.positions.positions()[0].y, 5000.125, 1e-9);
}

TEST_F(DataFileLoader, GpsOffsetsOfThisSystemsFilesMoveThePositionsToTheSensor) {
    // The sensor half a metre left of the direction of travel and a metre ahead of the antenna.
    RecordedDataFile zel(m_dir / "offsets.601", InstrumentType::Grad601,
                         {.sentence_type = 3, .x_offset = 0.5, .y_offset = -1.0});
    // "RT" files are laid out the same way.
    std::vector<std::string> rt{"RTK data", "Hm", "G   0.50  -1.00    3"};
    for (const double north : {2000.0, 2001.0, 2002.0}) {
        zel.gps(llk(1000.0, north));
        for (const std::string& r : gps_records(27, llk(1000.0, north))) rt.push_back(r);
    }
    test::write_file(m_dir / "offsets.rt", records(27, rt));
    for (const fs::path& path : {zel.finish(), m_dir / "offsets.rt"}) {
        SCOPED_TRACE(path.filename().string());
        const PositionFileLoad load = load_data_file(path, options());
        ASSERT_TRUE(load.ok());
        // Walking north: the first position only gives the heading.
        EXPECT_EQ(sorted_points(load.positions), (Points{{999.5, 2002.0}, {999.5, 2003.0}}));
    }
}

TEST_F(DataFileLoader, RelatedLoggersFilesAreReplayedWithoutOffsets) {
    const std::string gga = with_checksum("$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,");
    const std::string gll = with_checksum("$GPGLL,4807.038,N,01131.000,E,123519,A");
    struct Case {
        const char* name;
        std::size_t length;
        std::string first_line;
        std::string gps_header;  // empty: the kind has none
        std::string sentence;
    };
    //                         0         1
    //                         012345678901234567890
    const std::string offsets = "G   1.00   5.00  ";
    const Case cases[] = {
        {"EM: GGA whatever the header says", 24, "EM38 survey", offsets + "  5", gga},
        {"PRO", 20, "PROFILE", "", gga},
        {"ML: type digit 8 in column 17 is GLL", 27, "ML200", offsets.substr(0, 17) + "8 1", gll},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> texts{c.first_line, "Hm", c.gps_header.empty() ? "L1" : c.gps_header};
        for (const std::string& r : gps_records(c.length, c.sentence)) texts.push_back(r);
        const fs::path path = m_dir / "related.dat";
        test::write_file(path, records(c.length, texts));
        const PositionFileLoad load = load_data_file(path, options());
        ASSERT_TRUE(load.ok());
        // 48.1173 N 11.516666 E is UTM zone 32, easting 687299.575, northing 5332401.246.
        ASSERT_EQ(load.positions.size(), 1u);
        EXPECT_NEAR(load.positions.positions()[0].x, 687299.575, 0.002);
        EXPECT_NEAR(load.positions.positions()[0].y, 5332401.246, 0.002);
    }
}

TEST_F(DataFileLoader, RefusesFilesItCannotReplay) {
    std::mt19937 random(601);
    std::string binary(4096, '\0');
    for (char& c : binary) c = static_cast<char>(random());
    for (char& c : binary) c = c == '\n' ? 'x' : c;  // no line feed but the one below
    binary.replace(0, 3, "ZEL");  // a known kind, but no line feed within the first bytes
    binary.replace(40, 1, "\n");
    struct Case {
        const char* name;
        std::string bytes;
        PositionFileError error;
    };
    const Case cases[] = {
        {"empty", "", PositionFileError::NotSupported},
        {"text", "hello world\nsecond line\n", PositionFileError::NotSupported},
        {"binary", binary, PositionFileError::NotSupported},
        {"first line over 36 bytes", records(38, {"ZEL601  W327GPS0 0 1", "G"}), PositionFileError::NotSupported},
        {"no GPS header line", records(27, {"ZEL601  W327GPS0 0 1", "Hm", "L1", "@$GPGGA"}),
         PositionFileError::NotSupported},
        {"no type digit", records(27, {"ZEL601  W327GPS0 0 1", "Hm", "G   0.00   0.00 3  x"}),
         PositionFileError::NotSupported},
        {"header line cut short", std::string("ZEL601  W327GPS0 0 1      \nHm"), PositionFileError::NotSupported},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path path = m_dir / "bad.601";
        test::write_file(path, c.bytes);
        const PositionFileLoad load = load_data_file(path, options());
        EXPECT_EQ(load.error, c.error);
        EXPECT_EQ(load.positions.size(), 0u);
    }
    EXPECT_EQ(load_data_file(m_dir / "missing.601", options()).error, PositionFileError::CannotOpen);
    EXPECT_EQ(load_data_file(m_dir.path(), options()).error, PositionFileError::CannotOpen);
    // A file that opens but cannot be read (address 0 of the process's memory is unmapped).
    EXPECT_EQ(load_data_file("/proc/self/mem", options()).error, PositionFileError::ReadFailed);
    EXPECT_EQ(error_message(PositionFileError::NotSupported), "Format not supported");
    EXPECT_EQ(error_caption(PositionFileError::NotSupported), "FILE ERROR");
}

TEST_F(DataFileLoader, ACutOrRunawayFileKeepsWhatItHolds) {
    RecordedDataFile file(m_dir / "cut.601", InstrumentType::Grad601, {.sentence_type = 3});
    file.gps(llk(999.0, 1999.0));  // starts the heading
    file.gps(llk(1000.0, 2000.0));
    // A start record followed by continuation records without end: far beyond any sentence.
    file.gps("$GPLLK," + std::string(100'000, '9'));
    file.gps(llk(1001.0, 2001.0));
    file.gps(llk(1002.0, 2002.0));
    const fs::path path = file.finish();
    // Cut inside the last sentence's records: its trailer is lost, so it gives no position.
    fs::resize_file(path, fs::file_size(path) - 30);
    const PositionFileLoad load = load_data_file(path, options());
    ASSERT_TRUE(load.ok());
    EXPECT_EQ(sorted_points(load.positions), (Points{{1000.0, 2000.0}, {1001.0, 2001.0}}));
}

TEST_F(DataFileLoader, NoRoomForPositionsLoadsNone) {
    RecordedDataFile file(m_dir / "none.601", InstrumentType::Grad601, {.sentence_type = 3});
    for (int i = 0; i < 5; ++i) file.gps(llk(1000.0 + i, 2000.0));
    const PositionFileLoad load = load_data_file(file.finish(), options(0));
    ASSERT_TRUE(load.ok());
    EXPECT_EQ(load.positions.size(), 0u);
}

TEST_F(DataFileLoader, ReportsProgressOfBothPasses) {
    RecordedDataFile file(m_dir / "progress.601", InstrumentType::Grad601, {.sentence_type = 3});
    file.gps(llk(1000.0, 2000.0));
    std::vector<LoadPass> passes;
    PositionLoadOptions o = options();
    o.progress = [&](const LoadProgress& p) {
        if (passes.empty() || passes.back() != p.pass) passes.push_back(p.pass);
        EXPECT_LE(p.bytes_done, p.bytes_total);
    };
    ASSERT_TRUE(load_data_file(file.finish(), o).ok());
    ASSERT_FALSE(passes.empty());
    EXPECT_EQ(passes.back(), LoadPass::Reading);
    EXPECT_NE(std::find(passes.begin(), passes.end(), LoadPass::Counting), passes.end());
}

}  // namespace
}  // namespace zel
