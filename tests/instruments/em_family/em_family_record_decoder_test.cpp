// EM-family readings read back from their records: the channel slots each type fills, as the live
// handler decodes its frames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/records/reading_records.h"
#include "instruments/family/record_decoder.h"
#include "tests/support/decode_reading.h"
#include "tests/support/recorded_reading.h"
#include "tools/devsim/em_frame.h"

namespace zel {
namespace {

using devsim::EmComponent;
using devsim::EmModel;
using test::Values;

// A frame as the reader hands it over (without its CR) in the record the handler writes, its
// first character the station reading's kind.
std::string recorded(const std::string& frame, char kind = 'T') {
    // Drops the frame's last character, sets the first to `kind`, and writes the record at tick
    // 77000. The record's text is what the decoder gets.
    std::string sentence = frame.substr(0, frame.size() - 1);
    sentence[0] = kind;
    return test::record_text(em_family_reading_record(sentence, 77000));
}

// Builds the status byte from the model and parts, then a frame carrying two integer values.
std::string frame_of(EmModel model, devsim::EmStatusParts parts, int first, int second) {
    return devsim::em_frame(devsim::em_status(model, parts), first, second);
}

// Only the type and the two EM options are set. Every other header field keeps its default, such
// as the survey mode.
HeaderValues em_header(InstrumentType type, int em_mode = 0, int em31_type = 0) {
    HeaderValues header;
    header.type = type;
    header.em_mode = em_mode;
    header.em31_type = em31_type;
    return header;
}

// Each column as "name unit", so one vector comparison checks both.
std::vector<std::string> names(const RecordDecoder& decoder) {
    std::vector<std::string> out;
    for (const ChannelColumn& column : decoder.columns) out.push_back(column.name + " " + column.unit);
    return out;
}

// The four dipole types share the same four columns and reading kinds and have no sentence family.
// EM34-3 and Ice31 get their own columns, and Type 5 gets no decoder.
TEST(EmFamilyRecordDecoder, ColumnsAreTheSlotsEachTypeFills) {
    const std::vector<std::string> dipoles = {"conductivity_v mS/m", "conductivity_h mS/m", "inphase_v ppt",
                                              "inphase_h ppt"};
    for (const InstrumentType type :
         {InstrumentType::Em31, InstrumentType::Em38B, InstrumentType::Em38Dd, InstrumentType::Em38}) {
        SCOPED_TRACE(type_number(type));
        const std::optional<RecordDecoder> decoder = record_decoder(em_header(type));
        ASSERT_TRUE(decoder);
        EXPECT_EQ(names(*decoder), dipoles);
        EXPECT_EQ(decoder->reading_kinds, "T23456");
        EXPECT_FALSE(decoder->sentence_family);
    }
    EXPECT_EQ(names(*record_decoder(em_header(InstrumentType::Em34_3))),
              (std::vector<std::string>{"conductivity_v_10m mS/m", "conductivity_v_20m mS/m", "conductivity_v_40m mS/m",
                                        "conductivity_h_10m mS/m", "conductivity_h_20m mS/m",
                                        "conductivity_h_40m mS/m"}));
    EXPECT_EQ(names(*record_decoder(em_header(InstrumentType::Ice31))),
              (std::vector<std::string>{"conductivity_v mS/m", "inphase_v ppt"}));
    // Type 5 fills no slot any display draws.
    EXPECT_FALSE(record_decoder(em_header(InstrumentType::Type5)));
}

TEST(EmFamilyRecordDecoder, EachTypeFillsItsSlotsFromTheFrame) {
    const auto none = std::nullopt;
    struct Case {
        const char* what;
        HeaderValues header;
        std::string frame;
        Values expected;
    };
    // Worked numbers, from values -1200 and -400. EM31 range 6: -1200 × -0.25 = 300 and -400 ×
    // -0.0025 = 1.0. Range 4: -1200 × -0.025 = 30, and the short 2 m option divides 1.0 by 3.35.
    // EM31 mode 1 gives -1200 × -0.25 × 0.25 = 75. EM38B divisor 8: -400 × (-1/8) = 50 and -1200 ×
    // (-0.00288/8) = 0.432. EM38-DD inphase range 0: -1200 × -0.00288 = 3.456.
    const Case cases[] = {
        {"EM31 vertical, range 6: factor -0.25",
         em_header(InstrumentType::Em31),
         frame_of(EmModel::Em31, {.dipole = 'V', .range_code = 6}, -1200, -400),
         {300.0, none, 1.0, none}},
        {"EM31 horizontal, range 4, short 2 m",
         em_header(InstrumentType::Em31, 0, 1),
         frame_of(EmModel::Em31, {.dipole = 'H', .range_code = 4}, -1200, -400),
         {none, 30.0, none, 1.0 / 3.35}},
        {"EM31 inphase only",
         em_header(InstrumentType::Em31, 1),
         frame_of(EmModel::Em31, {.dipole = 'V', .range_code = 6}, -1200, -400),
         {none, none, 75.0, none}},
        {"EM38B divisor 8, range 1",
         em_header(InstrumentType::Em38B),
         frame_of(EmModel::Em38b, {.dipole = 'V', .divisor = 8, .range_code = 1}, -1200, -400),
         {50.0, none, 0.432, none}},
        {"EM38-DD conductivity pair, high range",
         em_header(InstrumentType::Em38Dd),
         frame_of(EmModel::Em38dd, {.range_code = 3, .component = EmComponent::Conductivity}, -1200, -400),
         {1200.0, 400.0, none, none}},
        {"EM38-DD inphase pair",
         em_header(InstrumentType::Em38Dd),
         frame_of(EmModel::Em38dd, {.range_code = 0, .component = EmComponent::Inphase}, -1200, -400),
         {none, none, 3.456, 1.152}},
        {"EM38 horizontal inphase",
         em_header(InstrumentType::Em38),
         frame_of(EmModel::Em38, {.dipole = 'H', .component = EmComponent::Inphase}, -1200, 0),
         {none, none, none, 3.456}},
        {"EM38 seven-character frame",
         em_header(InstrumentType::Em38),
         devsim::em_short_frame(devsim::em_status(EmModel::Em38, {.dipole = 'V'}), -1200),
         {120.0, none, none, none}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case is decoded as kind 'T'. A plain frame yields exactly one sensor, numbered 0,
        // with no marker.
        const DecodedRecord decoded = test::decode(*record_decoder(c.header), recorded(c.frame), 'T');
        ASSERT_EQ(decoded.sensors.size(), 1u);
        EXPECT_EQ(decoded.sensors[0].sensor, 0);
        EXPECT_TRUE(test::values_near(decoded.sensors[0].values, c.expected));
        EXPECT_EQ(decoded.marker, 0);
    }
}

// EM34 uses six slots: vertical 10/20/40 m in slots 0–2 and horizontal in 3–5. Horizontal 40 m at
// range 4 gives -1200 × -0.025 = 30 in slot 5. Vertical 10 m at range 0 gives -1200 × -0.00075 =
// 0.9 in slot 0.
TEST(EmFamilyRecordDecoder, Em34AndIce31FillTheirOwnSlots) {
    const auto none = std::nullopt;
    const RecordDecoder em34 = *record_decoder(em_header(InstrumentType::Em34_3));
    const std::string h40 = frame_of(EmModel::Em34, {.dipole = 'H', .range_code = 4, .spacing = 40}, -1200, 0);
    EXPECT_TRUE(test::values_near(test::decode(em34, recorded(h40), 'T').sensors.at(0).values,
                                  {none, none, none, none, none, 30.0}));
    const std::string v10 = frame_of(EmModel::Em34, {.dipole = 'V', .range_code = 0, .spacing = 10}, -1200, 0);
    EXPECT_TRUE(test::values_near(test::decode(em34, recorded(v10), 'T').sensors.at(0).values,
                                  {0.9, none, none, none, none, none}));
    const RecordDecoder ice31 = *record_decoder(em_header(InstrumentType::Ice31));
    // Ice31's first value reads 250 / 100 = 2.5 and its second is taken as it stands, 120.
    const DecodedRecord ice31_reading = test::decode(ice31, recorded(devsim::ice31_frame(250, 120)), 'T');
    EXPECT_TRUE(test::values_near(ice31_reading.sensors.at(0).values, {2.5, 120.0}));
}

// A marked frame decodes to the same values as an unmarked one and is flagged as a marked reading
// for every kind tried, except in Manual mode.
TEST(EmFamilyRecordDecoder, MarkedFramesAreMarkersOutsideManualAndLaterReadingsDecodeAlike) {
    const devsim::EmStatusParts parts{.dipole = 'V', .range_code = 6};
    const std::uint8_t status = devsim::em_status(EmModel::Em31, parts);
    // Bit 64 of the status byte is the marker bit. The rest of the status still decodes as range 6
    // vertical.
    const std::string marked = devsim::em_frame(status | 64, -1200, -400);
    HeaderValues header = em_header(InstrumentType::Em31);
    for (const char kind : {'T', '2', '6'}) {
        SCOPED_TRACE(kind);
        const DecodedRecord decoded = test::decode(*record_decoder(header), recorded(marked, kind), kind);
        EXPECT_EQ(decoded.marker, kMarkedReading);
        EXPECT_TRUE(test::values_near(decoded.sensors.at(0).values, {300.0, std::nullopt, 1.0, std::nullopt}));
    }
    // Bit 128 is no marker.
    EXPECT_EQ(test::decode(*record_decoder(header), recorded(devsim::em_frame(status | 128, 1, 1)), 'T').marker, 0);
    // In Manual a marked frame is the operator's reading itself.
    header.survey_mode = SurveyMode::Manual;
    // The same marked frame under a Manual header gives marker 0.
    EXPECT_EQ(test::decode(*record_decoder(header), recorded(marked), 'T').marker, 0);
}

// A five-character record and an empty record both decode to no sensor rather than to zero values.
TEST(EmFamilyRecordDecoder, RecordsShorterThanAnyFrameGiveNone) {
    const RecordDecoder decoder = *record_decoder(em_header(InstrumentType::Em31));
    EXPECT_TRUE(test::decode(decoder, "T&-12", 'T').sensors.empty());
    EXPECT_TRUE(test::decode(decoder, "", 'T').sensors.empty());
}

}  // namespace
}  // namespace zel
