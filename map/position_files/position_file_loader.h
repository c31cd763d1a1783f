#pragma once

// Loading a position file: a data file whose GPS sentence records are replayed, or an ASCII
// table of coordinates. Either is read twice (count, then load), thinned to what memory allows,
// converted to map units and world pixels with the current map transform, and handed back in
// pixel-y order. Failures are return values; records or lines that give no position are skipped.

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "map/map_transform/map_transform.h"
#include "map/position_files/ascii_table.h"
#include "map/position_files/external_positions.h"
#include "map/position_files/file_passes.h"
#include "map/position_files/position_file_error.h"
#include "map/position_files/sentence_position.h"
#include "map/position_files/sentence_replay.h"

namespace zel {

struct PositionLoadOptions {
    MapUnit units = MapUnit::Metres;
    MapTransform transform;
    // The most positions held (position_limit() of the available memory); a file with more is
    // thinned.
    std::int64_t position_limit = 0;
    ChecksumMismatch checksum_mismatch = ChecksumMismatch::Reject;  // data files only
    ProgressCallback progress;
};

struct PositionFileLoad {
    PositionFileError error = PositionFileError::None;
    ExternalPositions positions;  // empty unless the load succeeded

    bool ok() const { return error == PositionFileError::None; }
    static PositionFileLoad failed(PositionFileError error) { return {error, {}}; }
};

PositionFileLoad load_data_file(const std::filesystem::path& path, const PositionLoadOptions& options);
PositionFileLoad load_ascii_file(const std::filesystem::path& path, const AsciiTableSettings& table,
                                 const PositionLoadOptions& options);

// Lines longer than this keep only their beginning; ten columns of coordinates fit many times.
inline constexpr std::size_t kMaxAsciiLine = 4096;

// The open-file dialog filters, as pairs of texts ending in an empty text.
inline constexpr std::string_view kDataFileFilter{"All Files (*.*)\0*.*\0", sizeof("All Files (*.*)\0*.*\0")};
inline constexpr std::string_view kAsciiFileFilter{
    "ASCII Files (*.ASC,*.TXT,*.DAT,*.XYZ)\0*.ASC;*.TXT;*.DAT;*.XYZ\0",
    sizeof("ASCII Files (*.ASC,*.TXT,*.DAT,*.XYZ)\0*.ASC;*.TXT;*.DAT;*.XYZ\0")};

}  // namespace zel
