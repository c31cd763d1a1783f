/*
 * Checks the text records written at the top of a data file: the tag line, the file-name line, the
 * GPS-setup line and the whole header block with the type's further records. Each writer is a
 * template on the record length, 27 bytes for the long layout and 24 for the short one.
 * record_length(type) says which length a type uses, so the tests build each line in its type's
 * own length and compare it with text made by line(). Every case changes only the HeaderValues
 * fields it is about.
 */
#include "core/records/header_records.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "record_test_support.h"

namespace zel {
namespace {

using test::line;
using test::text_of;

// Distinct digits, so that a value written in the wrong column shows.
HeaderValues distinct_digits(InstrumentType type) {
    HeaderValues v;
    v.type = type;
    v.gps_enabled = true;
    v.units = 0;
    v.survey_mode = SurveyMode::Wheel;
    v.sensor_size = 3;
    v.dipole_mode = 4;
    v.em_mode = 5;
    v.em31_type = 6;
    v.em38mk2_type = 2;
    v.sensor_count = 2;
    v.orientation = Orientation::Portrait;
    return v;
}

template <std::size_t R>
std::string tag_text(const HeaderValues& v) {
    // The record must pass is_text_record before its text is compared, so a layout fault shows as
    // a failed check and not only as a text mismatch.
    const auto record = tag_line<R>(v);
    EXPECT_TRUE(test::is_text_record(record));
    return text_of(record);
}

std::string tag_text_in_own_length(const HeaderValues& v) {
    // A type written in the wrong length would give a line of the wrong width, so the length comes
    // from the type rather than from the case.
    return record_length(v.type) == kLongRecord ? tag_text<kLongRecord>(v) : tag_text<kShortRecord>(v);
}

TEST(TagLine, HoldsTheTypesDigitsAfterTheTagVersionAndGpsText) {
    struct Case {
        InstrumentType type;
        const char* tag;
        const char* version;
        void (*adjust)(HeaderValues&);
        std::string expected;
    };
    const auto none = [](HeaderValues&) {};
    // Each expected line is the 9-character tag, the 3 version digits, GPS or GRD depending on
    // gps_enabled, and then digits taken from distinct_digits. Because those digits differ, the
    // Em31 line's trailing 4, 5 and 6 can only be dipole_mode, em_mode and em31_type. Short lines
    // have 23 characters before the line feed and long ones have 26. Type5 writes an all-blank tag
    // line.
    const std::vector<Case> cases = {
        {InstrumentType::Ferex, "ZELFX   W", "312", none, line("ZELFX   W312GPS031        ")},
        {InstrumentType::Grad601, "ZEL601  W", "327", [](HeaderValues& v) { v.gps_enabled = false; },
         line("ZEL601  W327GRD0 1 2      ")},
        {InstrumentType::G823, "ZEL823  W", "202",
         [](HeaderValues& v) { v.sensor_count = 6; v.orientation = Orientation::Landscape; },
         line("ZEL823  W202GPS0 1 6  2   ")},
        {InstrumentType::Em61, "ZEL61   W", "181", none, line("ZEL61   W181GPS031        ")},
        {InstrumentType::Em61Mk2, "ZELMK2  W", "327", none, line("ZELMK2  W327GPS031        ")},
        {InstrumentType::Em61Mk2, "ZELMK2H W", "327", [](HeaderValues& v) { v.em61mk2_variant = 3; },
         line("ZELMK2H W327GPS031  3     ")},
        {InstrumentType::Em31, "ZEL31   W", "324", none, line("ZEL31   W324GPS04156   ")},
        {InstrumentType::Em38B, "ZEL38B  W", "203", none, line("ZEL38B  W203GPS0415    ")},
        {InstrumentType::Em38Dd, "ZEL38D  W", "181", none, line("ZEL38D  W181GPS0415    ")},
        {InstrumentType::Em38, "ZEL38   W", "313", none, line("ZEL38   W313GPS0415    ")},
        {InstrumentType::Em34_3, "ZEL34   W", "100", none, line("ZEL34   W100GPS0415    ")},
        {InstrumentType::Type5, "", "", none, line(std::string(23, ' '))},
        {InstrumentType::Ice31, "ZELI31  W", "100", none, line("ZELI31  W100GPS0415    ")},
        {InstrumentType::Em38Mk2, "ZEL382  W", "327", none, line("ZEL382  W327GPS04152  3   ")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        SCOPED_TRACE(type_number(c.type));
        // Each case starts from distinct_digits and then sets its tag and version. adjust runs
        // last so a case can override any value, as Grad601 does by turning GPS off.
        HeaderValues v = distinct_digits(c.type);
        v.header_tag = c.tag;
        v.version_digits = c.version;
        c.adjust(v);
        EXPECT_EQ(tag_text_in_own_length(v), c.expected);
    }
}

TEST(FileNameLine, HoldsTheBaseNameAndTheStationSpacingOfTheWorkingSurveyMode) {
    struct Case {
        const char* name;
        InstrumentType type;
        SurveyMode mode;
        const char* base_name;
        std::string expected;
    };
    // The spacing column depends on the survey mode: Auto writes reading_interval_s, Wheel writes
    // wheel_increment and Manual writes manual_increment. In the Em31 and Em38Mk2 cases, Manual
    // writes samples_per_reading as a whole number instead. The base name is cut after nine
    // characters, so ABCDEFGHIJKL becomes ABCDEFGHI, and decimal values print with three decimals,
    // 0.1 as 0.100 and -1.25 as -1.250.
    const std::vector<Case> cases = {
        {"auto: reading interval", InstrumentType::Grad601, SurveyMode::Auto, "120914A",
         line("Hm120914A    0.100        ")},
        {"wheel increment, name cut after nine", InstrumentType::Grad601, SurveyMode::Wheel, "ABCDEFGHIJKL",
         line("HmABCDEFGHI  0.500        ")},
        {"manual increment below type 0", InstrumentType::Em61, SurveyMode::Manual, "a",
         line("Hma         -1.250        ")},
        {"manual samples in the EM family", InstrumentType::Em31, SurveyMode::Manual, "120914A",
         line("Hm120914A       10     ")},
        {"manual samples for the EM38-MK2", InstrumentType::Em38Mk2, SurveyMode::Manual, "",
         line("Hm" + std::string(9, ' ') + "     10" + std::string(8, ' '))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HeaderValues v;
        v.type = c.type;
        v.survey_mode = c.mode;
        v.base_name = c.base_name;
        // All four spacing values are set in every case and all differ, so the written number
        // shows which one the mode selected.
        v.reading_interval_s = 0.1;
        v.wheel_increment = 0.5;
        v.manual_increment = -1.25;
        v.samples_per_reading = 10;
        const std::string text = record_length(c.type) == kLongRecord ? text_of(file_name_line<kLongRecord>(v))
                                                                      : text_of(file_name_line<kShortRecord>(v));
        EXPECT_EQ(text, c.expected);
    }
}

TEST(GpsSetupLine, FollowsEachColumnRule) {
    struct Case {
        const char* name;
        void (*adjust)(HeaderValues&);
        std::string expected;  // columns 15 to 20
    };
    // From these cases, column 15 is blank except for Em61Mk2, where it holds em61mk2_output_flag
    // or, with minelab_f3 set, f3_decimation. Column 16 is the orientation, 3 for Portrait and 2
    // for Landscape, and is blank when storage_location is 0. Column 17 holds the RTS units, 18
    // max_gps_display and 19 the sentence type, with 8 written as 9. Column 20 is 1 only when both
    // the instrument and GPS are enabled.
    const std::vector<Case> cases = {
        {"portrait, GGA, instrument and GPS on", [](HeaderValues&) {}, " 3 011"},
        {"storage location 0 leaves the orientation blank", [](HeaderValues& v) { v.storage_location = 0; },
         "   011"},
        {"landscape", [](HeaderValues& v) { v.orientation = Orientation::Landscape; }, " 2 011"},
        {"RTS pGGA units, 2 Hz",
         [](HeaderValues& v) { v.gps_sentence_type = 7; v.rts_pgga_units = 1; v.max_gps_display = 1; }, " 31171"},
        {"RTS Trimble is written as 9 with its own units",
         [](HeaderValues& v) { v.gps_sentence_type = 8; v.rts_trimble_units = 2; }, " 32091"},
        {"GPS off", [](HeaderValues& v) { v.gps_enabled = false; }, " 3 010"},
        {"instrument off writes 0 whatever the GPS", [](HeaderValues& v) { v.instrument_enabled = false; },
         " 3 010"},
        {"EM61-MK2 handshake answered OK",
         [](HeaderValues& v) { v.type = InstrumentType::Em61Mk2; v.em61mk2_output_flag = 1; }, "13 011"},
        {"EM61-MK2 handshake answered OV",
         [](HeaderValues& v) { v.type = InstrumentType::Em61Mk2; v.em61mk2_output_flag = 0; }, "03 011"},
        {"MineLab F3 decimation",
         [](HeaderValues& v) { v.type = InstrumentType::Em61Mk2; v.minelab_f3 = true; v.f3_decimation = 3; },
         "33 011"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HeaderValues v;
        v.gps_x_offset = 0.5;
        v.gps_y_offset = -1.25;
        v.storage_location = 1;
        v.orientation = Orientation::Portrait;
        v.gps_sentence_type = 1;
        v.gps_enabled = true;
        v.instrument_enabled = true;
        c.adjust(v);
        // The offsets print in seven-column fields with two decimals, 0.5 as "   0.50" and -1.25
        // as "  -1.25", filling columns 1 to 14 after the G.
        EXPECT_EQ(text_of(gps_setup_line<kLongRecord>(v)), line("G   0.50  -1.25" + c.expected + "     "));
        // The short layout is checked by switching to Em38, a short-record type; this also
        // replaces the Em61Mk2 type that some cases set.
        v.type = InstrumentType::Em38;
        // Cases with a digit in column 15 depend on the Em61Mk2 type that was just replaced. Only
        // cases with a blank column 15 are compared in the short layout, which ends two columns
        // after column 20 instead of five.
        if (c.expected[0] == ' ') {
            EXPECT_EQ(text_of(gps_setup_line<kShortRecord>(v)), line("G   0.50  -1.25" + c.expected + "  "));
        }
    }
}

TEST(HeaderBlock, AddsTheFurtherHeaderRecordsOfTheType) {
    HeaderValues v;
    // The same HeaderValues serves every case with only its type changed, so the offsets of all
    // types are present at once and each type must write only its own.
    v.g823_sensor_offsets = {0.5, -0.5, 1.0, 2.0, 3.0, 4.0};
    v.channel_offsets = {12.5, -3.0};
    v.em38mk2_calibration = {{{1.5, -2.25}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {-1000.125, 99999.5}}};

    struct Case {
        InstrumentType type;
        std::vector<std::string> further;
    };
    // G823 writes its six sensor offsets two to a G record with two decimals, and Em61 writes one
    // O record per channel offset. Em38Mk2 writes six numbered records, O1 to O6, of three-decimal
    // pairs. Grad601 and Ferex add nothing after the first three records.
    const std::vector<Case> cases = {
        {InstrumentType::Grad601, {}},
        {InstrumentType::Ferex, {}},
        {InstrumentType::G823,
         {line("G   0.50  -0.50           "), line("G   1.00   2.00           "),
          line("G   3.00   4.00           ")}},
        {InstrumentType::Em61, {line("O    12.50                "), line("O    -3.00                ")}},
        {InstrumentType::Em38Mk2,
         {line("O1     1.500     -2.250   "), line("O2     0.000      0.000   "), line("O3     0.000      0.000   "),
          line("O4     0.000      0.000   "), line("O5     0.000      0.000   "),
          line("O6 -1000.125  99999.500   ")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(type_number(c.type));
        v.type = c.type;
        const auto block = header_block<kLongRecord>(v);
        // Every block begins with the tag, file-name and GPS-setup lines, in that order, so the
        // expected size is three plus the further records.
        ASSERT_EQ(block.size(), 3 + c.further.size());
        EXPECT_EQ(text_of(block[0]), text_of(tag_line<kLongRecord>(v)));
        EXPECT_EQ(text_of(block[1]), text_of(file_name_line<kLongRecord>(v)));
        EXPECT_EQ(text_of(block[2]), text_of(gps_setup_line<kLongRecord>(v)));
        for (std::size_t k = 0; k < c.further.size(); ++k) EXPECT_EQ(text_of(block[3 + k]), c.further[k]);
        for (const auto& record : block) EXPECT_TRUE(test::is_text_record(record));
    }
}

}  // namespace
}  // namespace zel
