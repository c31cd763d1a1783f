/*
 * Tests the CSV and Xyz table writers and the `real_text` number formatter. Outputs are checked
 * against hand-written expected text, an independent CSV reader, and `std::to_chars`. Most tests
 * build a schema, get a writer from `make_text_table_writer` over an `ostringstream`, write rows,
 * call `finish`, then compare what the stream holds. Random-input tests use fixed seeds, so every
 * run draws the same values. They report only the first five mismatches and then check the total
 * count.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <random>
#include <fstream>
#include <limits>
#include <locale>
#include <sstream>
#include <string>
#include <vector>

#include "export/table/cell_text.h"
#include "export/table/table_writer.h"
#include "tests/export/table/sample_table.h"
#include "tests/support/temp_dir.h"

namespace zel {
namespace {

// A locale writing "1.234,5": numbers that went through the stream would show it.
struct CommaDecimals : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

// The text is taken while the writer still exists, so the result holds only what the callback's
// calls put into the stream.
std::string written(ExportFormat format, const TableSchema& schema, void (*rows)(TableWriter&)) {
    std::ostringstream out;
    // `std::locale` takes over the facet created with `new` and deletes it with the last locale
    // that refers to it.
    out.imbue(std::locale(std::locale::classic(), new CommaDecimals));
    auto writer = make_text_table_writer(format, out, schema);
    rows(*writer);
    return out.str();
}

// The CSV output leaves a missing cell empty and quotes "a, b" for its comma. The value 7.5 comes
// out as "7.50" with a point, even though the stream's locale uses commas.
TEST(TextWriters, WriteTheSampleWithPointDecimalsWhateverTheStreamsLocale) {
    EXPECT_EQ(written(ExportFormat::Csv, test::sample_schema(), test::write_sample),
              "line,station,value,note\n"
              "L 1,1,-3.25,\n"
              "L 1,2,,\"a, b\"\n"
              "L 2,3,7.50,end\n");
    // In Xyz, blanks become underscores and missing cells become `*`. A `Line` record comes before
    // the first row of each line name.
    EXPECT_EQ(written(ExportFormat::Xyz, test::sample_schema(), test::write_sample),
              "/ line station value note\n"
              "Line L_1\n"
              "L_1 1 -3.25 *\n"
              "L_1 2 * a,_b\n"
              "Line L_2\n"
              "L_2 3 7.50 end\n");
}

// Rounding can carry into the whole part (0.996 gives "1.00") or reach zero and drop the sign
// (-0.004 gives "0.00"). Negative decimals behave like zero (1.5 at -1 gives "2"). NaN and both
// infinities give empty text.
TEST(TextWriters, RealTextRoundsToTheColumnsDecimals) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double value;
        int decimals;
        std::string text;
    } cases[] = {
        {-3.25, 2, "-3.25"},      {7.5, 3, "7.500"},     {1234567.891, 1, "1234567.9"}, {0.996, 2, "1.00"},
        {-0.004, 2, "0.00"},      {-0.0, 1, "0.0"},      {42.0, 0, "42"},               {1.5, -1, "2"},
        {1e20, 1, "100000000000000000000.0"},
        {nan, 2, ""},             {inf, 2, ""},          {-inf, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " with " << c.decimals << " decimals");
        EXPECT_EQ(real_text(c.value, c.decimals), c.text);
    }
    // The widest finite value: sign, 309 digits, point and decimals.
    EXPECT_EQ(real_text(-std::numeric_limits<double>::max(), 2).size(), 1u + 309u + 3u);
}

// RFC 4180 read back: quoted fields may hold commas, doubled quotes and line ends.
std::vector<std::vector<std::string>> parse_csv(const std::string& text) {
    // Rows start with one open row, and each line end opens another, so "a,b\n" reads as
    // {{"a","b"},{}} before the pop. Empty text gives no rows. A last field with no line end after
    // it is never pushed.
    std::vector<std::vector<std::string>> rows(1);
    std::string field;
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            // Inside quotes, two quotes in a row stand for one quote character; `i` skips the
            // second one.
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                // A closing quote only ends quoting, so any characters after it still go into the
                // same field.
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            rows.back().push_back(std::move(field));
            field.clear();
        } else if (c == '\n') {
            rows.back().push_back(std::move(field));
            field.clear();
            rows.emplace_back();
        } else {
            field += c;
        }
    }
    rows.pop_back();  // after the last line end
    return rows;
}

// Short values take a quicker path than the general conversion; every text must still be the
// general conversion's, ties and values at the edge of a rounding step included.
TEST(TextWriters, RealTextIsTheExactConversionForEveryValue) {
    // Seed 7 fixes the drawn values, so a failure repeats on every run.
    std::mt19937_64 random(7);
    // Magnitudes run from 10^-9 to 10^12, and the sign alternates with n.
    std::uniform_real_distribution<double> magnitude(-9.0, 12.0);
    // The reference text is `std::to_chars` in fixed format. 400 characters hold the widest finite
    // double at up to nine decimals: sign, 309 digits, point and decimals.
    const auto exact = [](double value, int decimals) {
        char buffer[400];
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals).ptr;
        std::string text(buffer, end);
        // A negative that rounds to all zeros loses its minus, as `real_text` does: -0.0004 at 3
        // decimals gives "-0.000" from `to_chars` and becomes "0.000".
        if (text.starts_with('-') && text.find_first_not_of("0.", 1) == std::string::npos) text.erase(0, 1);
        return text;
    };
    // Exact binary ties such as 0.125 and 2.5 sit next to decimal-looking values such as 1.005,
    // which a double cannot hold exactly.
    std::vector<double> values{0.125, -0.125, 2.5, 0.5, 1.005, 1.015, 999999.9995, -0.0004, 0.0005, 1e-300, 4.35};
    for (int n = 0; n < 200000; ++n) {
        const double v = std::pow(10.0, magnitude(random)) * (n % 2 == 0 ? 1.0 : -1.0);
        values.push_back(v);
        // For example, v = 1.23449 rounds to 1.234, and adding 0.0005 gives a value about 1.2345,
        // next to a tie at three decimals.
        values.push_back(std::round(v * 1000.0) / 1000.0 + 0.0005);  // near a tie at three decimals
    }
    int mismatches = 0;
    // Each value is checked at 0 to 9 decimals. Only the first five mismatches are printed, and
    // all of them count toward the check at 130.
    for (const double v : values)
        for (int decimals = 0; decimals <= 9; ++decimals)
            if (real_text(v, decimals) != exact(v, decimals) && ++mismatches <= 5)
                ADD_FAILURE() << v << " at " << decimals << ": " << real_text(v, decimals) << " for "
                              << exact(v, decimals);
    EXPECT_EQ(mismatches, 0);
}

// A text is quoted exactly when it holds a comma, a quote, a line feed or a carriage return.
// Blanks, semicolons and empty text stay bare.
TEST(TextWriters, CsvQuotesExactlyTheTextsThatNeedIt) {
    const struct {
        std::string text;
        bool quoted;
    } cases[] = {
        {"plain", false},       {"with blank", false}, {"", false},           {"a,b", true},
        {"say \"hi\"", true},   {"\"", true},          {"two\nlines", true},  {"cr\rhere", true},
        {"semi;colon", false},
    };
    // The header name holds ", ", so the header line itself must be quoted to read back as two
    // fields at 150.
    TableSchema schema{{{"text, quoted", ColumnType::Text}, {"n", ColumnType::Integer}}};
    std::ostringstream out;
    auto writer = make_text_table_writer(ExportFormat::Csv, out, schema);
    for (const auto& c : cases) writer->write({{c.text, std::int64_t{-7}}, {}, {}});
    writer->finish();

    // Reading the output back checks content: doubled quotes and embedded line ends must give back
    // the original text.
    const auto rows = parse_csv(out.str());
    ASSERT_EQ(rows.size(), std::size(cases) + 1);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"text, quoted", "n"}));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].text);
        EXPECT_EQ(rows[i + 1], (std::vector<std::string>{cases[i].text, "-7"}));
    }
    // The raw text: a field is quoted only when it has to be.
    std::istringstream lines(out.str());
    std::string line;
    // This skips the header line, so each following line lines up with one case.
    std::getline(lines, line);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_TRUE(std::getline(lines, line));
        // A field holding a line end spans two `getline` results, so the next line is joined back
        // before the leading quote is checked.
        if (c.text.find('\n') != std::string::npos) {
            std::string rest;
            std::getline(lines, rest);
            line += '\n' + rest;
        }
        EXPECT_EQ(line.starts_with('"'), c.quoted) << line;
    }
}

// Texts are checked for quoting eight characters at a time: a special character must be found at
// every place of a longer text, and its neighbours in the character set must not be taken for it.
TEST(TextWriters, CsvFindsTheCharacterThatNeedsQuotesAnywhereInALongText) {
    TableSchema schema{{{"text", ColumnType::Text}}};
    std::ostringstream out;
    auto writer = make_text_table_writer(ExportFormat::Csv, out, schema);
    std::string expected = "text\n";
    // Sizes around 8 and 16 place the special character in every position of a block and in a
    // partial tail after the last block.
    for (const std::size_t size : {7u, 8u, 9u, 16u, 17u, 23u}) {
        for (std::size_t at = 0; at < size; ++at) {
            // Only the first four characters need quotes. The rest, including two bytes above
            // 0x7F, must be written bare.
            for (const char c : {',', '"', '\r', '\n', '+', '-', '!', '#', '\t', '\f', '\x8c', '\xac'}) {
                std::string text(size, 'x');
                text[at] = c;
                writer->write({{std::string_view(text)}, {}, {}});
                const bool special = c == ',' || c == '"' || c == '\r' || c == '\n';
                // The expected quoted form doubles the quote character and wraps the whole field
                // in quotes.
                std::string field = c == '"' ? text.substr(0, at) + "\"\"" + text.substr(at + 1) : text;
                expected += special ? '"' + field + '"' : field;
                expected += '\n';
            }
        }
    }
    writer->finish();
    EXPECT_EQ(out.str(), expected);
}

// The cases cover both ends of int64, whose lowest value has no positive counterpart, plus values
// next to powers of ten where the digit count changes.
TEST(TextWriters, IntegersAtTheEdgesOfTheirRange) {
    TableSchema schema{{{"a", ColumnType::Integer}, {"b", ColumnType::Integer}, {"c", ColumnType::Integer}}};
    std::ostringstream out;
    auto writer = make_text_table_writer(ExportFormat::Csv, out, schema);
    constexpr auto lowest = std::numeric_limits<std::int64_t>::min();
    constexpr auto highest = std::numeric_limits<std::int64_t>::max();
    writer->write({{lowest, std::int64_t{0}, highest}, {}, {}});
    writer->write({{std::int64_t{-1}, std::int64_t{10}, std::int64_t{99}}, {}, {}});
    // 10000000000000000000u / 10 is 10^18, the smallest 19-digit value.
    writer->write({{std::int64_t{100}, std::int64_t{-1000000007}, std::int64_t{10000000000000000000u / 10}}, {}, {}});
    writer->finish();
    EXPECT_EQ(out.str(), "a,b,c\n"
                         "-9223372036854775808,0,9223372036854775807\n"
                         "-1,10,99\n"
                         "100,-1000000007,1000000000000000000\n");
}

// A cell equal to the row before's in its column is copied from that row's text, not formatted
// again. Rows drawn from few values make most cells repeat, in runs, while some only look alike:
// 0 and -0, a text and its own quoted form, a kept text and a row's copy of it. Long texts make
// the rows fill several of the blocks the output goes out in.
TEST(TextWriters, CsvCellsRepeatingTheRowBeforeReadBackAsTheirOwn) {
    const TableSchema schema{{{"n", ColumnType::Integer},
                              {"v", ColumnType::Real, 3},
                              {"t", ColumnType::Text},
                              {"k", ColumnType::Text},
                              {"w", ColumnType::Real, 1}}};
    TextStore store;
    const std::string long_text(300, 'y');
    const std::int64_t integers[] = {0, -1, 42, std::numeric_limits<std::int64_t>::min()};
    const double reals[] = {0.0, -0.0, 1.0005, 2.5, std::numeric_limits<double>::quiet_NaN(), 1e20};
    const struct {
        std::string_view text;
        bool kept;
    } texts[] = {
        {"", false},   {"a,b", false},           {"abc", false}, {"\"a,b\"", false},         {"\"", false},
        {long_text, false}, {"k1", false}, {store.keep("k1"), true}, {"k1", true}, {store.keep("x,y"), true},
        {store.keep(""), true},
    };
    // `empty`, one past the last text, marks a cell left unset. Picks therefore range from 0 to
    // `empty`, inclusive.
    const std::size_t empty = std::size(texts);
    std::mt19937 random(11);
    std::vector<std::size_t> picks(schema.columns.size(), 0);
    std::vector<std::vector<std::string>> expected{{"n", "v", "t", "k", "w"}};
    std::ostringstream out;
    auto writer = make_text_table_writer(ExportFormat::Csv, out, schema);
    TableRow row;
    for (int n = 0; n < 30000; ++n) {
        row.reset(schema.columns.size());
        std::vector<std::string>& fields = expected.emplace_back();
        for (std::size_t c = 0; c < picks.size(); ++c) {
            // A column changes its pick one time in three, so cells repeat the row before in runs.
            if (random() % 3 == 0) picks[c] = random() % (empty + 1);  // else the same as the row before
            const std::size_t pick = picks[c];
            if (pick == empty) {
                fields.emplace_back();
            } else if (c == 0) {
                // The same pick indexes every array modulo its size: pick 5 gives integers[1] = -1
                // and reals[5] = 1e20.
                row.set(c, integers[pick % std::size(integers)]);
                fields.push_back(std::to_string(integers[pick % std::size(integers)]));
            } else if (c == 1 || c == 4) {
                const double value = reals[pick % std::size(reals)];
                row.set(c, value);
                // The expected text comes from `real_text` itself, so this checks how repeated
                // cells are copied, not how they are rounded.
                fields.push_back(real_text(value, schema.columns[c].decimals));
            } else {
                // Column t reads the texts forward and column k reads them backward. For pick 0, t
                // gets plain "" while k gets the kept "".
                const auto& text = texts[c == 2 ? pick : empty - 1 - pick];
                if (text.kept) row.set_kept_text(c, text.text);
                else row.set_text(c, text.text);
                fields.emplace_back(text.text);
            }
        }
        writer->write(row);
    }
    writer->finish();
    // The 2 << 20 bytes (2 MiB) make sure the rows span several output blocks.
    ASSERT_GT(out.str().size(), std::size_t{2} << 20);
    const auto rows = parse_csv(out.str());
    ASSERT_EQ(rows.size(), expected.size());
    int mismatches = 0;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i] != expected[i] && ++mismatches <= 5) ADD_FAILURE() << "row " << i << " differs";
    EXPECT_EQ(mismatches, 0);
}

// A kept text is written as the same text held by the row, by every text writer, also in a row
// copied from another; a long one that needs quotes gets the room its quotes take.
TEST(TextWriters, KeptTextsAreWrittenAsTheRowsOwn) {
    TableSchema schema{{{"a", ColumnType::Text}, {"b", ColumnType::Text}}};
    TextStore store;
    // 700000 quotes become 1400000 once doubled, plus two wrapping quotes; the check at 301 relies
    // on this.
    const std::string quotes(700000, '"');
    const std::string_view texts[] = {"plain", "with blank", "a,b", quotes};
    for (const ExportFormat format : {ExportFormat::Csv, ExportFormat::Xyz}) {
        std::ostringstream kept_out;
        std::ostringstream own_out;
        auto kept_writer = make_text_table_writer(format, kept_out, schema);
        auto own_writer = make_text_table_writer(format, own_out, schema);
        for (const std::string_view text : texts) {
            TableRow kept;
            kept.reset(2);
            kept.set_kept_text(0, store.keep(text));
            kept.set_text(1, "own");
            // The copy must still read the kept text. Its `text_bytes` counts the kept text plus
            // the 3 of "own".
            const TableRow copy = kept;
            EXPECT_EQ(copy.text(copy[0]), text);
            EXPECT_EQ(copy.text_bytes(), text.size() + 3);
            kept_writer->write(copy);
            // The same cells are written as the row's own texts, so the two outputs must match
            // byte for byte.
            own_writer->write({{text, std::string_view("own")}, {}, {}});
        }
        kept_writer->finish();
        own_writer->finish();
        EXPECT_EQ(kept_out.str(), own_out.str());
        if (format == ExportFormat::Csv) {
            EXPECT_GT(kept_out.str().size(), 2 * quotes.size());
        }
    }
}

// Tabs, blanks and line ends each turn into one underscore. Empty text, missing and infinite
// values become `*`. At one decimal, -0.04 prints "0.0" with no sign, and an empty line name gives
// "Line *".
TEST(TextWriters, XyzKeepsEveryValueOneToken) {
    TableSchema schema{{{"line name", ColumnType::Text}, {"n", ColumnType::Integer}, {"v", ColumnType::Real, 1}}};
    std::ostringstream out;
    auto writer = make_text_table_writer(ExportFormat::Xyz, out, schema);
    writer->start_line("North 2\tb");
    writer->write({{std::string("two  blanks"), std::int64_t{-4}, {}}, {}, {}});
    writer->write({{std::string(""), {}, std::numeric_limits<double>::infinity()}, {}, {}});
    writer->write({{std::string("tab\tand\nend"), std::int64_t{0}, -0.04}, {}, {}});
    writer->start_line("");
    writer->finish();
    EXPECT_EQ(out.str(),
              "/ line_name n v\n"
              "Line North_2_b\n"
              "two__blanks -4 *\n"
              "* * *\n"
              "tab_and_end 0 0.0\n"
              "Line *\n");
}

// A one-cell row against the four-column sample schema must throw `ExportError` in every format,
// GPX included.
TEST(TextWriters, RowWithTheWrongNumberOfCellsIsRejected) {
    for (const ExportFormat format : {ExportFormat::Csv, ExportFormat::Xyz, ExportFormat::Gpx}) {
        std::ostringstream out;
        auto writer = make_text_table_writer(format, out, test::sample_schema());
        EXPECT_THROW(writer->write({{std::int64_t{1}}, test::kFirstPlace, {}}), ExportError);
    }
}

// The file starts with 1000 bytes. The exact expected content shows that writing truncates it
// rather than overwriting its start.
TEST(TextWriters, FileReplacesALongerExistingOne) {
    test::TempDir dir;
    const auto path = dir / "table.csv";
    std::ofstream(path) << std::string(1000, 'x');
    auto writer = make_table_writer(ExportFormat::Csv, path, test::sample_schema());
    test::write_sample(*writer);
    EXPECT_EQ(test::file_bytes(path),
              "line,station,value,note\nL 1,1,-3.25,\nL 1,2,,\"a, b\"\nL 2,3,7.50,end\n");
}

}  // namespace
}  // namespace zel
