// EM61 readings read back from their records: both channels by range code and sensor, less the
// offsets in force.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "core/records/line_block.h"
#include "core/records/reading_records.h"
#include "instruments/family/record_decoder.h"
#include "tests/support/decode_reading.h"
#include "tests/support/recorded_reading.h"
#include "tools/devsim/triggered_instrument.h"

namespace zel {
namespace {

using test::Values;

// A frame of the simulated instrument with this range code, its values A and B as sent, and the
// record the live handler writes of it.
struct Recorded {
    // A and B as the instrument sent them, before any range factor, sensor factor or offset is
    // applied.
    double a = 0.0;
    double b = 0.0;
    std::string record;
};

// Seed 3 makes every call produce the same frame, so A and B match the record built from them; the
// range code goes in as the signal's gain.
Recorded recorded(std::uint8_t range, unsigned marker_every = 0) {
    devsim::TriggeredSignal signal;
    signal.model = devsim::TriggeredSignal::Model::Em61;
    signal.gain = range;
    signal.marker_every = marker_every;
    std::mt19937 random(3);
    const std::string frame = devsim::em61_frame(signal, 0, 0.5, random);
    const std::string sentence = frame.substr(0, frame.size() - 1);  // without its CR
    // Columns 2–6 and 7–11 follow the kind and range-code bytes, so a sentence "T", code, "  100",
    // "   40" gives a 100 and b 40.
    return {std::stod(sentence.substr(2, 5)), std::stod(sentence.substr(7, 5)),
            test::record_text(em61_reading_record(sentence, 9000))};
}

// The decoder subtracts these header offsets from channels 1 and 2; the expected values in the
// tests below are built with them.
HeaderValues em61_header(int sensor_size) {
    HeaderValues header;
    header.type = InstrumentType::Em61;
    header.sensor_size = sensor_size;
    header.channel_offsets = {0.5, 1.0};
    return header;
}

TEST(Em61RecordDecoder, ChannelsByRangeCodeAndSensorLessTheOffsets) {
    struct Case {
        const char* what;
        std::uint8_t range;
        int sensor_size;
        double a_factor;  // channel 1 of A
        double b_factor;  // channel 2 of B
        bool swapped;     // the hand-held sensor gives B as channel 1
    };
    // For example, range 8 with A = 100 expects 100 x 15 - 0.5 = 1499.5 on channel 1.
    const Case cases[] = {
        {"low range", 2, 0, 0.75, 0.75, false},
        {"range 0, a NUL in the record", 0, 0, 0.75, 0.75, false},
        {"range 8: channel 1 times 20", 8, 0, 15, 0.75, false},
        {"range 12: channel 2 times 20", 12, 0, 0.75, 15, false},
        {"range 4: both times 20", 4, 0, 15, 15, false},
        {"range 21: high", 21, 0, 0.1875, 0.1875, false},
        {"1 x 1 m sensor", 2, 1, 0.75 * 1.117, 0.75, false},
        {"hand-held sensor", 2, 3, 0.75, 0.75, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Recorded r = recorded(c.range);
        const std::optional<RecordDecoder> decoder = record_decoder(em61_header(c.sensor_size));
        ASSERT_TRUE(decoder);
        const DecodedRecord decoded = test::decode(*decoder, r.record, 'T');
        ASSERT_EQ(decoded.sensors.size(), 1u);
        // For the hand-held sensor, B fills channel 1 and takes a_factor, while A fills channel 2.
        const double first = c.swapped ? r.b : r.a;
        const double second = c.swapped ? r.a : r.b;
        EXPECT_TRUE(test::values_near(decoded.sensors[0].values,
                                      {first * c.a_factor - 0.5, second * c.b_factor - 1.0}));
        // marker_every is 0 here, so no frame is marked.
        EXPECT_EQ(decoded.marker, 0);
    }
}

TEST(Em61RecordDecoder, OffsetRecordsAndMarkers) {
    RecordDecoder decoder = *record_decoder(em61_header(0));
    EXPECT_EQ(decoder.reading_kinds, "TM");
    ASSERT_EQ(decoder.columns.size(), 2u);
    EXPECT_EQ(decoder.columns[0].unit, "mV");
    // With marker_every 1 the frame is marked, and it is decoded as kind 'M'.
    const Recorded marked = recorded(2, 1);
    // There is one offset record per channel, in order, with the new offset first. Channel 1 then
    // reads less -2.0 and channel 2 less 3.25, replacing the header's 0.5 and 1.0.
    for (const ChannelOffset offset : {ChannelOffset{-2.0, 0.5}, {3.25, 1.0}})
        decoder.state_record(test::record_text(line_offset_record(offset)));
    const DecodedRecord decoded = test::decode(decoder, marked.record, 'M');
    ASSERT_EQ(decoded.sensors.size(), 1u);
    EXPECT_TRUE(test::values_near(decoded.sensors[0].values, {marked.a * 0.75 + 2.0, marked.b * 0.75 - 3.25}));
    EXPECT_EQ(decoded.marker, kMarkedReading);
}

TEST(Em61RecordDecoder, RecordsShortOfTheValuesOrOfAnotherKindGiveNone) {
    const RecordDecoder decoder = *record_decoder(em61_header(0));
    const std::string record = recorded(2).record;
    // The cases are: 11 characters ending inside B, a kind outside "TM", and an empty record.
    for (const std::string& broken : {record.substr(0, 11), "X" + record.substr(1), std::string()}) {
        SCOPED_TRACE(broken);
        EXPECT_TRUE(test::decode(decoder, broken, 'T').sensors.empty());
    }
}

}  // namespace
}  // namespace zel
