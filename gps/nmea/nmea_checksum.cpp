/*
 * Validates framed NMEA sentences. check_nmea_sentence runs the cheap tests first, in a fixed
 * order (length, control bytes, "$", "*"), so the first test that fails gives the result. Only
 * after those tests does it read the field after "*" and compare it with the exclusive-or from
 * nmea_checksum.
 */
#include "gps/nmea/nmea_checksum.h"

#include <algorithm>
#include <optional>

#include "core/fields/control_bytes.h"
#include "gps/nmea/nmea_framer.h"

namespace zel {

namespace {

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool is_blank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The value of the checksum field; large values saturate, which still compares unequal.
std::optional<long> read_checksum_field(std::string_view field) {
    std::size_t i = 0;
    while (i < field.size() && is_blank(field[i])) ++i;
    bool negative = false;
    // A sign is accepted, but a negative value such as "-1D" (-29) can never equal the computed
    // sum, which lies between 0 and 255.
    if (i < field.size() && (field[i] == '+' || field[i] == '-')) negative = field[i++] == '-';
    // "0x" is skipped only when a hex digit follows it, so a field of just "0x" is read as the
    // digit 0 with value 0.
    if (i + 2 < field.size() && field[i] == '0' && (field[i + 1] == 'x' || field[i + 1] == 'X') &&
        hex_digit(field[i + 2]) >= 0) {
        i += 2;
    }
    long value = 0;
    bool any_digit = false;
    for (; i < field.size() && hex_digit(field[i]) >= 0; ++i) {
        any_digit = true;
        // "1D" gives 1*16+13 = 29. Once the value reaches 0x1000000, further digits are read but
        // no longer added, so the value stays well within a long.
        if (value < 0x1000000) value = value * 16 + hex_digit(field[i]);
    }
    if (!any_digit) return std::nullopt;
    return negative ? -value : value;
}

}  // namespace

std::uint8_t nmea_checksum(std::string_view sentence) {
    std::uint8_t sum = 0;
    // Starts at 1 to leave out the "$"; a sentence with no "*" sums to its end.
    for (std::size_t i = 1; i < sentence.size() && sentence[i] != '*'; ++i)
        sum ^= static_cast<std::uint8_t>(sentence[i]);
    return sum;
}

SentenceCheck check_nmea_sentence(std::string_view sentence, ChecksumTest test) {
    if (sentence.size() > kMaxNmeaSentence) return SentenceCheck::Overlong;
    // A line fault can put a NUL into a sentence whose checksum still holds.
    if (std::any_of(sentence.begin(), sentence.end(), is_control_byte)) return SentenceCheck::ControlByte;
    if (sentence.empty() || sentence[0] != '$') return SentenceCheck::NoDollar;
    const std::size_t star = sentence.find('*');
    if (star == std::string_view::npos) return SentenceCheck::NoStar;
    // Even with the checksum skipped, a sentence must still have a "$" and a "*".
    if (test == ChecksumTest::Skipped) return SentenceCheck::Ok;
    const std::optional<long> given = read_checksum_field(sentence.substr(star + 1));
    if (!given || *given != nmea_checksum(sentence)) return SentenceCheck::BadChecksum;
    return SentenceCheck::Ok;
}

}  // namespace zel
