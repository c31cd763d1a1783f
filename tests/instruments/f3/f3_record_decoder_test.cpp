// MineLab F3 readings read back from their records: a type -1 file whose tag names the F3.
#include <gtest/gtest.h>

#include <string>

#include "core/records/reading_records.h"
#include "instruments/family/record_decoder.h"
#include "tests/support/decode_reading.h"
#include "tests/support/recorded_reading.h"
#include "tools/devsim/f3_frame.h"

namespace zel {
namespace {

// The F3 sentence the reader hands over (its marker letter, then the frame) as its record holds it.
std::string recorded(std::int16_t channel1, std::int16_t channel2, char letter = 'T') {
    return test::record_text(f3_reading_record(letter + devsim::f3_frame(channel1, channel2), 600));
}

RecordDecoder f3_decoder() {
    HeaderValues header;
    header.type = InstrumentType::Em61Mk2;
    header.minelab_f3 = true;
    header.channel_offsets = {5.0, 6.0};  // nulled offsets the F3 does not subtract
    std::optional<RecordDecoder> decoder = record_decoder(header);
    if (!decoder) ADD_FAILURE() << "no F3 decoder";
    return decoder.value_or(RecordDecoder{});
}

TEST(F3RecordDecoder, TwoChannelCountsAndTheMarker) {
    const RecordDecoder decoder = f3_decoder();
    EXPECT_EQ(decoder.reading_kinds, "TM");
    ASSERT_EQ(decoder.columns.size(), 2u);
    EXPECT_EQ(decoder.columns[0].decimals, 0);
    struct Case {
        std::int16_t channel1, channel2;
        char letter;
        int marker;
    };
    // The frame bytes include 0x03 and 0x00, which the record keeps as they are.
    const Case cases[] = {{8208, 16432, 'T', 0}, {4355, -256, 'M', kMarkedReading}, {-32768, 32767, 'T', 0},
                          {3, 0, 'T', 0}};
    // One record for every case, as the export decodes: a marker does not stay for the next reading.
    DecodedRecord decoded;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.channel1);
        decoder.decode(recorded(c.channel1, c.channel2, c.letter), c.letter, decoded);
        ASSERT_EQ(decoded.sensors.size(), 1u);
        EXPECT_EQ(decoded.sensors[0].values, (test::Values{c.channel1, c.channel2}));
        EXPECT_EQ(decoded.marker, c.marker);
    }
    // The header's offsets are the EM61-MK2's: the F3 subtracts none and follows no offset records.
    EXPECT_FALSE(decoder.state_record);
}

TEST(F3RecordDecoder, RecordsShortOfBothChannelsGiveNone) {
    const std::string record = recorded(100, 200);
    EXPECT_TRUE(test::decode(f3_decoder(), record.substr(0, 5), 'T').sensors.empty());
    EXPECT_TRUE(test::decode(f3_decoder(), "", 'T').sensors.empty());
}

}  // namespace
}  // namespace zel
