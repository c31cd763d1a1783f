/*
 * Decodes recorded "$PBAR" sentences for export with the live handler's parse_pbar, giving each
 * sensor in use one "gradient" value in nT. A field holding no number is left empty, and a record
 * in which no sensor holds a number is cleared.
 */
#include "instruments/grad601/grad601_record_decoder.h"

#include "instruments/grad601/grad601_reading.h"

namespace zel {

namespace {

constexpr std::string_view kPrefix = "$PBAR";

void decode_pbar(std::string_view sentence, int sensor_setting, DecodedRecord& decoded) {
    // A sentence without the "$PBAR" prefix leaves decoded untouched.
    if (!sentence.starts_with(kPrefix)) return;
    const Grad601Readings readings = parse_pbar(sentence, sensor_setting);
    bool any = false;
    for (int sensor = 0; sensor < readings.sensors; ++sensor) {
        // Each sensor in use gets one value slot, which stays empty unless its field held a
        // number.
        std::vector<std::optional<double>>& values = decoded.add_sensor(sensor, 1);
        // The screen shows 0 for a field that holds no number; the export leaves it empty.
        if (readings.numbers[static_cast<std::size_t>(sensor)]) {
            values[0] = readings.values[static_cast<std::size_t>(sensor)];
            any = true;
        }
    }
    // A sentence such as "$PBAR," with no numbers gives no record at all rather than sensors with
    // empty values.
    if (!any) decoded.clear();
}

}  // namespace

std::optional<RecordDecoder> grad601_record_decoder(const HeaderValues& header) {
    RecordDecoder decoder;
    decoder.reading_kinds = "T";
    decoder.sentence_family = true;
    decoder.columns = {{"gradient", "nT", 3}};
    // One cross offset per sensor, all 0; a setting other than 2 gives one.
    decoder.sensor_cross_offsets.assign(static_cast<std::size_t>(grad601_sensors(header.sensor_count)), 0.0);
    // The sensor setting is captured by value, so the decoder does not depend on header after it
    // returns.
    decoder.fill = [setting = header.sensor_count](std::string_view sentence, char, DecodedRecord& decoded) {
        decode_pbar(sentence, setting, decoded);
    };
    return decoder;
}

}  // namespace zel
