#include "instruments/f3/f3_record_decoder.h"

#include "instruments/f3/f3_decoder.h"

namespace zel {

std::optional<RecordDecoder> f3_record_decoder(const HeaderValues&) {
    RecordDecoder decoder;
    decoder.reading_kinds = "TM";
    decoder.columns = {{"ch1", "", 0}, {"ch2", "", 0}};
    decoder.decode = [](std::string_view record, char) {
        DecodedRecord decoded;
        if (record.size() < kF3SentenceSize) return decoded;
        const std::array<std::int16_t, 2> channels = f3_channels(record);
        decoded.sensors.push_back({0, {channels[0], channels[1]}});
        decoded.marker = record.front() == kF3MarkedReading ? kMarkedReading : 0;
        return decoded;
    };
    return decoder;
}

}  // namespace zel
