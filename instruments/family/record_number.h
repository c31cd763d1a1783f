#pragma once

#include <charconv>
#include <cstddef>
#include <optional>
#include <string_view>
#include <system_error>

namespace zel {

// A number written with "%<width>.<precision>f" in columns at .. at + width - 1 of a record: the
// blanks before it skipped. Nothing when the record is too short to hold the field or the field
// does not read as a number, so that a damaged record changes nothing in force.
template <class Real>
std::optional<Real> record_number(std::string_view record, std::size_t at, std::size_t width) {
    if (record.size() < at + width) return std::nullopt;
    std::string_view field = record.substr(at, width);
    while (!field.empty() && field.front() == ' ') field.remove_prefix(1);
    Real value{};
    if (std::from_chars(field.data(), field.data() + field.size(), value).ec != std::errc{}) return std::nullopt;
    return value;
}

}  // namespace zel
