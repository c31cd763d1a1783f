/*
 * Tests read_fix_sentence, which takes one fix sentence and a FixSentenceContext (sentence type,
 * field layout, display and unit choices) and returns a FixReading. A FixReading holds the parsed
 * values and a list of FieldWrite texts for status-line fields. The helpers build a context whose
 * layout matches the type, pick the last text written to a field, and rerun each reading with
 * texts skipped to check that no value depends on them. Cases cover GGA, GGK, POS, LLK, LLQ and
 * total-station GGA, both valid and rejected.
 */
#include "gps/fix/fix_sentence.h"

#include <cmath>
#include <string>

#include <gtest/gtest.h>

namespace zel {
namespace {

// 4807.038 N is 48 + 7.038/60 = 48.1173 degrees, and 01131.000 E is 11 + 31/60 = 11.51666…
// degrees.
constexpr std::string_view kGga = "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47";

FixSentenceContext context(GpsSentenceType type, int coordinate_display = 0, int units = 0) {
    FixSentenceContext c;
    c.type = type;
    // The layout comes from the setting selected by the type's own number, so every case reads its
    // fields at that type's positions without spelling them out.
    apply_sentence_type_setting(static_cast<int>(type), c.layout);
    c.coordinate_display = coordinate_display;
    c.units = units;
    return c;
}

// The text a field shows after the reading, or "(none)" when the field was not touched.
std::string written(const FixReading& r, StatusField field) {
    std::string shown = "(none)";
    // A later write to the same field replaces an earlier one, so the result is the last text the
    // reading left there.
    for (const FieldWrite& w : r.writes)
        if (w.field == field) shown = w.text;
    return shown;
}

// A survey file read back skips the texts: the values must not depend on them.
void expect_same_values_without_texts(std::string_view sentence, FixSentenceContext c) {
    const FixReading shown = read_fix_sentence(sentence, c);
    c.texts = FixTexts::Skipped;
    const FixReading values = read_fix_sentence(sentence, c);
    // Skipping texts must produce no writes at all, not just empty ones.
    EXPECT_TRUE(values.writes.empty());
    EXPECT_EQ(values.valid, shown.valid);
    EXPECT_EQ(values.coordinates, shown.coordinates);
    EXPECT_EQ(values.satellites, shown.satellites);
    EXPECT_EQ(values.quality, shown.quality);
    EXPECT_EQ(values.dop, shown.dop);
    EXPECT_EQ(values.latitude, shown.latitude);
    EXPECT_EQ(values.longitude, shown.longitude);
    EXPECT_EQ(values.grid_x, shown.grid_x);
    EXPECT_EQ(values.grid_y, shown.grid_y);
}

TEST(FixSentenceTest, GgaGivesTheTextsAndTheGeographicPosition) {
    const FixReading r = read_fix_sentence(kGga, context(GpsSentenceType::Gga));
    EXPECT_TRUE(r.valid);
    EXPECT_EQ(r.coordinates, FixCoordinates::Geographic);
    EXPECT_EQ(r.satellites, 8);
    EXPECT_EQ(r.quality, 1);
    EXPECT_FLOAT_EQ(*r.dop, 0.9f);
    // The 0.038 minutes left after 48°07' are 0.038*60 = 2.28 seconds, which the latitude text
    // shows with four decimals and a trailing blank.
    EXPECT_NEAR(r.latitude, 48.1173, 1e-12);
    EXPECT_NEAR(r.longitude, 11.516666666666667, 1e-12);
    EXPECT_EQ(written(r, StatusField::Satellites), "Sat:  8");
    EXPECT_EQ(written(r, StatusField::Quality), "AGPS");
    EXPECT_EQ(written(r, StatusField::North), "N");
    EXPECT_EQ(written(r, StatusField::Latitude), "48\u00B007'2.2800 ");
    EXPECT_EQ(written(r, StatusField::East), "E");
    EXPECT_EQ(written(r, StatusField::Longitude), "11\u00B031'0.0000 ");
    EXPECT_EQ(written(r, StatusField::Dop), "P:0.9");
}

TEST(FixSentenceTest, ValidityQualityTextsAndSigns) {
    struct Case {
        const char* name;
        GpsSentenceType type;
        std::string sentence;
        bool valid;
        int quality;              // as the warning mask sees it
        const char* quality_text;
        double latitude;
        const char* latitude_text;  // what the reading left in the field
    };
    // An empty expected text means the reading wrote an empty text, clearing the field, which
    // differs from "(none)". A rejected fix can still keep its parsed latitude, as with two
    // satellites. GGK keeps quality 0 valid, while POS mode 0 counts as quality 1 yet is labelled
    // NO FIX.
    const Case cases[] = {
        {"two satellites", GpsSentenceType::Gga,
         "$GPGGA,123519,4807.038,N,01131.000,E,1,02,0.9,545.4,M,46.9,M,,*47", false, 1, "NO FIX", 48.1173, ""},
        {"quality 0 with GGA", GpsSentenceType::Gga,
         "$GPGGA,123519,4807.038,N,01131.000,E,0,08,0.9,545.4,M,46.9,M,,*47", false, 0, "NO FIX", 48.1173, ""},
        {"RTK 6", GpsSentenceType::Gga,
         "$GPGGA,123519,4807.038,S,01131.000,W,6,08,0.9,545.4,M,46.9,M,,*47", true, 6, "RTK6", -48.1173, "48\u00B007'2.2800 "},
        {"a letter for the quality reads as quality 0", GpsSentenceType::Gga,
         "$GNGGA,123519,4807.038,N,01131.000,E,A,08,0.9,545.4,M,46.9,M,,*47", false, 0, "UNKW", 48.1173, ""},
        {"GGK does not judge quality 0", GpsSentenceType::Ggk,
         "$PTNL,GGK,102939.00,051910,4807.038,N,01131.000,E,0,08,1.2,EHT150.5,M*00", true, 0, "NO FIX", 48.1173, "48\u00B007'2.2800 "},
        {"POS mode 0 counts as AGPS but reads NO FIX", GpsSentenceType::Pos,
         "$PASHR,POS,0,08,123519.00,4807.038,N,01131.000,E,545.4,,0.0,0.0,0.0,2.1,1.0,1.8,1.2,GC00*00", true, 1,
         "NO FIX", 48.1173, "48\u00B007'2.2800 "},
        {"a hemisphere that is no hemisphere", GpsSentenceType::Gga,
         "$GPGGA,123519,4807.038,X,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47", false, 1, "AGPS", 0.0, ""},
        {"an empty latitude is no position on the equator", GpsSentenceType::Gga,
         "$GPGGA,123519,,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47", false, 1, "AGPS", 0.0, ""},
        {"a latitude beyond the pole", GpsSentenceType::Gga,
         "$GPGGA,123519,9507.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47", false, 1, "AGPS", 0.0, ""},
        {"a longitude that is no number", GpsSentenceType::Gga,
         "$GPGGA,123519,4807.038,N,nan00.000,E,1,08,0.9,545.4,M,46.9,M,,*47", false, 1, "AGPS", 48.1173, "48\u00B007'2.2800 "},
        {"a grid value that is no number", GpsSentenceType::Llk, "$GPLLK,123519,060199,nan,M,1000.25,M,3,08,1.5,M*00",
         false, 3, "RTK3", 0.0, "1000.25      m"},
        {"a sentence cut short", GpsSentenceType::Gga, "$GPGGA,123519,4807.038,N,011", false, 0, "", 48.1173, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FixReading r = read_fix_sentence(c.sentence, context(c.type));
        EXPECT_EQ(r.valid, c.valid);
        // Every case expects a quality, so -1 would show that the reading produced none.
        EXPECT_EQ(r.quality.value_or(-1), c.quality);
        EXPECT_EQ(written(r, StatusField::Quality), c.quality_text);
        EXPECT_NEAR(r.latitude, c.latitude, 1e-12);
        EXPECT_EQ(written(r, StatusField::Latitude), c.latitude_text);
        // Each case also checks that skipping texts leaves validity and every value unchanged.
        expect_same_values_without_texts(c.sentence, context(c.type));
    }
}

TEST(FixSentenceTest, GridValuesInTheMapUnitsAndTheChosenDisplay) {
    struct Case {
        const char* name;
        GpsSentenceType type;
        std::string sentence;
        int coordinate_display;
        int units;
        int rts_pgga_units;
        double grid_x;
        double grid_y;
        const char* latitude_text;
    };
    // Units 1 scales metres by 3.28084, so 1000.25 becomes 3281.66. Display 3 shows US feet, where
    // 1000.25 m reads 3281.65. An F in the total-station sentence means feet: 0.3048 m each, or
    // 0.304800609601219 m when rts_pgga_units is 1. Display 1 shows metres in both total-station
    // cases. The latitude field carries the second grid value.
    const Case cases[] = {
        {"LLK in metres", GpsSentenceType::Llk, "$GPLLK,123519,060199,2000.50,M,1000.25,M,3,08,1.5,M*00", 0, 0, 0,
         2000.5, 1000.25, "1000.25      m"},
        {"LLK on a map in feet", GpsSentenceType::Llk, "$GPLLK,123519,060199,2000.50,M,1000.25,M,3,08,1.5,M*00", 0, 1,
         0, 2000.5 * 3.28084, 1000.25 * 3.28084, "3281.66      ft"},
        {"LLQ shown in US feet", GpsSentenceType::Llq, "$GPLLQ,123519,060199,2000.50,M,1000.25,M,3,08,0.02,M*00", 3, 0,
         0, 2000.5, 1000.25, "3281.65      USft"},
        {"a total station in feet", GpsSentenceType::RtsPgga, "$GPGGA,123519,1000.0,,2000.0,,,,,,F*00", 1, 0, 0,
         2000.0 * 0.3048, 1000.0 * 0.3048, "304.80       m"},
        {"a total station in US feet", GpsSentenceType::RtsPgga, "$GPGGA,123519,1000.0,,2000.0,,,,,,F*00", 1, 0, 1,
         2000.0 * 0.304800609601219, 1000.0 * 0.304800609601219, "304.80       m"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FixSentenceContext ctx = context(c.type, c.coordinate_display, c.units);
        // context() does not set the total-station unit, so each case sets it here.
        ctx.rts_pgga_units = c.rts_pgga_units;
        const FixReading r = read_fix_sentence(c.sentence, ctx);
        expect_same_values_without_texts(c.sentence, ctx);
        EXPECT_TRUE(r.valid);
        EXPECT_EQ(r.coordinates, FixCoordinates::Grid);
        EXPECT_NEAR(r.grid_x, c.grid_x, 1e-9);
        EXPECT_NEAR(r.grid_y, c.grid_y, 1e-9);
        EXPECT_EQ(written(r, StatusField::Latitude), c.latitude_text);
        // Grid readings still write N into the North field.
        EXPECT_EQ(written(r, StatusField::North), "N");
    }
}

TEST(FixSentenceTest, PortraitOnSmallScreensShowsNoCoordinates) {
    FixSentenceContext c = context(GpsSentenceType::Gga);
    // With coordinates hidden, the four position fields get no write at all, not even an empty
    // one.
    c.coordinates_shown = false;
    const FixReading r = read_fix_sentence(kGga, c);
    EXPECT_TRUE(r.valid);
    for (StatusField f : {StatusField::North, StatusField::Latitude, StatusField::East, StatusField::Longitude})
        EXPECT_EQ(written(r, f), "(none)");
    EXPECT_EQ(written(r, StatusField::Satellites), "Sat:  8") << "the other fields are still written";
}

TEST(FixSentenceTest, TheSimulationBuildReadsSevenSatellites) {
    FixSentenceContext c = context(GpsSentenceType::Gga);
    // With satellites_fixed, the two satellites in the sentence read as seven, so the fix is not
    // rejected for too few satellites.
    c.satellites_fixed = true;
    const FixReading r =
        read_fix_sentence("$GPGGA,123519,4807.038,N,01131.000,E,1,02,0.9,545.4,M,46.9,M,,*47", c);
    EXPECT_TRUE(r.valid);
    EXPECT_EQ(written(r, StatusField::Satellites), "Sat:  7");
}

TEST(FixSentenceTest, MissingFieldsClearTheirStatusFields) {
    // A GGA cut after the quality: no HDOP field at all.
    const FixReading r = read_fix_sentence("$GPGGA,123519,4807.038,N,01131.000,E,1,08", context(GpsSentenceType::Gga));
    // A missing DOP field is cleared with an empty text and leaves dop without a value.
    EXPECT_EQ(written(r, StatusField::Dop), "");
    EXPECT_FALSE(r.dop.has_value());
    EXPECT_TRUE(r.valid) << "the satellites field runs to the end of the text";
}

}  // namespace
}  // namespace zel
