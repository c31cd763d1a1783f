/*
 * Builds the rebuild description for Ferex records: kind "T" and one channel per probe. Its reader
 * maps each record to its probe's channel and profile row, and skips any record that
 * read_ferex_record rejects.
 */
#include "instruments/ferex/ferex_rebuild.h"

#include "core/run/ferex_state.h"
#include "instruments/ferex/ferex_frame.h"

namespace zel {

RebuildFamily ferex_rebuild_family(RowScale profile) {
    RebuildFamily family;
    family.reading_kinds = "T";
    family.channels = kFerexProbes;
    family.channel_reading = [profile](std::string_view record) -> std::optional<ChannelReading> {
        const std::optional<FerexRecordReading> read = read_ferex_record(record);
        if (!read) return std::nullopt;
        return ChannelReading{static_cast<std::size_t>(read->probe - 1), row_of(read->reading, profile)};
    };
    return family;
}

}  // namespace zel
