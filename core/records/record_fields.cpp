/*
 * Formats numbers the way printf directives would, puts text into record columns without reaching
 * the closing line feed, and reads those columns back. Writers go through put, which stops at
 * column R-1. Readers go through columns, which clips the same way, so a field asked for past the
 * end comes back short or empty. Number readers accept a field only when its whole trimmed text
 * parses. short_whole_number is a fast path for small integers in front of from_chars.
 */
#include "core/records/record_fields.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace zel::record_fields {

namespace {

// Columns [column, column + width) of a record's text columns; shorter at its end.
std::string_view columns(std::string_view record, std::size_t column, std::size_t width) {
    // The last byte is the line feed, so text columns stop one short of the size. For a 27-byte
    // record, column 20 width 9 gives columns 20..25, six characters.
    const std::size_t text_end = record.empty() ? 0 : record.size() - 1;  // the line feed's column
    if (column >= text_end) return {};
    return record.substr(column, std::min(width, text_end - column));
}

std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    // An all-blank field trims to empty, which whole_number then rejects.
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

template <class Number, class... Format>
std::optional<Number> whole_number(std::string_view text, Format... format) {
    if (text.empty()) return std::nullopt;
    Number value{};
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value, format...);
    // from_chars must consume every character, so "12x" gives nothing rather than 12.
    if (result.ec != std::errc{} || result.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

// Up to nine digits after an optional minus, blanks around them, the common field: read in one pass
// without the general conversion (they cannot overflow). Anything else is nothing here and goes to
// from_chars.
std::optional<std::int32_t> short_whole_number(std::string_view text) {
    const char* at = text.data();
    const char* const end = at + text.size();
    while (at != end && *at == ' ') ++at;
    const bool negative = at != end && *at == '-';
    if (negative) ++at;
    const char* const digits = at;
    // At most nine digits are taken, which keeps value below 10^9 and inside int32.
    const char* const most = digits + std::min<std::ptrdiff_t>(end - digits, 9);
    std::int32_t value = 0;
    for (; at != most; ++at) {
        // A character below '0' wraps round to a large digit: one comparison tells a digit.
        const unsigned digit = static_cast<unsigned>(static_cast<unsigned char>(*at)) - '0';
        if (digit > 9) break;
        value = value * 10 + static_cast<std::int32_t>(digit);
    }
    // No digit at all, or a tenth digit still waiting, returns nothing. For example, "1234567890"
    // stops after nine digits and sees "0", so read_integer retries it whole with from_chars.
    if (at == digits || (at != end && *at >= '0' && *at <= '9')) return std::nullopt;
    while (at != end && *at == ' ') ++at;
    // Only trailing blanks may follow the digits. "12 3" fails here and also in from_chars.
    if (at != end) return std::nullopt;
    return negative ? -value : value;
}

std::string right_aligned(std::string_view digits, int width, char fill) {
    std::string text;
    const auto shown = static_cast<int>(digits.size());
    if (shown < width) {
        // A zero fill goes after the sign, as "%06ld" does.
        const bool sign_first = fill == '0' && !digits.empty() && digits.front() == '-';
        if (sign_first) {
            text += '-';
            digits.remove_prefix(1);
        }
        text.append(static_cast<std::size_t>(width - shown), fill);
    }
    text += digits;
    return text;
}

}  // namespace

std::string fixed(double value, int width, int precision) {
    // Large enough for the widest double in fixed notation.
    std::array<char, 400> buffer{};
    // to_chars ignores the locale, so the point is '.'. fixed(12.5, 11, 2) gives "12.50" after six
    // blanks.
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::fixed, precision);
    return right_aligned({buffer.data(), result.ptr}, width, ' ');
}

std::string integer(std::int32_t value, int width, Padding padding) {
    std::array<char, 16> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return right_aligned({buffer.data(), result.ptr}, width, padding == Padding::Zeros ? '0' : ' ');
}

void clear(std::span<char> record) {
    std::fill(record.begin(), record.end(), ' ');
    // This line feed is what is_record checks for and what put never overwrites.
    record.back() = '\n';
}

std::size_t put(std::span<char> record, std::size_t column, std::string_view text) {
    const std::size_t last = record.size() - 1;  // the line feed's column
    for (const char c : text) {
        // Characters that would reach the line feed column are dropped. The returned column then
        // stays at R-1.
        if (column >= last) break;
        record[column++] = c;
    }
    return column;
}

void put_padded(std::span<char> record, std::size_t column, std::string_view text, std::size_t width) {
    const std::string_view cut = text.substr(0, width);
    const std::size_t end = put(record, column, cut);
    // Blanks continue from where the text ended, so a short text still covers width columns unless
    // the line feed cuts it.
    put(record, end, std::string(width - cut.size(), ' '));
}

void put_digit(std::span<char> record, std::size_t column, int value) {
    // An out-of-range value still takes exactly one column, so later columns keep their places.
    const char digit = value >= 0 && value <= 9 ? static_cast<char>('0' + value) : '?';
    put(record, column, std::string_view(&digit, 1));
}

void put_tick(std::span<char> record, platform::Tick tick) {
    // Ticks of 2^31 and more print as eleven characters; the field keeps the first ten.
    const std::string text = integer(static_cast<std::int32_t>(tick), 10).substr(0, 10);
    // Columns R-11..R-2. The int32 cast makes a tick of 2^31 print as "-2147483648", whose eleven
    // characters are cut to ten.
    put(record, record.size() - 11, text);
}

bool is_record(std::string_view record) {
    // Only the two layout lengths count, and the last byte must be the line feed.
    return (record.size() == kLongRecord || record.size() == kShortRecord) && record.back() == '\n';
}

std::optional<double> read_fixed(std::string_view record, std::size_t column, std::size_t width) {
    return whole_number<double>(trimmed(columns(record, column, width)), std::chars_format::fixed);
}

std::optional<std::int32_t> read_integer(std::string_view record, std::size_t column, std::size_t width) {
    const std::string_view text = columns(record, column, width);
    // Anything the fast path refuses, such as a ten-digit value, is retried with from_chars on the
    // trimmed text.
    if (const auto value = short_whole_number(text)) return value;
    return whole_number<std::int32_t>(trimmed(text));
}

std::optional<int> read_digit(std::string_view record, std::size_t column) {
    const std::string_view digit = columns(record, column, 1);
    if (digit.empty() || digit[0] < '0' || digit[0] > '9') return std::nullopt;
    return digit[0] - '0';
}

std::optional<int> read_digits(std::string_view record, std::size_t column, std::size_t count) {
    const std::string_view text = columns(record, column, count);
    // The field must be exactly count digits: "07" reads as 7, but " 7" or "-7" reads as nothing.
    if (text.size() != count || text.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
    return whole_number<int>(text);
}

std::optional<platform::Tick> read_tick(std::string_view record) {
    if (record.size() < 11) return std::nullopt;
    // The ten columns just before the line feed, the same ones put_tick writes.
    const auto value = read_integer(record, record.size() - 11, 10);
    if (!value) return std::nullopt;
    return static_cast<platform::Tick>(*value);
}

std::string read_text(std::string_view record, std::size_t column, std::size_t width) {
    const std::string_view text = columns(record, column, width);
    const std::size_t last = text.find_last_not_of(' ');
    // Leading blanks are kept, and an all-blank field gives an empty string.
    return std::string(last == std::string_view::npos ? std::string_view{} : text.substr(0, last + 1));
}

bool is_blank(std::string_view record, std::size_t column, std::size_t width) {
    // Columns at or past the line feed are clipped away, so such a range counts as blank.
    return columns(record, column, width).find_first_not_of(' ') == std::string_view::npos;
}

}  // namespace zel::record_fields
