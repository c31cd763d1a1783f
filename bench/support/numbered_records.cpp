/*
 * Checks that a data file holds the numbers 0..expected-1 exactly once and in order. The file is
 * read whole and cut into fixed-length records, and each record beginning with 'T' has its number
 * read by the caller's function and tallied.
 */
#include "bench/support/numbered_records.h"

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace zel::bench {

NumberedRecords numbered_records(const std::filesystem::path& file, std::size_t record_length, std::uint64_t expected,
                                 const RecordNumber& number_of) {
    NumberedRecords found;
    found.expected = expected;
    std::ifstream in(file, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (bytes.empty() || bytes.size() % record_length != 0) {
        found.stray = 1;
        return found;
    }
    std::vector<std::uint8_t> seen(expected, 0);
    std::int64_t previous = -1;
    for (std::size_t at = 0; at < bytes.size(); at += record_length) {
        const std::string_view record = std::string_view(bytes).substr(at, record_length);
        // Records not starting with 'T' are skipped without being counted anywhere.
        if (record[0] != 'T') continue;
        const std::optional<std::uint64_t> number = number_of(record);
        if (!number || *number >= expected) {
            ++found.stray;
            continue;
        }
        // previous moves on even for duplicates: the numbers 0, 1, 1, 3 give distinct 3,
        // duplicated 1 and out_of_order 1.
        if (static_cast<std::int64_t>(*number) <= previous) ++found.out_of_order;
        previous = static_cast<std::int64_t>(*number);
        if (seen[*number]++ == 0)
            ++found.distinct;
        else
            ++found.duplicated;
    }
    return found;
}

}  // namespace zel::bench
