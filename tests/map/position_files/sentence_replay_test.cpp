// Replaying the records of a data file: recognising the file, reading its GPS header line,
// reassembling sentences, deciding which count, and the position each gives.
#include "map/position_files/sentence_replay.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "gps/coordinates/unit_factors.h"
#include "map/position_files/data_file_kind.h"
#include "map/position_files/sentence_position.h"
#include "tests/map/position_files/position_test_support.h"

namespace zel {
namespace {

using test::with_checksum;
using T = GpsSentenceType;

// The record length is the offset of the first line feed plus one: in the first case the line feed
// is at offset 26, which gives 27.
TEST(DataFileKind, RecognisedFromTheFirstBytes) {
    struct Case {
        std::string start;
        std::optional<DataFileKind> kind;
        std::size_t record_length;
    };
    const Case cases[] = {
        {"ZEL601  W327GPS0 0 1      \nHm", DataFileKind::Zel, 27},
        {"ZEL31   W324GPS00000   \nHm", DataFileKind::Zel, 24},
        {"EM38 survey\n", DataFileKind::NoGpsHeader, 12},
        {"PROFILE\n", DataFileKind::NoGpsHeader, 8},
        {"xEMZEL\n", DataFileKind::NoGpsHeader, 7},  // "EM" is looked for first
        {"ML200\n", DataFileKind::RelatedLogger, 6},
        {"RTK data\n", DataFileKind::RelatedZel, 9},
        {"abcdefghZEL\n", std::nullopt, 0},  // the substring must be within the first 8 bytes
        {"hello world\n", std::nullopt, 0},
        {"", std::nullopt, 0},
        {"ZEL" + std::string(32, ' ') + "\n", DataFileKind::Zel, 36},  // line feed in byte 36
        {"ZEL" + std::string(33, ' ') + "\n", std::nullopt, 0},        // one byte too late
        {"ZEL601  W327GPS0 0 1", std::nullopt, 0},                     // no line end at all
        {std::string("\x00\xffZEL\n", 6), DataFileKind::Zel, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        // Only the first bytes are passed in, so a file with no line end in the bytes given is not
        // recognised at all.
        const std::optional<DataFileShape> shape = recognise_data_file(c.start);
        // Recognition and the expected kind must agree, and the record length is checked only when
        // the file is recognised.
        ASSERT_EQ(shape.has_value(), c.kind.has_value());
        if (!shape) continue;
        EXPECT_EQ(shape->kind, *c.kind);
        EXPECT_EQ(shape->record_length, c.record_length);
    }
}

// Two digit columns of the GPS header line select the sentence type and the total-station units;
// the ruler above gives their offsets, 17 and 19.
TEST(ReplayType, FromTheGpsHeaderLine) {
    //                      0         1         2
    //                      0123456789012345678901234
    const std::string zel = "G   0.50  -1.00   0 1 1   ";
    // Zel files have the units digit in column 17 and the type digit in column 19.
    auto zel_with = [&](char rts, char type) {
        std::string line = zel;
        line[17] = rts;
        line[19] = type;
        return line;
    };
    // Related-logger files use the same two columns the other way round, with the type in 17 and
    // the units in 19.
    auto ml_with = [&](char type, char rts) {
        std::string line = zel;
        line[17] = type;
        line[19] = rts;
        return line;
    };
    struct Case {
        DataFileKind kind;
        std::string line;
        std::optional<ReplayType> expected;
    };
    // The units digit is read only for the station types, RtsPgga and RtsTrimble, and a blank
    // column gives -1 in Zel files; for the related Zel kind a blank gives the plain character
    // difference ' ' - '0'. A file with no GPS header replays as GGA, and a blank or non-digit
    // type digit, or a record that ends before column 19, gives no type.
    const Case cases[] = {
        {DataFileKind::Zel, zel_with(' ', '0'), ReplayType{T::Gga, -1}},
        {DataFileKind::Zel, zel_with(' ', '2'), ReplayType{T::Pos, -1}},
        {DataFileKind::Zel, zel_with(' ', '3'), ReplayType{T::Llk, -1}},
        {DataFileKind::Zel, zel_with(' ', '4'), ReplayType{T::Llq, -1}},
        {DataFileKind::Zel, zel_with(' ', '5'), ReplayType{T::Gll, -1}},
        {DataFileKind::Zel, zel_with(' ', '6'), ReplayType{T::Ggk, -1}},
        {DataFileKind::Zel, zel_with('1', '6'), ReplayType{T::Ggk, -1}},  // only station types read the unit
        {DataFileKind::Zel, zel_with('1', '7'), ReplayType{T::RtsPgga, 1}},
        {DataFileKind::Zel, zel_with(' ', '7'), ReplayType{T::RtsPgga, -1}},
        {DataFileKind::Zel, zel_with('2', '9'), ReplayType{T::RtsTrimble, 2}},
        {DataFileKind::RelatedZel, zel_with(' ', '7'), ReplayType{T::RtsPgga, ' ' - '0'}},
        {DataFileKind::RelatedZel, zel_with('0', '7'), ReplayType{T::RtsPgga, 0}},
        {DataFileKind::RelatedLogger, ml_with('8', ' '), ReplayType{T::Gll, -1}},
        {DataFileKind::RelatedLogger, ml_with('9', '1'), ReplayType{T::RtsTrimble, 1}},
        {DataFileKind::RelatedLogger, ml_with('1', '9'), ReplayType{T::Gga, -1}},
        {DataFileKind::NoGpsHeader, "", ReplayType{T::Gga, -1}},
        {DataFileKind::Zel, zel_with(' ', ' '), std::nullopt},
        {DataFileKind::Zel, zel_with(' ', 'x'), std::nullopt},
        {DataFileKind::Zel, "G   0.50", std::nullopt},  // a record too short to hold the digit
    };
    for (const Case& c : cases) {
        // The kind is printed as its number, and the line is quoted so that trailing blanks show
        // in the trace.
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.kind) << " \"" << c.line << '"');
        EXPECT_EQ(replay_type(c.kind, c.line), c.expected);
    }
    // The two offsets are read from the same header line, 0.50 as X and -1.00 as Y; text that is
    // not a number gives 0.
    const GpsOffsets offsets = gps_offsets(zel);
    EXPECT_FLOAT_EQ(offsets.x, 0.5f);
    EXPECT_FLOAT_EQ(offsets.y, -1.0f);
    EXPECT_FLOAT_EQ(gps_offsets("G  garbage").y, 0.0f);
}

// Feeds records one at a time to a single replay and collects each sentence it completes, in
// order; a sentence that was dropped comes out as an empty string, so the number of outputs equals
// the number of completed sentences.
std::vector<std::string> replayed(const std::vector<std::string>& records) {
    SentenceReplay replay;
    std::vector<std::string> out;
    for (const std::string& r : records)
        if (const auto s = replay.feed(r)) out.emplace_back(*s);
    return out;
}

TEST(SentenceReplay, ReassemblesSentencesFromTheirRecords) {
    using V = std::vector<std::string>;
    struct Case {
        const char* name;
        V records;
        V sentences;
    };
    // The overlong text fills exactly kMaxReplayedSentence characters in records of 25, and the
    // "#y" record then pushes it one character past that.
    const std::string long_text(kMaxReplayedSentence, 'x');
    V overlong{"@" + long_text.substr(0, 25)};
    for (std::size_t at = 25; at < long_text.size(); at += 25) overlong.push_back("#" + long_text.substr(at, 25));
    overlong.push_back("#y");
    overlong.push_back("!000002");
    // A correct sentence follows, to show that dropping the overlong one does not block the next.
    overlong.insert(overlong.end(), {"@$ok", "!000003"});
    // '@' starts a sentence, '#' continues it and '!' ends it, and whatever follows '!' is
    // ignored; trailing padding is cut from continuations, and reading records ('T', '=', '>')
    // between the parts do not break a sentence. A rejected record ('?' or '"') or a continuation
    // with no start empties the text, and so does an overlong sentence; the text is also cleared
    // after every end, so "#late" after "!" gives "".
    const Case cases[] = {
        {"continued, padding dropped", {"@$GPGGA,1,2", "#,3*00   ", "!000001p   1234"}, {"$GPGGA,1,2,3*00"}},
        {"readings between are passed over", {"@$A", "T$PBAR,1", "=2", ">000001", "#B", "!"}, {"$AB"}},
        {"a new start replaces the text", {"@$A", "@$B", "!"}, {"$B"}},
        {"rejected sentences are dropped", {"@$A", "?$bad", "!", "@$C", "\"x", "!"}, {"", ""}},
        {"continuation without a start", {"#orphan", "!", "@$A", "!", "#late", "!"}, {"", "$A", ""}},
        {"an overlong sentence is dropped whole", overlong, {"", "$ok"}},
        {"empty records", {"", "@", "!"}, {""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(replayed(c.records), c.sentences);
    }
}

TEST(SentenceReplay, AcceptsTaggedSentencesWithAMatchingChecksum) {
    // The checksum is computed by the support helper, so the well-formed case is correct by
    // construction.
    const std::string gga = with_checksum("$GNGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,");
    std::string bad_sum = gga;
    // Changes the last checksum digit to a different hex digit: '0', or '1' if it was already '0'.
    bad_sum.back() = bad_sum.back() == '0' ? '1' : '0';
    const std::string no_star = gga.substr(0, gga.find('*'));
    const ReplayType gga_type{T::Gga, -1};
    const ReplayType station{T::RtsPgga, 0};
    const ReplayType blocks{T::RtsTrimble, 1};
    struct Case {
        const char* name;
        std::string sentence;
        ReplayType type;
        ChecksumMismatch mismatch;
        bool accepted;
    };
    // A GGA type accepts any talker, here "GN", and lower-case checksum digits.
    // ChecksumMismatch::Accept lets a wrong checksum through but never a missing '*'. The sentence
    // tag must match the replay type, station sentences skip the checksum test but still need the
    // '*', and Trimble station blocks need only their leading '>'.
    const Case cases[] = {
        {"any talker", gga, gga_type, ChecksumMismatch::Reject, true},
        {"lower-case checksum digits", "$GPGLL,4916.45,N,12311.12,W,225448,A*3d", ReplayType{T::Gll, -1},
         ChecksumMismatch::Reject, true},
        {"checksum mismatch", bad_sum, gga_type, ChecksumMismatch::Reject, false},
        {"mismatch under the walk simulation", bad_sum, gga_type, ChecksumMismatch::Accept, true},
        {"no checksum", no_star, gga_type, ChecksumMismatch::Accept, false},
        {"another tag", gga, ReplayType{T::Gll, -1}, ChecksumMismatch::Reject, false},
        {"station sentence, checksum not tested", bad_sum, station, ChecksumMismatch::Reject, true},
        {"station sentence still needs the star", no_star, station, ChecksumMismatch::Reject, false},
        {"station block without checksum", ">,37=5000.125,38=3000.5", blocks, ChecksumMismatch::Reject, true},
        {"not a station block", "37=5000.125,38=3000.5", blocks, ChecksumMismatch::Reject, false},
        {"empty", "", gga_type, ChecksumMismatch::Accept, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(accept_replayed(c.sentence, c.type, c.mismatch), c.accepted);
    }
}

// 48.1173 N 11.516666 E is zone 32, northing 5332401.246, easting 687299.575; 33.9 S 18.4 E is
// zone 34, northing 6245888.045, easting 259583.222.
TEST(SentencePosition, GeographicSentencesByTheirFields) {
    // The expected values are the zone 32 and zone 34 grid positions given in the comment above.
    const MapPosition munich{687299.575, 5332401.246};
    const MapPosition cape{259583.222, 6245888.045};
    struct Case {
        const char* name;
        std::string sentence;
        GpsSentenceType type;
        MapUnit units;
        std::optional<MapPosition> expected;
    };
    // Metre results are divided by these factors for feet and US survey feet maps.
    const double f = kFeetToMetres, us = kUsSurveyFeetToMetres;
    // Each type reads latitude and longitude from its own fields: GGA from field 2, POS from 5,
    // GLL from 1 and GGK from 4. A hemisphere letter that is not N/S or E/W, an empty or missing
    // field, text that is not a number, degrees without minutes, or a latitude over 90 or
    // longitude over 180 all give no position.
    const Case cases[] = {
        {"GGA", "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47", T::Gga, MapUnit::Metres, munich},
        {"GGA in feet", "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47", T::Gga, MapUnit::Feet,
         MapPosition{munich.x / f, munich.y / f}},
        {"GGA in US feet", "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47", T::Gga,
         MapUnit::UsSurveyFeet, MapPosition{munich.x / us, munich.y / us}},
        {"GGA south", "$GPGGA,123519,3354.000,S,01824.000,E,1,08,0.9,545.4,M,46.9,M,,*47", T::Gga, MapUnit::Metres,
         cape},
        {"POS", "$PASHR,POS,0,08,123519.00,4807.038,N,01131.000,E,545.4,,,,1.2,0.9*00", T::Pos, MapUnit::Metres, munich},
        {"GLL", "$GPGLL,4807.038,N,01131.000,E,123519,A*00", T::Gll, MapUnit::Metres, munich},
        {"GGK", "$PTNL,GGK,123519.00,010203,4807.038,N,01131.000,E,3,08,0.9,EHT545.4,M*00", T::Ggk, MapUnit::Metres,
         munich},
        {"minutes beyond 8 characters are cut", "$GPGLL,4807.0380009,N,01131.0000009,E,1,A*00", T::Gll,
         MapUnit::Metres, munich},
        {"hemisphere not N/S", "$GPGLL,4807.038,X,01131.000,E,123519,A*00", T::Gll, MapUnit::Metres, std::nullopt},
        {"hemisphere not E/W", "$GPGLL,4807.038,N,01131.000,N,123519,A*00", T::Gll, MapUnit::Metres, std::nullopt},
        {"no fix: empty fields", "$GPGGA,,,,,,0,,,,M,,M,,*66", T::Gga, MapUnit::Metres, std::nullopt},
        {"missing fields", "$GPGGA,123519,4807.038,N", T::Gga, MapUnit::Metres, std::nullopt},
        {"latitude not a number", "$GPGLL,ab07.038,N,01131.000,E,1,A*00", T::Gll, MapUnit::Metres, std::nullopt},
        {"degrees only", "$GPGLL,48,N,01131.000,E,1,A*00", T::Gll, MapUnit::Metres, std::nullopt},
        {"latitude beyond 90", "$GPGLL,9107.038,N,01131.000,E,1,A*00", T::Gll, MapUnit::Metres, std::nullopt},
        {"longitude beyond 180", "$GPGLL,4807.038,N,18131.000,E,1,A*00", T::Gll, MapUnit::Metres, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // sentence_position is called directly, without accept_replayed, so the checksums in these
        // cases play no part; the units digit -1 matters only to the station types.
        const std::optional<MapPosition> p = sentence_position(c.sentence, ReplayType{c.type, -1}, c.units);
        ASSERT_EQ(p.has_value(), c.expected.has_value());
        if (!p) continue;
        // A tolerance of 0.002 covers rounding in the grid positions written to three decimals.
        EXPECT_NEAR(p->x, c.expected->x, 0.002);
        EXPECT_NEAR(p->y, c.expected->y, 0.002);
    }
}

// LLK and LLQ give grid values in metres directly, the easting first. Station GGA sentences carry
// northing and easting in the latitude and longitude fields and a unit letter, and Trimble blocks
// label northing 37 and easting 38 in any order.
TEST(SentencePosition, GridAndTotalStationValues) {
    // The total-station factors are single-precision values.
    const double ft = static_cast<float>(0.3048f), us = static_cast<float>(0.3048006f);
    const double m_to_ft = static_cast<float>(3.28084f);
    // A GGA-shaped station sentence with 5000 as northing and 3000 as easting; the unit letter
    // goes into field 10.
    auto station = [](const char* unit) { return std::string("$GPGGA,0,5000.0,N,3000.0,E,1,0,0,0,") + unit + "*00"; };
    struct Case {
        const char* name;
        std::string sentence;
        ReplayType type;
        MapUnit units;
        std::optional<MapPosition> expected;
    };
    // With a metre unit letter the units digit plays no part. For feet, a units digit of -1 or 0
    // means international feet, 1 means US survey feet and 2 marks US feet in a Trimble block.
    // Values already in the map's units are left unchanged, as is a station value with the unknown
    // digit 7. The label "137=" does not count as 37, so that block has no northing; block values
    // are read in single precision.
    const Case cases[] = {
        {"LLK", "$GPLLK,123519,010203,3000.5,M,5000.25,M,3,08,0.9,0.1,M*00", {T::Llk, -1}, MapUnit::Metres,
         MapPosition{3000.5, 5000.25}},
        {"LLQ in feet", "$GPLLQ,123519,010203,3000.5,M,5000.25,M,3,08,0.9,0.1,M*00", {T::Llq, -1}, MapUnit::Feet,
         MapPosition{3000.5 / kFeetToMetres, 5000.25 / kFeetToMetres}},
        {"LLK without northing", "$GPLLK,123519,010203,3000.5,M,,M*00", {T::Llk, -1}, MapUnit::Metres, std::nullopt},
        {"station in metres", station("M"), {T::RtsPgga, 1}, MapUnit::Metres, MapPosition{3000.0, 5000.0}},
        {"station metres to feet", station("M"), {T::RtsPgga, 0}, MapUnit::Feet, MapPosition{3000 * m_to_ft, 5000 * m_to_ft}},
        {"station feet, blank units", station("F"), {T::RtsPgga, -1}, MapUnit::Metres, MapPosition{3000 * ft, 5000 * ft}},
        {"station feet, units 0", station("F"), {T::RtsPgga, 0}, MapUnit::Metres, MapPosition{3000 * ft, 5000 * ft}},
        {"station US feet", station("F"), {T::RtsPgga, 1}, MapUnit::Metres, MapPosition{3000 * us, 5000 * us}},
        {"station US feet to US feet", station("F"), {T::RtsPgga, 1}, MapUnit::UsSurveyFeet, MapPosition{3000, 5000}},
        {"station, unknown units digit", station("F"), {T::RtsPgga, 7}, MapUnit::Feet, MapPosition{3000, 5000}},
        {"station without easting", "$GPGGA,0,5000.0,N,,E*00", {T::RtsPgga, 0}, MapUnit::Metres, std::nullopt},
        {"block in metres", ">,37=5000.125,38=3000.5", {T::RtsTrimble, 0}, MapUnit::Metres, MapPosition{3000.5, 5000.125}},
        {"block in feet", ">,37=5000.125,38=3000.5", {T::RtsTrimble, 1}, MapUnit::Metres,
         MapPosition{3000.5 * kFeetToMetres, 5000.125 * kFeetToMetres}},
        {"block in feet on a feet map", ">,37=5000.125,38=3000.5", {T::RtsTrimble, 1}, MapUnit::Feet,
         MapPosition{3000.5, 5000.125}},
        {"block in US feet", ">38=3000.5,37=5000.125,", {T::RtsTrimble, 2}, MapUnit::Metres,
         MapPosition{3000.5 * kUsSurveyFeetToMetres, 5000.125 * kUsSurveyFeetToMetres}},
        {"values in single precision", ">,37=5000.1234567,38=1.1", {T::RtsTrimble, 0}, MapUnit::Metres,
         MapPosition{static_cast<float>(1.1), static_cast<float>(5000.1234567)}},
        {"block with only 37", ">,37=5000.125,", {T::RtsTrimble, 1}, MapUnit::Metres, std::nullopt},
        {"label inside another label", ">,137=5000.125,38=3000.5", {T::RtsTrimble, 0}, MapUnit::Metres, std::nullopt},
        {"label without a number", ">,37=abc,38=3000.5", {T::RtsTrimble, 0}, MapUnit::Metres, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<MapPosition> p = sentence_position(c.sentence, c.type, c.units);
        ASSERT_EQ(p.has_value(), c.expected.has_value());
        if (!p) continue;
        // The tolerance of 1e-6 checks the single-precision factors and values exactly, not just
        // to the millimetre.
        EXPECT_NEAR(p->x, c.expected->x, 1e-6);
        EXPECT_NEAR(p->y, c.expected->y, 1e-6);
    }
}

}  // namespace
}  // namespace zel
