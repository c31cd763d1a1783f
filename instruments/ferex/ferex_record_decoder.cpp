/*
 * Describes how Ferex "T" records become decoded rows: one gradient column in nT with three
 * decimals, every probe at cross offset 0, and each accepted record filling the single value of
 * its probe's sensor.
 */
#include "instruments/ferex/ferex_record_decoder.h"

#include "core/run/ferex_state.h"
#include "instruments/ferex/ferex_frame.h"

namespace zel {

std::optional<RecordDecoder> ferex_record_decoder(const HeaderValues&) {
    RecordDecoder decoder;
    decoder.reading_kinds = "T";
    decoder.columns = {{"gradient", "nT", 3}};
    decoder.sensor_cross_offsets.assign(kFerexProbes, 0.0);
    // A frame the reader wrote itself (probe digit 0) holds no reading.
    decoder.fill = [](std::string_view record, char, DecodedRecord& decoded) {
        if (const std::optional<FerexRecordReading> read = read_ferex_record(record))
            decoded.add_sensor(read->probe - 1, 1)[0] = read->reading;
    };
    return decoder;
}

}  // namespace zel
