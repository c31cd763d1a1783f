#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace zel {

// Where a field of a sentence starts.
enum class FieldRule {
    // Right after the (n-1)-th separator: fields are counted by position, an empty field is an
    // empty view and the last field runs to the end of the text, so it keeps a checksum suffix
    // such as "A*1D". GPS sentences, position tables and total-station lines are read this way.
    Positional,
    // At the first of "+-.0123456789" at or after the search position, everything before it
    // skipped (separators and a "$PBAR" prefix alike); the next field is searched after the
    // separator that ends this one. Empty fields are thereby skipped: in "$PBAR,,7" field 1 is
    // "7" and there is no field 2. Instrument sentences are read this way.
    Numeric,
};

// Field n (1-based) of a sentence split at sep, up to the next separator or the end of the text.
// Nothing when the sentence has no field n.
std::optional<std::string_view> sentence_field(std::string_view text, int n, char sep = ',',
                                               FieldRule rule = FieldRule::Positional);

// The positional fields of one sentence, found in one pass for a reader that takes many of them:
// field(n) is sentence_field(text, n, sep) without walking the text again for every field.
class SentenceFields {
public:
    explicit SentenceFields(std::string_view text, char sep = ',');
    std::optional<std::string_view> field(int n) const;

private:
    static constexpr int kMostSeparators = 32;  // later fields are searched for as one alone is
    std::string_view m_text;
    char m_sep;
    int m_separators = 0;  // found, up to kMostSeparators
    std::array<std::size_t, kMostSeparators> m_at{};
};

// The number at the start of a field, as the C library's decimal conversion reads it: leading
// blanks, an optional sign, then as many characters as form a number. Nothing when no number
// starts the field, so that an empty or garbled field is never taken for zero.
std::optional<double> leading_number(std::string_view field);

// The value of numeric field n of an instrument sentence, read as the C library's decimal
// conversion reads a field, with a point as separator whatever the locale. A missing field, a
// field that does not convert, and a value that is not finite in single precision read as 0: a
// reading is shown and drawn as a number, while the data file keeps the sentence's own text.
float numeric_field_value(std::string_view text, int n, char sep = ',');

// The same value, and whether a number started the field at all: the screen shows 0 for a field
// that holds none, where a reader of the data file leaves the reading empty.
struct NumericField {
    float value = 0.0f;
    bool number = false;
};
NumericField numeric_field(std::string_view text, int n, char sep = ',');

}  // namespace zel
