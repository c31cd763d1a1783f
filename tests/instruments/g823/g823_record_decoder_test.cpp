// G823 readings read back from their sentence records: one position per sensor at the header's
// cross-line offset, its field and signal as the live handler shows them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/records/sentence_records.h"
#include "instruments/family/record_decoder.h"
#include "tests/support/decode_reading.h"
#include "tests/support/recorded_reading.h"
#include "tools/devsim/g823_sentence.h"

namespace zel {
namespace {

using test::Values;

// The sentence as the framer hands it over, its "$" replaced by the marker letter, read back from
// its records.
std::string recorded(const std::vector<devsim::G823Block>& blocks, char letter) {
    std::string sentence = devsim::g823_sentence(blocks);
    sentence = letter + sentence.substr(1, sentence.size() - 3);
    return test::sentence_text(reading_sentence_records<kLongRecord>(sentence, 7, 1000));
}

HeaderValues g823_header(int sensors) {
    HeaderValues header;
    header.type = InstrumentType::G823;
    header.sensor_count = sensors;
    header.g823_sensor_offsets = {0.0, 0.5, -0.5, 1.0, -1.0, 1.5};
    return header;
}

TEST(G823RecordDecoder, EachSensorLiesAtTheHeadersCrossOffset) {
    const std::optional<RecordDecoder> decoder = record_decoder(g823_header(3));
    ASSERT_TRUE(decoder);
    EXPECT_TRUE(decoder->sentence_family);
    EXPECT_EQ(decoder->reading_kinds, "T");
    EXPECT_EQ(decoder->sensor_cross_offsets, (std::vector<double>{0.0, 0.5, -0.5}));
    ASSERT_EQ(decoder->columns.size(), 2u);
    EXPECT_EQ(decoder->columns[0].name, "total_field");
    EXPECT_EQ(decoder->columns[0].unit, "nT");
    EXPECT_EQ(decoder->columns[1].name, "signal");
    // A sensor count the instrument cannot have leaves nothing to decode by.
    EXPECT_FALSE(record_decoder(g823_header(0)));
    EXPECT_FALSE(record_decoder(g823_header(7)));
}

TEST(G823RecordDecoder, SensorsGiveTheirFieldAndSignal) {
    struct Case {
        int sensors;
        std::vector<devsim::G823Block> blocks;
        char letter;
        std::vector<Values> expected;  // per sensor: field, signal
        int marker;
    };
    const Case cases[] = {
        {1, {{false, 48123.456, 812}}, 'T', {{double(48123.456f), 812}}, 0},
        // An invalid reading holds no field; its signal is still shown.
        {3,
         {{false, 47000.001, 1200}, {true, 48000.0, 799}, {false, -123.25, 0}},
         'M',
         {{double(47000.001f), 1200}, {std::nullopt, 799}, {-123.25, 0}},
         kMarkedReading},
        // Blocks beyond the sensor count are not read.
        {2,
         {{false, 1.5, 1}, {false, 2.5, 2}, {false, 3.5, 3}},
         'T',
         {{1.5, 1}, {2.5, 2}},
         0},
        {6,
         {{false, 10.0, 1}, {false, 20.0, 2}, {false, 30.0, 3}, {false, 40.0, 4}, {false, 50.0, 5}, {false, 60.0, 6}},
         'T',
         {{10.0, 1}, {20.0, 2}, {30.0, 3}, {40.0, 4}, {50.0, 5}, {60.0, 6}},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sensors);
        const RecordDecoder decoder = *record_decoder(g823_header(c.sensors));
        const DecodedRecord decoded = test::decode(decoder, recorded(c.blocks, c.letter), 'T');
        ASSERT_EQ(decoded.sensors.size(), c.expected.size());
        for (std::size_t k = 0; k < c.expected.size(); ++k) {
            EXPECT_EQ(decoded.sensors[k].sensor, static_cast<int>(k));
            EXPECT_TRUE(test::values_near(decoded.sensors[k].values, c.expected[k])) << "sensor " << k + 1;
        }
        EXPECT_EQ(decoded.marker, c.marker);
    }
}

TEST(G823RecordDecoder, SentencesShortOfTheirBlocksOrWithoutMarkerLetterGiveNone) {
    const RecordDecoder decoder = *record_decoder(g823_header(2));
    const std::string whole = recorded({{false, 1.5, 1}, {false, 2.5, 2}}, 'T');
    EXPECT_FALSE(test::decode(decoder, whole, 'T').sensors.empty());
    for (const std::string& sentence :
         {std::string(), whole.substr(0, 20), "$" + whole.substr(1), std::string(40, ' ')}) {
        SCOPED_TRACE(sentence);
        EXPECT_TRUE(test::decode(decoder, sentence, 'T').sensors.empty());
    }
}

}  // namespace
}  // namespace zel
