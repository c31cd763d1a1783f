#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/records/header_records.h"

// A family's reading records decoded into the values the operator saw, outside a run: the same
// decoders the handler and the profile rebuild use, with each channel's name and unit.
namespace zel {

struct ChannelColumn {
    std::string name;  // "conductivity_1m", "ch1", "gradient" ...: a column name, no blanks
    std::string unit;  // "nT", "mS/m", "ppt", "mV", ""
    int decimals = 2;
};

// One position's values of a reading, one per column (nothing where the reading holds no value).
struct SensorValues {
    int sensor = 0;  // index into RecordDecoder::sensor_cross_offsets
    std::vector<std::optional<double>> values;
};

// The marker of a reading recorded as marked (a marked kind letter or bit).
inline constexpr int kMarkedReading = 1;

// One reading's values. The caller keeps one for every reading: clearing it keeps the storage of
// its values, so that a file's readings cost no allocation each.
struct DecodedRecord {
    std::vector<SensorValues> sensors;  // empty: the record holds no reading of use
    // The reading's marker as recorded, 0 for none: kMarkedReading, or the EM38-MK2's status byte,
    // whose additions tell the external marker (16) from the soft marker (8). In Manual a marked
    // reading is the operator's reading itself and carries no marker, as on screen.
    int marker = 0;

    void clear();
    // A position's values after those added so far, `columns` of them, all without a value.
    std::vector<std::optional<double>>& add_sensor(int sensor, std::size_t columns);

private:
    std::vector<std::vector<std::optional<double>>> m_spare;  // values of sensors cleared
};

struct RecordDecoder {
    std::string_view reading_kinds;  // record kinds that start a reading
    bool sentence_family = false;    // a reading is a sentence over "=" records up to ">"
    std::vector<ChannelColumn> columns;  // the same for every sensor
    // Cross-line offset of each position to the left of the way walked, in the file's units;
    // one entry 0.0 for an instrument with one position.
    std::vector<double> sensor_cross_offsets{0.0};
    // A reading decoded with what is in force into `decoded`, which is cleared first: the sentence
    // (the records' text after their kinds, blanks after it allowed), or the record's columns 0..R-2.
    void decode(std::string_view reading, char record_kind, DecodedRecord& decoded) const {
        decoded.clear();
        fill(reading, record_kind, decoded);
    }
    // The family's part of decode: adds the reading's sensors to an empty record.
    std::function<void(std::string_view reading, char record_kind, DecodedRecord& decoded)> fill;
    // Records that change what is in force for the readings after them, in file order: every "O"
    // record after the header (the EM61 families' offsets, the EM38-MK2's calibration); records of
    // other kinds are passed over. None for other families.
    std::function<void(std::string_view record)> state_record;
};

// The decoder of the type the header names; nothing for a type without one (type 5, a header
// that names no instrument).
std::optional<RecordDecoder> record_decoder(const HeaderValues& header);

}  // namespace zel
