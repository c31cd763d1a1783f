/*
 * Builds the table's columns: a fixed block of file, time, position and fix columns, then one
 * column per distinct channel met in any file, then marker, kind, flag and note.
 */
#include "export/program/export_table.h"

#include <algorithm>

namespace zel {

// A channel "depth" with unit "m" becomes "depth[m]"; one with an empty unit keeps its bare name.
std::string channel_column_name(const ChannelColumn& channel) {
    return channel.unit.empty() ? channel.name : channel.name + "[" + channel.unit + "]";
}

// Channels match on name and unit together, so the same name with another unit gets its own
// column. Example: adding A and B returns FirstChannel+0 and +1; a later file adding B and C
// returns +1 and +2.
std::vector<std::size_t> ExportColumns::add_channels(const std::vector<ChannelColumn>& channels) {
    std::vector<std::size_t> indices;
    for (const ChannelColumn& c : channels) {
        auto at = std::find_if(m_channels.begin(), m_channels.end(), [&](const ChannelColumn& known) {
            return known.name == c.name && known.unit == c.unit;
        });
        if (at == m_channels.end()) at = m_channels.insert(m_channels.end(), c);
        indices.push_back(column::FirstChannel + static_cast<std::size_t>(at - m_channels.begin()));
    }
    return indices;
}

TableSchema ExportColumns::schema(int epsg) const {
    // The unit suffix names the easting and northing columns, for example "easting_ft".
    const std::string u(unit_suffix(m_units));
    using enum ColumnType;
    TableSchema s;
    s.epsg = epsg;
    s.columns = {
        {"file", Text, 0},        {"line", Text, 0},          {"line_number", Integer, 0},
        {"station", Real, 2},     {"local_time", Text, 0},    {"utc", Text, 0},
        {"tick", Integer, 0},     {"easting_" + u, Real, 3},  {"northing_" + u, Real, 3},
        {"utm_zone", Text, 0},    {"latitude", Real, 9},      {"longitude", Real, 9},
        {"fix_quality", Integer, 0}, {"hdop", Real, 1},       {"satellites", Integer, 0},
        {"fix_age_s", Real, 3},   {"sensor", Integer, 0},
    };
    // Channel columns follow in first-seen order, so the schema holds only the channels added
    // before it is built.
    for (const ChannelColumn& c : m_channels) s.columns.push_back({channel_column_name(c), Real, c.decimals});
    s.columns.push_back({"marker", Integer, 0});
    s.columns.push_back({"kind", Text, 0});
    s.columns.push_back({"flag", Text, 0});
    s.columns.push_back({"note", Text, 0});
    return s;
}

}  // namespace zel
