#pragma once

#include <string_view>

namespace zel {

// Why a position file was not loaded. Records or lines that give no position are not errors:
// they are skipped.
enum class PositionFileError {
    None,
    CannotOpen,    // the file does not exist or cannot be opened for reading
    NotSupported,  // not a data file kind the loader knows, or no usable GPS header line
    ReadFailed,    // a read failed part-way; nothing is loaded
    OutOfMemory,   // the positions to hold do not fit in memory; nothing is loaded
};

// The message box text and caption shown for an error.
std::string_view error_message(PositionFileError error);
std::string_view error_caption(PositionFileError error);

}  // namespace zel
