#pragma once

// The reading records of a data file checked against the numbers 0..expected-1 that the
// benchmark sent in order, each family reading a record's number in its own way.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

namespace zel::bench {

struct NumberedRecords {
    std::uint64_t expected = 0;
    std::uint64_t distinct = 0;
    std::uint64_t duplicated = 0;
    std::uint64_t out_of_order = 0;  // a number not above the one before it
    std::uint64_t stray = 0;         // a number never sent, an unreadable record, or an unreadable file

    std::uint64_t lost() const { return expected - distinct; }
    bool exactly_once_in_order() const {
        return distinct == expected && duplicated == 0 && out_of_order == 0 && stray == 0;
    }
};

// The number a reading record (one that starts "T") carries; none when it carries no readable one.
using RecordNumber = std::function<std::optional<std::uint64_t>(std::string_view record)>;

// Reads the file as records of `record_length` bytes; a file that is empty or not made of whole
// records counts as one stray.
NumberedRecords numbered_records(const std::filesystem::path& file, std::size_t record_length, std::uint64_t expected,
                                 const RecordNumber& number_of);

}  // namespace zel::bench
