// Ferex readings read back from their records: each record one probe's reading, each probe a
// position of its own.
#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>

#include "core/records/reading_records.h"
#include "instruments/family/record_decoder.h"
#include "tests/support/decode_reading.h"
#include "tests/support/recorded_reading.h"
#include "tools/devsim/ferex_frame.h"

namespace zel {
namespace {

// Reads the frame string's chars as bytes for the record writer and returns the record as text,
// with tick 31000.
std::string recorded(int probe_digit, const std::string& frame, double reading) {
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(frame.data()), frame.size());
    return test::record_text(ferex_reading_record(probe_digit, bytes, reading, 31000));
}

// A header that gives only the Ferex type. If no decoder comes back, the failure is reported and a
// default decoder is returned, so each test still runs and fails on its own expectations.
RecordDecoder ferex_decoder() {
    HeaderValues header;
    header.type = InstrumentType::Ferex;
    std::optional<RecordDecoder> decoder = record_decoder(header);
    if (!decoder) ADD_FAILURE() << "no Ferex decoder";
    return decoder.value_or(RecordDecoder{});
}

// The decoder takes only T records, reads one column in nT, gives four sensors with zero cross
// offsets, and puts each reading on sensor probe - 1.
TEST(FerexRecordDecoder, EachRecordIsItsProbesReading) {
    const RecordDecoder decoder = ferex_decoder();
    EXPECT_EQ(decoder.reading_kinds, "T");
    EXPECT_EQ(decoder.sensor_cross_offsets, (std::vector<double>{0.0, 0.0, 0.0, 0.0}));
    ASSERT_EQ(decoder.columns.size(), 1u);
    EXPECT_EQ(decoder.columns[0].unit, "nT");
    struct Case {
        int probe;
        std::uint32_t counts;
        double reading;  // 0.128 nT a count, counts above 78125 negative from 262143
    };
    // For example, 7812 x 0.128 = 999.936, and 78126 lies above 78125, so it becomes 78126 -
    // 262143 = -184017 counts, which is -23554.176.
    const Case cases[] = {
        {1, 7812, 999.936}, {4, 84276, -22766.976}, {2, 0, 0.0}, {3, 78125, 10000.0}, {3, 78126, -23554.176},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.counts);
        const std::string frame = devsim::ferex_frame(c.probe, c.counts);
        const DecodedRecord decoded = test::decode(decoder, recorded(c.probe, frame, c.reading), 'T');
        ASSERT_EQ(decoded.sensors.size(), 1u);
        EXPECT_EQ(decoded.sensors[0].sensor, c.probe - 1);
        // Compared with a tolerance because the decoded value is a floating product of the counts.
        EXPECT_TRUE(test::values_near(decoded.sensors[0].values, {c.reading}));
        EXPECT_EQ(decoded.marker, 0);
    }
}

TEST(FerexRecordDecoder, FramesTheReaderWroteItselfHoldNoReading) {
    const RecordDecoder decoder = ferex_decoder();
    // A frame cut after three bytes, as the reader writes it while Logging: probe digit 0.
    const std::string cut = devsim::ferex_frame(2, 5000).substr(0, 3);
    EXPECT_TRUE(test::decode(decoder, recorded(0, cut, 0.0), 'T').sensors.empty());
    // A record with a probe digit but no frame bytes, and an empty record, each decode to no
    // sensors, just as the probe digit 0 record above does.
    EXPECT_TRUE(test::decode(decoder, "T5", 'T').sensors.empty());
    EXPECT_TRUE(test::decode(decoder, "", 'T').sensors.empty());
}

}  // namespace
}  // namespace zel
