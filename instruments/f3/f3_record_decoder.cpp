/*
 * Builds the F3 file decoder: T and M records start readings, each one sensor of two columns
 * filled by the live handler's own f3_channels. The marker is set when the first byte is the
 * marked letter.
 */
#include "instruments/f3/f3_record_decoder.h"

#include <algorithm>

#include "instruments/f3/f3_decoder.h"

namespace zel {

std::optional<RecordDecoder> f3_record_decoder(const HeaderValues&) {
    RecordDecoder decoder;
    decoder.reading_kinds = "TM";
    decoder.columns = {{"ch1", "", 0}, {"ch2", "", 0}};
    decoder.fill = [](std::string_view record, char, DecodedRecord& decoded) {
        // A record shorter than a sentence adds no sensor, so the reading counts as holding
        // nothing.
        if (record.size() < kF3SentenceSize) return;
        const std::array<std::int16_t, 2> channels = f3_channels(record);
        std::vector<std::optional<double>>& values = decoded.add_sensor(0, channels.size());
        std::copy(channels.begin(), channels.end(), values.begin());
        decoded.marker = record.front() == kF3MarkedReading ? kMarkedReading : 0;
    };
    return decoder;
}

}  // namespace zel
