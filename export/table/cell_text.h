#pragma once

#include <cstdint>
#include <ostream>
#include <string>

#include "export/table/table_writer.h"

// What the text formats share: numbers written the same whatever the locale, and the checks of a
// row and of the stream.
namespace zel {

// A Real with `decimals` digits after the point; empty when the value is not a finite number,
// which the formats write as their empty cell.
std::string real_text(double value, int decimals);
// The same appended to `out`, for writers that build their rows in one buffer.
void append_real_text(std::string& out, double value, int decimals);
// An integer appended to `out`.
void append_integer_text(std::string& out, std::int64_t value);

// Throws ExportError when a row does not have one cell per column.
void check_row_width(const TableRow& row, const TableSchema& schema);

// Flushes; throws ExportError when the stream refused any of what was written.
void finish_text(std::ostream& out);

}  // namespace zel
