// EM38-MK2 readings read back from their binary records with the calibration in force: the
// header's records, then each calibration record after it.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "core/records/header_records.h"
#include "core/records/reading_records.h"
#include "instruments/family/record_decoder.h"
#include "tests/support/decode_reading.h"
#include "tests/support/recorded_reading.h"
#include "tools/devsim/em38mk2_frame.h"

namespace zel {
namespace {

using test::Values;
constexpr auto none = std::nullopt;

constexpr double kInphaseOne = 0.028819;
constexpr double kInphaseHalf = 0.00720475;

// Raw values read (r x 5 / 1024 - 160) x 8: 0x8100 is 10, 0x7F00 is -10, 0x8000 is 0.
constexpr std::uint16_t kTen = 0x8100;
constexpr std::uint16_t kMinusTen = 0x7F00;

// The 14 frame bytes in the record the handler writes, with its kind and status byte.
std::string recorded(std::uint8_t status, const devsim::Em38Mk2Raw& raw, char kind = 'T') {
    const std::string frame = devsim::em38mk2_frame(status, raw);
    std::array<std::uint8_t, 14> bytes{};
    std::copy_n(frame.begin(), bytes.size(), bytes.begin());
    bytes[0] = static_cast<std::uint8_t>(kind);
    return test::record_text(em38mk2_reading_record(bytes, 52000));
}

// The factors c0..c5 in force, written as the header's calibration records.
HeaderValues em38mk2_header(int type, const std::array<float, 6>& factors = {}) {
    HeaderValues header;
    header.type = InstrumentType::Em38Mk2;
    header.em38mk2_type = type;
    header.em38mk2_calibration = em38mk2_calibration_pairs(factors, {9, 9, 9, 9, 9, 9});
    return header;
}

TEST(Em38Mk2RecordDecoder, TypeTwoHasBothCoilPairsAndTypeOneTheFirst) {
    const RecordDecoder both = *record_decoder(em38mk2_header(2));
    ASSERT_EQ(both.columns.size(), 8u);
    EXPECT_EQ(both.columns[0].name, "conductivity_v_1m");
    EXPECT_EQ(both.columns[7].name, "inphase_h_05m");
    EXPECT_EQ(both.reading_kinds, "Tt23456");
    const RecordDecoder one = *record_decoder(em38mk2_header(1));
    ASSERT_EQ(one.columns.size(), 4u);

    // Conductivity 0.5, inphase 0.5, conductivity 1.0, inphase 1.0, then two auxiliary values.
    const devsim::Em38Mk2Raw raw{kMinusTen, kTen, kTen, kTen, 0x0A0D, 0x00FF};
    const std::string vertical = recorded(devsim::em38mk2_status('V', false), raw);
    EXPECT_TRUE(test::values_near(test::decode(both, vertical, 'T').sensors.at(0).values,
                                  {10.0, none, 10 * kInphaseOne, none, -10.0, none, 10 * kInphaseHalf, none}));
    EXPECT_TRUE(
        test::values_near(test::decode(one, vertical, 'T').sensors.at(0).values, {10.0, none, 10 * kInphaseOne, none}));
    const std::string horizontal = recorded(devsim::em38mk2_status('H', false), raw, '2');
    EXPECT_TRUE(test::values_near(test::decode(both, horizontal, '2').sensors.at(0).values,
                                  {none, 10.0, none, 10 * kInphaseOne, none, -10.0, none, 10 * kInphaseHalf}));
}

TEST(Em38Mk2RecordDecoder, CalibrationFactorsInForceCorrectTheReadings) {
    // c0 inphase 1.0 V, c1 inphase 0.5 V, c2 inphase 1.0 H, c3 inphase 0.5 H, c4 and c5 conductivity.
    RecordDecoder decoder = *record_decoder(em38mk2_header(2, {0.25f, 0.5f, 0.75f, 1.0f, 1.5f, 2.5f}));
    const devsim::Em38Mk2Raw raw{kTen, kTen, kTen, kTen, 0, 0};
    const std::string vertical = recorded(6, raw);
    const std::string horizontal = recorded(2, raw);
    EXPECT_TRUE(test::values_near(test::decode(decoder, vertical, 'T').sensors.at(0).values,
                                  {11.5, none, 10 * kInphaseOne - 0.25, none, 12.5, none, 10 * kInphaseHalf - 0.5,
                                   none}));
    EXPECT_TRUE(test::values_near(test::decode(decoder, horizontal, 'T').sensors.at(0).values,
                                  {none, 11.5, none, 10 * kInphaseOne - 0.75, none, 12.5, none,
                                   10 * kInphaseHalf - 1.0}));
    // A calibration written in the run: "O1" holds c4, "O3" c0; the others stay.
    decoder.state_record(test::record_text(em38mk2_calibration_record(1, -4.0, 1.5)));
    decoder.state_record(test::record_text(em38mk2_calibration_record(3, 0.125, 0.25)));
    decoder.state_record("*12:00:00.000       52000");
    EXPECT_TRUE(test::values_near(test::decode(decoder, vertical, 'T').sensors.at(0).values,
                                  {6.0, none, 10 * kInphaseOne - 0.125, none, 12.5, none, 10 * kInphaseHalf - 0.5,
                                   none}));
}

TEST(Em38Mk2RecordDecoder, TheMarkerIsTheRecordedStatusByte) {
    const devsim::Em38Mk2Raw raw{kTen, kTen, kTen, kTen, 0, 0};
    HeaderValues header = em38mk2_header(1);
    struct Case {
        std::uint8_t status;
        int marker;
    };
    // Unmarked 2 and 6; the meter's own marker; the external (16) and soft (8) marker additions.
    const Case cases[] = {{2, 0}, {6, 0}, {5, 5}, {6 + 16, 22}, {2 + 8, 10}, {6 + 16 + 8, 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.status));
        EXPECT_EQ(test::decode(*record_decoder(header), recorded(c.status, raw), 'T').marker, c.marker);
    }
    header.survey_mode = SurveyMode::Manual;
    EXPECT_EQ(test::decode(*record_decoder(header), recorded(22, raw), 'T').marker, 0);
}

TEST(Em38Mk2RecordDecoder, RecordsShortOfTheFrameGiveNone) {
    const RecordDecoder decoder = *record_decoder(em38mk2_header(2));
    const std::string record = recorded(6, {kTen, kTen, kTen, kTen, 0, 0});
    EXPECT_EQ(test::decode(decoder, record.substr(0, 14), 'T').sensors.size(), 1u);
    EXPECT_TRUE(test::decode(decoder, record.substr(0, 13), 'T').sensors.empty());
    EXPECT_TRUE(test::decode(decoder, "", 'T').sensors.empty());
}

}  // namespace
}  // namespace zel
