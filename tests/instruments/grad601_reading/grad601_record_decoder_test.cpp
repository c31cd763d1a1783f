// GRAD601 readings read back from their sentence records as the live handler read them.
#include <gtest/gtest.h>

#include <string>

#include "core/records/sentence_records.h"
#include "instruments/family/record_decoder.h"
#include "tests/support/decode_reading.h"
#include "tests/support/recorded_reading.h"
#include "tools/devsim/grad601_sentence.h"

namespace zel {
namespace {

using test::Values;

// The sentence as the framer hands it over (without CR LF), read back from its records.
std::string recorded(const std::string& sentence_with_crlf) {
    const std::string sentence = sentence_with_crlf.substr(0, sentence_with_crlf.size() - 2);
    return test::sentence_text(reading_sentence_records<kLongRecord>(sentence, 41, 5551212));
}

RecordDecoder grad601_decoder(int sensors) {
    HeaderValues header;
    header.type = InstrumentType::Grad601;
    header.sensor_count = sensors;
    std::optional<RecordDecoder> decoder = record_decoder(header);
    if (!decoder) ADD_FAILURE() << "no GRAD601 decoder";
    return decoder.value_or(RecordDecoder{});
}

TEST(Grad601RecordDecoder, EachSensorIsAPositionWithItsGradient) {
    const RecordDecoder decoder = grad601_decoder(2);
    EXPECT_EQ(decoder.reading_kinds, "T");
    EXPECT_TRUE(decoder.sentence_family);
    ASSERT_EQ(decoder.columns.size(), 1u);
    EXPECT_EQ(decoder.columns[0].name, "gradient");
    EXPECT_EQ(decoder.columns[0].unit, "nT");
    EXPECT_EQ(decoder.sensor_cross_offsets, (std::vector<double>{0.0, 0.0}));
    EXPECT_EQ(grad601_decoder(1).sensor_cross_offsets, std::vector<double>{0.0});
}

TEST(Grad601RecordDecoder, ReadingsAreTheSingleFloatsOfTheSentence) {
    struct Case {
        int sensors;
        std::string sentence;
        std::vector<Values> expected;  // per sensor
    };
    const Case cases[] = {
        {2, devsim::pbar_sentence(12.5, -3.7, 2), {{12.5}, {double(-3.7f)}}},
        {1, devsim::pbar_sentence(1234.5, 0.0, 1), {{1234.5}}},
        // A sentence of more than one record is read whole, not cut after the record length.
        {2, devsim::pbar_sentence(123456789.5, -987654321.5, 2), {{double(123456789.5f)}, {double(-987654321.5f)}}},
        // A sensor count the instrument cannot have is read as one sensor, as the handler does.
        {3, devsim::pbar_sentence(7.5, 8.5, 2), {{7.5}}},
        // A reading the sentence does not hold stays empty rather than reading 0.
        {2, devsim::pbar_sentence(-0.5, 0.0, 1), {{-0.5}, {std::nullopt}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sentence);
        const DecodedRecord decoded = test::decode(grad601_decoder(c.sensors), recorded(c.sentence), 'T');
        ASSERT_EQ(decoded.sensors.size(), c.expected.size());
        for (std::size_t k = 0; k < c.expected.size(); ++k) {
            EXPECT_EQ(decoded.sensors[k].sensor, static_cast<int>(k));
            EXPECT_TRUE(test::values_near(decoded.sensors[k].values, c.expected[k]));
        }
        EXPECT_EQ(decoded.marker, 0);
    }
}

// The export decodes every reading into one record: nothing of a reading may stay for the next.
TEST(Grad601RecordDecoder, ARecordReusedForEachReadingHoldsOnlyTheLast) {
    const RecordDecoder decoder = grad601_decoder(2);
    const std::string sentences[] = {
        recorded(devsim::pbar_sentence(12.5, -3.7, 2)), recorded(devsim::pbar_sentence(-0.5, 0.0, 1)),
        "$PBAR,,  ", recorded(devsim::pbar_sentence(7.5, 8.5, 2)), recorded(devsim::pbar_sentence(1.5, 0.0, 1)),
    };
    DecodedRecord reused;
    for (const std::string& sentence : sentences) {
        SCOPED_TRACE(sentence);
        decoder.decode(sentence, 'T', reused);
        const DecodedRecord fresh = test::decode(decoder, sentence, 'T');
        ASSERT_EQ(reused.sensors.size(), fresh.sensors.size());
        for (std::size_t k = 0; k < fresh.sensors.size(); ++k) {
            EXPECT_EQ(reused.sensors[k].sensor, fresh.sensors[k].sensor);
            EXPECT_TRUE(test::values_near(reused.sensors[k].values, fresh.sensors[k].values));
        }
    }
}

TEST(Grad601RecordDecoder, SentencesWithoutReadingsGiveNone) {
    const RecordDecoder decoder = grad601_decoder(2);
    for (const std::string sentence : {"", "$PBAR,", "$PBAR,,  ", "$GPGGA,1,2", "T$PBAR,1.0,2.0", "$PBA"}) {
        SCOPED_TRACE(sentence);
        EXPECT_TRUE(test::decode(decoder, sentence, 'T').sensors.empty());
    }
}

}  // namespace
}  // namespace zel
