#pragma once

#include <cstdint>
#include <new>
#include <optional>

#include "map/position_files/external_positions.h"
#include "map/position_files/file_passes.h"
#include "map/position_files/position_file_loader.h"
#include "map/position_files/thinning.h"

namespace zel {

// The two passes of every loader: count the positions, take room for what the limit allows, and
// read them in. count(file) gives the number of positions (nothing on a read error); read(file,
// held) fills held and answers false on a read error. Any failure leaves nothing loaded.
template <class Count, class Read>
PositionFileLoad count_then_read(FilePasses& file, std::int64_t position_limit, Count count, Read read) {
    const std::optional<std::int64_t> total = count(file);
    if (!total) return PositionFileLoad::failed(PositionFileError::ReadFailed);
    PositionFileLoad load;
    try {
        load.positions = ExternalPositions(thin_positions(*total, position_limit));
    } catch (const std::bad_alloc&) {
        return PositionFileLoad::failed(PositionFileError::OutOfMemory);
    }
    if (!read(file, load.positions)) return PositionFileLoad::failed(PositionFileError::ReadFailed);
    load.positions.finish();
    return load;
}

}  // namespace zel
