/*
 * Reads a data file whole, cuts it into fixed-length records and joins each reading family's first
 * record, continuations and trailer back into one sentence, whose last field is then matched
 * against the sequence numbers 0..expected-1. records_of_kind only counts records by their first
 * byte.
 */
#include "bench/logging_run/recorded_readings.h"

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/records/sentence_records.h"

namespace zel::bench {

namespace {

std::string file_bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The number after the sentence's last comma.
bool sequence_number(const std::string& sentence, std::uint64_t& number) {
    const std::size_t comma = sentence.rfind(',');
    if (comma == std::string::npos) return false;
    const char* first = sentence.data() + comma + 1;
    const char* last = sentence.data() + sentence.size();
    // The whole tail after the comma must parse: "...,42" gives 42, while "...,42x" or a trailing
    // comma fails.
    const auto [end, error] = std::from_chars(first, last, number);
    return error == std::errc{} && end == last && first != last;
}

}  // namespace

RecordedReadings recorded_readings(const std::filesystem::path& file, std::size_t record_length,
                                   std::uint64_t expected) {
    RecordedReadings found;
    found.expected = expected;
    const std::string bytes = file_bytes(file);
    // Each record needs a kind byte and a closing line feed, and a size that is not a multiple of
    // the record length means misaligned records, so every reading stays lost.
    if (record_length < 2 || bytes.size() % record_length != 0) return found;

    // One count per expected number, telling a first find from a repeat.
    std::vector<std::uint8_t> seen(expected, 0);
    std::string sentence;
    bool open = false;
    for (std::size_t at = 0; at < bytes.size(); at += record_length) {
        const std::string_view record(bytes.data() + at, record_length - 1);  // without the line feed
        const char kind = record.front();
        if (kind == kReadingSentence.first) {
            // A new first record while a family is open means the earlier family never got its
            // trailer.
            if (open) ++found.broken;
            sentence.assign(record.substr(1));
            open = true;
        } else if (open && kind == kReadingSentence.continuation) {
            sentence.append(record.substr(1));
        } else if (open && kind == kReadingSentence.trailer) {
            open = false;
            ++found.families;
            // Drops the space padding that filled out the last record.
            sentence.erase(sentence.find_last_not_of(' ') + 1);
            std::uint64_t number = 0;
            // The trailer's six counter characters must equal this family's ordinal: the third
            // trailer must read 3.
            const long counter = std::strtol(std::string(record.substr(1, 6)).c_str(), nullptr, 10);
            if (!sequence_number(sentence, number) || number >= expected ||
                counter != static_cast<long>(found.families)) {
                ++found.broken;
            } else if (seen[number]++ == 0) {
                ++found.distinct;
            } else {
                ++found.duplicated;
            }
        } else if (open) {
            ++found.broken;  // another record inside an unfinished family
            open = false;
        }
    }
    // The file ended inside a family.
    if (open) ++found.broken;
    return found;
}

std::uint64_t records_of_kind(const std::filesystem::path& file, std::size_t record_length, char kind) {
    const std::string bytes = file_bytes(file);
    // A zero length would never advance the loop.
    if (record_length == 0) return 0;
    std::uint64_t count = 0;
    // A partial record at the end is not counted.
    for (std::size_t at = 0; at + record_length <= bytes.size(); at += record_length) count += bytes[at] == kind;
    return count;
}

}  // namespace zel::bench
