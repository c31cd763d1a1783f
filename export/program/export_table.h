#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "export/program/export_options.h"
#include "export/table/table_writer.h"
#include "instruments/family/record_decoder.h"

// The columns of the exported table: where a reading was taken and how well its position is known,
// then the channels of every file's instrument, then the marker, the record's kind and flags.
namespace zel {

namespace column {
enum Fixed : std::size_t {
    File,
    Line,
    LineNumber,
    Station,
    LocalTime,
    Utc,
    Tick,
    Easting,
    Northing,
    UtmZone,
    Latitude,
    Longitude,
    FixQuality,
    Hdop,
    Satellites,
    FixAge,
    Sensor,
    FirstChannel,
};
}  // namespace column

class ExportColumns {
public:
    explicit ExportColumns(LengthUnit units) : m_units(units) {}

    // The channel columns of one file's instrument, merged by name and unit with those before; the
    // returned indices place the file's columns in the table.
    std::vector<std::size_t> add_channels(const std::vector<ChannelColumn>& channels);

    TableSchema schema(int epsg) const;
    std::size_t size() const { return column::FirstChannel + m_channels.size() + kTrailing; }
    std::size_t marker() const { return column::FirstChannel + m_channels.size(); }
    std::size_t kind() const { return marker() + 1; }
    std::size_t flag() const { return marker() + 2; }
    std::size_t note() const { return marker() + 3; }

private:
    static constexpr std::size_t kTrailing = 4;
    LengthUnit m_units;
    std::vector<ChannelColumn> m_channels;
};

// "conductivity_1m[mS/m]": a channel's column name with its unit.
std::string channel_column_name(const ChannelColumn& channel);

}  // namespace zel
