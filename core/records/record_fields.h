#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/records/record.h"
#include "platform/clock/clock.h"

// Column writers shared by every record layout. A field wider than its columns runs on into the
// following columns, as a printf directive would, but never over the line feed: whatever comes
// later in the record (the tick field above all) is written after it and keeps its columns.
namespace zel::record_fields {

enum class Padding { Blanks, Zeros };

// "%<width>.<precision>f" with a point whatever the locale.
std::string fixed(double value, int width, int precision);
// "%<width>ld" or "%0<width>ld" of a 32-bit value.
std::string integer(std::int32_t value, int width, Padding padding = Padding::Blanks);

// A record of blanks ending in a line feed.
void clear(std::span<char> record);
// Writes text from column on; returns the column after it.
std::size_t put(std::span<char> record, std::size_t column, std::string_view text);
// Text cut after width characters and padded with blanks to width.
void put_padded(std::span<char> record, std::size_t column, std::string_view text, std::size_t width);
// One decimal digit; a value that has none shows as "?" rather than shifting the columns after it.
void put_digit(std::span<char> record, std::size_t column, int value);
// The tick field in columns R-11..R-2: "%10ld" of the tick read as a signed 32-bit value.
void put_tick(std::span<char> record, platform::Tick tick);

// Readers of the same columns in a record read back: the whole record, its line feed included, so
// that the tick field is found from its end. A number is the field's text between blanks and must
// be all of it: a field that ran on into its neighbour reads as no number, never as a wrong one.
bool is_record(std::string_view record);
std::optional<double> read_fixed(std::string_view record, std::size_t column, std::size_t width);
std::optional<std::int32_t> read_integer(std::string_view record, std::size_t column, std::size_t width);
std::optional<int> read_digit(std::string_view record, std::size_t column);
// count digits and nothing else, as "%02d" and "%04d" write them.
std::optional<int> read_digits(std::string_view record, std::size_t column, std::size_t count);
// The tick field as the 32-bit tick it was written from. A tick of 2^31 and more whose text lost
// its last digit cannot be told from one that did not and is read as written.
std::optional<platform::Tick> read_tick(std::string_view record);
// Text from column on, trailing blanks removed.
std::string read_text(std::string_view record, std::size_t column, std::size_t width);
bool is_blank(std::string_view record, std::size_t column, std::size_t width);

template <std::size_t R>
Record<R> blank_record() {
    Record<R> record;
    clear(record);
    return record;
}

}  // namespace zel::record_fields
