/*
 * Builds the export decoder for EM61 reading records: two columns in mV, with offsets followed
 * from the header through follow_offsets. The fill callback decodes a record the same way the
 * rebuild does and adds one sensor with two values plus a marker.
 */
#include "instruments/em61/em61_record_decoder.h"

#include "instruments/em61/em61_frame.h"
#include "instruments/em61mk2/em61mk2_record_decoder.h"

namespace zel {

namespace {

constexpr int kChannels = 2;
// Kind, range code and the two values: what a record must hold to be decoded.
constexpr std::size_t kDecodedColumns = 12;

bool starts_reading(char kind) { return kind == 'T' || kind == 'M'; }

}  // namespace

std::optional<RecordDecoder> em61_record_decoder(const HeaderValues& header) {
    RecordDecoder decoder;
    decoder.reading_kinds = "TM";
    // As the screen labels readings 1 and 2.
    decoder.columns = {{"top_coil", "mV", 1}, {"bottom_coil", "mV", 1}};
    std::shared_ptr<const OffsetsInForce> offsets = follow_offsets(decoder, header, kChannels);
    // Captures the sensor size and survey mode from the header, so later header changes do not
    // affect this decoder.
    decoder.fill = [offsets, size = header.sensor_size, mode = header.survey_mode](std::string_view record, char,
                                                                                     DecodedRecord& decoded) {
        // Records too short to hold kind, range and both values, or of another kind, leave
        // `decoded` untouched.
        if (record.size() < kDecodedColumns || !starts_reading(record.front())) return;
        const Em61Mk2Values& o = offsets->offsets();
        const Em61Reading reading = decode_em61_record(record, size, {o[0], o[1]});
        std::vector<std::optional<double>>& values = decoded.add_sensor(0, kChannels);
        values[0] = reading.channels[0];
        values[1] = reading.channels[1];
        // The marker depends on both the record's kind and the survey mode taken from the header.
        decoded.marker = em61_marker(record.front(), mode);
    };
    return decoder;
}

}  // namespace zel
