#include "instruments/g823/g823_record_decoder.h"

#include "instruments/g823/g823_sentence.h"

namespace zel {

namespace {

bool starts_reading(char letter) { return letter == kG823Plain || letter == kG823Marked; }

// The framer passes no sentence shorter than its marker letter and its blocks without the last
// separator; a shorter text was cut off.
void decode_g823(std::string_view sentence, int sensors, DecodedRecord& decoded) {
    if (sentence.size() < kG823BlockLength * static_cast<std::size_t>(sensors) || !starts_reading(sentence.front()))
        return;
    const G823Readings readings = decode_g823_sentence(sentence, sensors);
    for (int k = 0; k < readings.sensors; ++k) {
        const auto sensor = static_cast<std::size_t>(k);
        // The screen draws an invalid reading far below the profile; it holds no field value.
        std::vector<std::optional<double>>& values = decoded.add_sensor(k, 2);
        if (!readings.invalid[sensor]) values[0] = readings.values[sensor];
        values[1] = readings.signals[sensor];
    }
    decoded.marker = sentence.front() == kG823Marked ? kMarkedReading : 0;
}

}  // namespace

std::optional<RecordDecoder> g823_record_decoder(const HeaderValues& header) {
    const int sensors = g823_sensor_count(header.sensor_count);
    if (sensors == 0) return std::nullopt;
    RecordDecoder decoder;
    decoder.reading_kinds = "T";
    decoder.sentence_family = true;
    decoder.columns = {{"total_field", "nT", 3}, {"signal", "", 0}};
    decoder.sensor_cross_offsets.assign(header.g823_sensor_offsets.begin(),
                                        header.g823_sensor_offsets.begin() + sensors);
    decoder.fill = [sensors](std::string_view sentence, char, DecodedRecord& decoded) {
        decode_g823(sentence, sensors, decoded);
    };
    return decoder;
}

}  // namespace zel
