// EM61-MK2 readings read back from their records: the stored frame with the averaged reference,
// calibrated for its kind, type, sensor size and variant, less the offsets in force.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "core/records/line_block.h"
#include "core/records/reading_records.h"
#include "instruments/em61mk2/em61mk2_decoder.h"
#include "instruments/family/record_decoder.h"
#include "tests/support/decode_reading.h"
#include "tests/support/recorded_reading.h"
#include "tools/devsim/triggered_instrument.h"

namespace zel {
namespace {

using test::Values;

constexpr double kMilliVoltsPerCount = 4.8333;

int signed16(const std::string& frame, std::size_t at) {
    const auto high = static_cast<std::uint8_t>(frame[at]);
    const auto low = static_cast<std::uint8_t>(frame[at + 1]);
    return static_cast<std::int16_t>(high << 8 | low);
}

// One frame of the simulated instrument, its raw counts and reference, and the record the live
// handler writes of it once its reference ring holds that reference throughout.
struct Recorded {
    std::array<int, 4> counts{};
    int reference = 0;
    std::string record;
};

// What the simulated instrument sends: its frames' kind, gain byte, model and reference.
struct Sent {
    std::string kinds = "T";
    unsigned marker_every = 0;
    std::uint8_t gain = 0;
    int type = 0;
    int sensor_size = 0;
    std::optional<int> reference = std::nullopt;  // near the kind's nominal one when not given
};

Recorded recorded(const Sent& sent) {
    devsim::TriggeredSignal signal;
    signal.kinds = sent.kinds;
    signal.marker_every = sent.marker_every;
    signal.gain = sent.gain;
    signal.type = sent.type;
    signal.sensor_size = sent.sensor_size;
    signal.reference = sent.reference;
    std::mt19937 random(7);
    const std::string frame = devsim::em61mk2_frame(signal, 0, 0.3, random);
    Recorded r;
    for (std::size_t i = 0; i < 4; ++i) r.counts[i] = signed16(frame, 2 + 2 * i);
    r.reference = signed16(frame, 10);
    Em61Mk2Buffer buffer{};
    std::copy_n(frame.begin(), 14, buffer.begin());
    ReferenceRing ring;
    for (std::size_t k = 0; k < kReferenceRingSize; ++k) ring.fill(static_cast<float>(r.reference));
    decode_em61mk2_frame(buffer, {}, true, ring, {});
    const std::string_view stored(reinterpret_cast<const char*>(buffer.data()), 16);
    r.record = test::record_text(em61mk2_reading_record(stored, 4242));
    return r;
}

HeaderValues em61mk2_header(int type, int sensor_size, int variant) {
    HeaderValues header;
    header.type = InstrumentType::Em61Mk2;
    header.em61mk2_type = type;
    header.sensor_size = sensor_size;
    header.em61mk2_variant = variant;
    header.channel_offsets = {1.0, 2.0, 3.0, 4.0};
    return header;
}

TEST(Em61Mk2RecordDecoder, ChannelsAreCalibratedByKindTypeSizeAndVariant) {
    struct Case {
        const char* what;
        Sent sent;
        int type, sensor_size, variant;
        std::array<double, 4> factors;  // per channel, after the counts' millivolts and gain
        int gain;                       // of every channel
        double nominal;                 // the reference the kind's calibration holds to; 0: none
    };
    const Case cases[] = {
        {"standard", {.kinds = "T"}, 0, 0, 0, {2, 2, 2, 2}, 1, 3000},
        {"high power, 1 x 1 m, D", {.kinds = "D", .type = 1, .sensor_size = 1}, 1, 1, 0, {1.72, 2.54, 3.74, 6.07}, 1,
         2230},
        {"high power, 1 x 0.5 m, D",
         {.kinds = "D", .type = 1},
         1, 0, 0, {1.72, 2.54, 3.74, 6.07 * 1.114 * 1.112}, 1, 1840},
        {"E at gain 100, off its reference",
         {.kinds = "E", .gain = 255, .reference = 2000},
         0, 0, 0, {0.9025, 1.363, 2.026795, 3.018856}, 100, 1800},
        {"F", {.kinds = "F"}, 0, 0, 0, {0.9025, 1.363, 2.043, 12.152}, 1, 1800},
        {"variant 1, D", {.kinds = "D"}, 0, 0, 1, {1, 1, 1, 4 * 1.114 / 1.112}, 1, 3000},
        {"variant 2, not normalised", {.kinds = "T", .reference = 2500}, 0, 0, 2, {2, 2 * 0.8, 2 * 0.64, 2 * 0.6072}, 1,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Recorded r = recorded(c.sent);
        const double normalisation = c.nominal == 0 ? 1.0 : c.nominal / r.reference;
        Values expected;
        for (std::size_t i = 0; i < 4; ++i)
            expected.push_back(r.counts[i] * kMilliVoltsPerCount / c.gain * c.factors[i] * normalisation - (i + 1.0));
        const std::optional<RecordDecoder> decoder = record_decoder(em61mk2_header(c.type, c.sensor_size, c.variant));
        ASSERT_TRUE(decoder);
        const DecodedRecord decoded = test::decode(*decoder, r.record, r.record[0]);
        ASSERT_EQ(decoded.sensors.size(), 1u);
        EXPECT_TRUE(test::values_near(decoded.sensors[0].values, expected));
        EXPECT_EQ(decoded.marker, 0);
    }
}

TEST(Em61Mk2RecordDecoder, TheBluVariantHasTwoChannelsAndTheirDifference) {
    const Recorded r = recorded({});
    const std::optional<RecordDecoder> decoder = record_decoder(em61mk2_header(0, 0, 3));
    ASSERT_TRUE(decoder);
    ASSERT_EQ(decoder->columns.size(), 3u);
    EXPECT_EQ(decoder->columns[2].name, "chD");
    const double first = r.counts[0] * kMilliVoltsPerCount * 2 * 3000 / r.reference;
    const double second = r.counts[1] * kMilliVoltsPerCount * 2 / 1.66 * 3000 / r.reference;
    const double chd_factor = 2.7;  // the setting's default: the file does not keep it
    const DecodedRecord decoded = test::decode(*decoder, r.record, 'T');
    ASSERT_EQ(decoded.sensors.size(), 1u);
    EXPECT_TRUE(test::values_near(decoded.sensors[0].values,
                                  {first - 1.0, second - 2.0, first - second * chd_factor - 3.0}));
}

TEST(Em61Mk2RecordDecoder, OffsetRecordsChangeTheOffsetsForTheReadingsAfterThem) {
    const Recorded r = recorded({});
    RecordDecoder decoder = *record_decoder(em61mk2_header(0, 0, 0));
    // The channels less the offsets given.
    const auto less = [&r](std::array<double, 4> offsets) {
        Values values;
        for (std::size_t i = 0; i < 4; ++i)
            values.push_back(r.counts[i] * kMilliVoltsPerCount * 2 * 3000 / r.reference - offsets[i]);
        return values;
    };
    const auto decoded = [&] { return test::decode(decoder, r.record, 'T').sensors.at(0).values; };
    EXPECT_TRUE(test::values_near(decoded(), less({1, 2, 3, 4})));
    // A nulling's block: the new offsets, with those they replace.
    for (const ChannelOffset offset : {ChannelOffset{10.5, 1}, {20.25, 2}, {-30, 3}, {0, 4}})
        decoder.state_record(test::record_text(line_offset_record(offset)));
    EXPECT_TRUE(test::values_near(decoded(), less({10.5, 20.25, -30, 0})));
    // Records of other kinds change nothing; the next block starts again at channel 1.
    decoder.state_record("*12:00:00.000       4242");
    decoder.state_record(test::record_text(line_offset_record({7, 10.5})));
    EXPECT_TRUE(test::values_near(decoded(), less({7, 20.25, -30, 0})));
}

TEST(Em61Mk2RecordDecoder, MarkedKindsAreMarkersOutsideManual) {
    for (const char* kinds : {"T", "D", "E", "F"}) {
        SCOPED_TRACE(kinds);
        const Recorded marked = recorded({.kinds = kinds, .marker_every = 1});
        HeaderValues header = em61mk2_header(0, 0, 0);
        EXPECT_EQ(test::decode(*record_decoder(header), marked.record, marked.record[0]).marker, kMarkedReading);
        const Recorded plain = recorded({.kinds = kinds});
        EXPECT_EQ(test::decode(*record_decoder(header), plain.record, plain.record[0]).marker, 0);
        // In Manual the marked reading is the operator's reading itself.
        header.survey_mode = SurveyMode::Manual;
        EXPECT_EQ(test::decode(*record_decoder(header), marked.record, marked.record[0]).marker, 0);
    }
}

TEST(Em61Mk2RecordDecoder, RecordsTooShortForAFrameGiveNone) {
    const RecordDecoder decoder = *record_decoder(em61mk2_header(0, 0, 0));
    const Recorded r = recorded({});
    EXPECT_EQ(test::decode(decoder, r.record.substr(0, 13), 'T').sensors.size(), 1u);
    EXPECT_TRUE(test::decode(decoder, r.record.substr(0, 12), 'T').sensors.empty());
    EXPECT_TRUE(test::decode(decoder, "", 'T').sensors.empty());
}

}  // namespace
}  // namespace zel
