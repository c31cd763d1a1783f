// ASCII coordinate tables: the value extractor, the conversions by what the table holds, and
// whole files read from a temporary folder.
#include "map/position_files/ascii_table.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "gps/coordinates/unit_factors.h"
#include "map/position_files/position_file_loader.h"
#include "tests/map/position_files/position_test_support.h"
#include "tests/support/temp_dir.h"

namespace zel {
namespace {

using Points = std::vector<std::pair<double, double>>;

// ascii_field counts values from 1, only over columns holding a number character: "P1" gives "1",
// the "a" in the tab case is not counted, and an empty column is passed over. A value starts at
// the first number character and runs to the next delimiter or the line's end, so "-7.25 " keeps
// its space; asking past the last value, or a line with no numbers, gives nothing.
TEST(AsciiField, ValuesStartAtTheFirstNumberCharacter) {
    struct Case {
        std::string line;
        int n;
        char delimiter;
        std::optional<std::string> value;
    };
    const Case cases[] = {
        {"100.5;200.25", 1, ';', "100.5"},
        {"100.5;200.25", 2, ';', "200.25"},
        {"100.5;200.25", 3, ';', std::nullopt},
        {"P1 100.5 200.25", 1, ' ', "1"},  // the text before the number is skipped
        {"P1 100.5 200.25", 2, ' ', "100.5"},
        {"P1 100.5 200.25", 3, ' ', "200.25"},
        {"N 45.5, E -7.25 ", 2, ',', "-7.25 "},
        {"1;;3", 2, ';', "3"},  // an empty column is passed over
        {"a\t+2e3\tb", 1, '\t', "+2e3"},
        {"no numbers here", 1, ' ', std::nullopt},
        {"", 1, ' ', std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line + " #" + std::to_string(c.n));
        const std::optional<std::string_view> value = ascii_field(c.line, c.n, c.delimiter);
        // Presence is checked first so an unexpected empty result fails without the dereference
        // below.
        ASSERT_EQ(value.has_value(), c.value.has_value());
        if (value) {
            EXPECT_EQ(*value, *c.value);
        }
    }
}

// Columns 0 and 1 hold x and y, or longitude and latitude. f and us turn feet and US survey feet
// into metres, and f_us turns feet into US survey feet, so each table unit is scaled into the map
// unit. A latitude beyond 90, a longitude beyond 180, a missing or unparsable column, an
// overflowing value, or a NUL or escape byte gives no position, while a tab and a CR pass.
TEST(AsciiPosition, ConvertedByWhatTheTableHoldsAndTheMapUnit) {
    using C = AsciiCoordinates;
    const double f = kFeetToMetres, us = kUsSurveyFeetToMetres, f_us = 0.99999803149994;
    // 48.1173 N 11.5166667 E is UTM zone 32, easting 687299.575, northing 5332401.246.
    const double e = 687299.575, n = 5332401.246;
    struct Case {
        const char* name;
        std::string line;
        C coordinates;
        MapUnit units;
        std::optional<MapPosition> expected;
    };
    const Case cases[] = {
        {"metres on a metre map", "100.5;200.25", C::UtmMetres, MapUnit::Metres, MapPosition{100.5, 200.25}},
        {"metres on a feet map", "100.5;200.25", C::UtmMetres, MapUnit::Feet, MapPosition{100.5 / f, 200.25 / f}},
        {"metres on a US feet map", "100.5;200.25", C::UtmMetres, MapUnit::UsSurveyFeet,
         MapPosition{100.5 / us, 200.25 / us}},
        {"feet on a metre map", "100.5;200.25", C::UtmFeet, MapUnit::Metres, MapPosition{100.5 * f, 200.25 * f}},
        {"feet on a feet map", "100.5;200.25", C::UtmFeet, MapUnit::Feet, MapPosition{100.5, 200.25}},
        {"feet on a US feet map", "100.5;200.25", C::UtmFeet, MapUnit::UsSurveyFeet,
         MapPosition{100.5 * f_us, 200.25 * f_us}},
        {"US feet on a metre map", "100.5;200.25", C::UtmUsFeet, MapUnit::Metres, MapPosition{100.5 * us, 200.25 * us}},
        {"US feet on a feet map", "100.5;200.25", C::UtmUsFeet, MapUnit::Feet, MapPosition{100.5 / f_us, 200.25 / f_us}},
        {"US feet on a US feet map", "100.5;200.25", C::UtmUsFeet, MapUnit::UsSurveyFeet, MapPosition{100.5, 200.25}},
        {"degrees", "11.516666667;48.1173", C::LatLonDegrees, MapUnit::Metres, MapPosition{e, n}},
        {"degrees on a feet map", "11.516666667;48.1173", C::LatLonDegrees, MapUnit::Feet, MapPosition{e / f, n / f}},
        {"latitude beyond 90", "11.5;90.5", C::LatLonDegrees, MapUnit::Metres, std::nullopt},
        {"longitude beyond 180", "-180.5;48.1", C::LatLonDegrees, MapUnit::Metres, std::nullopt},
        {"one column", "100.5", C::UtmMetres, MapUnit::Metres, std::nullopt},
        {"not a number", "100.5;-", C::UtmMetres, MapUnit::Metres, std::nullopt},
        {"overflowing", "1e400;5", C::UtmMetres, MapUnit::Metres, std::nullopt},
        {"a tab and a CR are text", "100.5;\t200.25\r", C::UtmMetres, MapUnit::Metres, MapPosition{100.5, 200.25}},
        {"a NUL is not", std::string("100.5;200.25\0", 13), C::UtmMetres, MapUnit::Metres, std::nullopt},
        {"nor an escape", "100.5;\x1b" "200.25", C::UtmMetres, MapUnit::Metres, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Column numbers here count from 0, where ascii_field counts from 1.
        const AsciiTableSettings table{c.coordinates, 0, 1, AsciiDelimiter::Semicolon};
        const std::optional<MapPosition> p = ascii_position(c.line, table, c.units);
        ASSERT_EQ(p.has_value(), c.expected.has_value());
        if (!p) continue;
        // 0.002 allows for the three decimals of the UTM figures.
        EXPECT_NEAR(p->x, c.expected->x, 0.002);
        EXPECT_NEAR(p->y, c.expected->y, 0.002);
    }
}

// Writes the given bytes to table.txt in a temporary folder and loads them with a fixed transform.
class AsciiFileLoader : public testing::Test {
protected:
    // limit is the most positions to hold; a table with more lines is thinned.
    PositionFileLoad load(std::string_view bytes, AsciiTableSettings table, std::int64_t limit = 1'000'000) {
        test::write_file(m_dir / "table.txt", bytes);
        PositionLoadOptions options;
        options.transform = m_transform;
        options.position_limit = limit;
        return load_ascii_file(m_dir / "table.txt", table, options);
    }

    test::TempDir m_dir{"zel-ascii"};
    const MapTransform m_transform{100.0, 200.0, 106, 106, 21.2};
    // Space-delimited, x in column 1 and y in column 2, the layout of "P1 100.5 200.25".
    const AsciiTableSettings m_space{AsciiCoordinates::UtmMetres, 1, 2, AsciiDelimiter::Space};
};

// Reading stops at the empty line, so P5 is never read. The total of 5 counts every line before
// it, the header and P3 included, though only three positions are held.
TEST_F(AsciiFileLoader, ReadsLinesUpToTheFirstEmptyOne) {
    const PositionFileLoad l = load("Point Easting Northing\r\n"  // no number in the third column: skipped
                                    "P1 100.5 200.25\r\n"
                                    "P2 99.0 201.0\n"            // line ends may be mixed
                                    "P3 101.0\n"                 // a missing column skips the line
                                    "P4 102.0 199.5\r\n"
                                    "\r\n"
                                    "P5 103.0 198.0\n",
                                    m_space);
    ASSERT_TRUE(l.ok());
    EXPECT_EQ(l.positions.thinning().total, 5);
    EXPECT_EQ(test::sorted_points(l.positions), (Points{{99.0, 201.0}, {100.5, 200.25}, {102.0, 199.5}}));
    EXPECT_TRUE(test::indexed_by_pixel_row(l.positions, m_transform));
}

// With tabs, x comes from column 2 and y from column 0, and the 7 between them is ignored.
TEST_F(AsciiFileLoader, DelimitersAndColumnsAsChosen) {
    const AsciiTableSettings tab{AsciiCoordinates::UtmMetres, 2, 0, AsciiDelimiter::Tab};
    EXPECT_EQ(test::sorted_points(load("200.25\t7\t100.5\n", tab).positions), (Points{{100.5, 200.25}}));
    const AsciiTableSettings comma{AsciiCoordinates::UtmMetres, 0, 1, AsciiDelimiter::Comma};
    // The last line needs no line feed.
    EXPECT_EQ(test::sorted_points(load("100.5,200.25\n101,202", comma).positions),
              (Points{{100.5, 200.25}, {101.0, 202.0}}));
}

TEST_F(AsciiFileLoader, ThinsToEveryKthLine) {
    std::string table;
    for (int i = 1; i <= 25; ++i) table += "P" + std::to_string(i) + " " + std::to_string(100 + i) + " 200\n";
    const PositionFileLoad l = load(table, m_space, 10);
    ASSERT_TRUE(l.ok());
    EXPECT_EQ(l.positions.thinning(), (Thinning{25, 8, 3}));
    Points expected;
    for (int i = 1; i <= 22; i += 3) expected.emplace_back(100.0 + i, 200.0);
    EXPECT_EQ(test::sorted_points(l.positions), expected);
}

TEST_F(AsciiFileLoader, OverlongLinesAndBinaryBytesAreHandledCalmly) {
    // A line far longer than any table keeps its first values.
    const PositionFileLoad longline = load("P1 100.5 200.25 " + std::string(1'000'000, '7') + "\n", m_space);
    ASSERT_TRUE(longline.ok());
    EXPECT_EQ(test::sorted_points(longline.positions), (Points{{100.5, 200.25}}));

    // A fixed seed gives the same bytes on every run.
    std::mt19937 random(38);
    std::string binary(1 << 16, '\0');
    for (char& c : binary) c = static_cast<char>(random());
    const PositionFileLoad garbage = load(binary, m_space);
    ASSERT_TRUE(garbage.ok());
    // Whatever the random bytes yield, held positions never outnumber the lines counted and stay
    // indexed by pixel row.
    EXPECT_LE(garbage.positions.size(), static_cast<std::size_t>(garbage.positions.thinning().total));
    EXPECT_TRUE(test::indexed_by_pixel_row(garbage.positions, m_transform));

    // An empty file holds no positions.
    EXPECT_EQ(load("", m_space).positions.size(), 0u);
    PositionLoadOptions options;
    // A path that does not exist fails at opening.
    EXPECT_EQ(load_ascii_file(m_dir / "missing.txt", m_space, options).error, PositionFileError::CannotOpen);
    // Opens, but reading fails at once: address 0 of the process's memory is unmapped.
    const PositionFileLoad unreadable = load_ascii_file("/proc/self/mem", m_space, options);
    EXPECT_EQ(unreadable.error, PositionFileError::ReadFailed);
    EXPECT_EQ(error_message(unreadable.error), "Cannot read file");
}

}  // namespace
}  // namespace zel
