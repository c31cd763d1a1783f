#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "display/profile/trace_segment.h"
#include "instruments/grad601/row_conversion.h"
#include "platform/files/record_file.h"

// The profile of the current survey line, read back from the open data file: the file is read
// backwards from its end, one record at a time, each reading record turned back into rows with
// the live handler's conversions, until the line's "Z" record or the window's left edge.
namespace zel {

// Rows of one reading, per channel; channels beyond `channels` of the family are ignored.
using ReadingRows = std::array<std::int32_t, kRebuildChannels>;

// One channel's row, for families whose channels report one record each.
struct ChannelReading {
    std::size_t channel = 0;
    std::int32_t row = 0;
};

// Rows of one reading that fills some channels only, with the channels it filled.
struct PresentRows {
    ReadingRows rows{};
    std::array<bool, kRebuildChannels> present{};
};

// How an instrument family's readings are found and decoded.
struct RebuildFamily {
    std::string_view reading_kinds;  // record kinds that start a reading
    // A reading is a sentence spread over "=" records up to its ">" trailer, cut after this
    // many characters; 0: a reading is the one record itself (its columns 0..R-2).
    std::size_t sentence_cut = 0;
    std::size_t channels = 0;  // channels that exist in this configuration
    std::function<ReadingRows(std::string_view reading)> rows;
    // Where offsets are recorded (the EM61 families): each "O" record met, newest first. The
    // readings before a nulling were drawn with the offsets in force then.
    std::function<void(std::string_view record)> offset_record;
    // Families whose channels report one at a time (the Ferex): each reading record holds one
    // channel's reading, or none of use; x moves two pixels left only when that channel already
    // has a point at the current x. Set, it takes the place of `rows`.
    std::function<std::optional<ChannelReading>(std::string_view record)> channel_reading;
    // Families whose reading records fill some channels only (the EM family): a point for each
    // channel the record filled. x moves two pixels left only after a record of one of
    // `step_kinds`, so that the records of other kinds that follow it in the file (a station's
    // later readings) share its column. Set, it takes the place of `rows`.
    std::function<PresentRows(std::string_view record)> present_rows;
    std::string_view step_kinds;
};

// GRAD601: numeric fields 1 and 2 of the sentence, sensor 1 in channel 0, sensor 2 in channel 1
// with two sensors; a sensor setting other than 1 or 2 gives no channel.
RebuildFamily grad601_rebuild_family(int sensor_setting, RowScale profile, std::size_t record_length);
// G823: one channel per sensor, from the sentence cut after its sensors' blocks; a sensor setting
// outside 1 to 6 gives no channel.
RebuildFamily g823_rebuild_family(int sensor_setting, RowScale profile);
// MineLab F3: two signed 16-bit values, least significant byte first, in columns 2-3 and 4-5.
RebuildFamily minelab_f3_rebuild_family(RowScale profile);

struct RebuildView {
    int sample_x = 167;  // column of the newest reading
    std::array<bool, kRebuildChannels> shown{};
};

// Reads the file at path backwards from its last whole record: a torn record at the very end
// (a failed write) is passed over rather than misread as records shifted by its length. Stops
// at the "Z" record, when x falls below 0, or at the start of the file. Nothing is written and
// the writers' position is not touched.
std::vector<TraceSegment> rebuild_profile(const std::filesystem::path& path, std::size_t record_length,
                                          const RebuildFamily& family, const RebuildView& view);

// The open data file's profile; nothing when no file is open.
std::vector<TraceSegment> rebuild_profile(const platform::RecordFile& data_file, std::size_t record_length,
                                          const RebuildFamily& family, const RebuildView& view);

}  // namespace zel
