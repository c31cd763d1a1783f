/*
 * Maps each load error to its message box text and caption through a small lookup table.
 */
#include "map/position_files/position_file_error.h"

#include <array>

namespace zel {

namespace {

struct ErrorText {
    PositionFileError error;
    std::string_view message;
    std::string_view caption;
};

constexpr std::array<ErrorText, 5> kErrorTexts = {{
    {PositionFileError::None, "", ""},
    {PositionFileError::CannotOpen, "Cannot open file", "FILE ERROR"},
    {PositionFileError::NotSupported, "Format not supported", "FILE ERROR"},
    {PositionFileError::ReadFailed, "Cannot read file", "FILE ERROR"},
    {PositionFileError::OutOfMemory, "Not enough memory", "FILE ERROR"},
}};

const ErrorText& text_of(PositionFileError error) {
    for (const ErrorText& t : kErrorTexts)
        if (t.error == error) return t;
    // A value that is not in the table falls back to the None entry, which gives an empty text and
    // caption.
    return kErrorTexts[0];
}

}  // namespace

std::string_view error_message(PositionFileError error) { return text_of(error).message; }
std::string_view error_caption(PositionFileError error) { return text_of(error).caption; }

}  // namespace zel
