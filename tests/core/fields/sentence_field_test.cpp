/*
 * Tests splitting text into fields on a separator (a comma unless another is given).
 * sentence_field returns the nth field counting from 1, with the sentence name as field 1.
 * SentenceFields splits the text once and must answer every index exactly as sentence_field does.
 * leading_number reads a number from the start of a field. A randomized test checks that
 * leading_number gives the same double as std::from_chars, bit for bit.
 */
#include "core/fields/sentence_field.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace zel {
namespace {

TEST(GpsField, FieldsTable) {
    const std::string gll = "$GPGLL,4916.45,N,12311.12,W,225444,A*1D";
    struct Case {
        std::string text;
        int n;
        std::optional<std::string> expected;
    };
    // "a,,b" has three fields: "a", "" and "b". The empty text has one empty field, and "," has
    // two. An n below 1 finds nothing.
    const Case cases[] = {
        {gll, 1, "$GPGLL"},
        {gll, 2, "4916.45"},
        {gll, 5, "W"},
        {gll, 7, "A*1D"},  // the last field keeps the checksum suffix
        {gll, 8, std::nullopt},
        {gll, 0, std::nullopt},
        {gll, -3, std::nullopt},
        {"a,,b", 2, ""},
        {"a,,b", 3, "b"},
        {"a,,b", 4, std::nullopt},
        {"a,b,", 3, ""},  // the text ends right after a separator: an empty last field
        {"no separator", 1, "no separator"},
        {"no separator", 2, std::nullopt},
        {"", 1, ""},
        {",", 1, ""},
        {",", 2, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.text << "\" field " << c.n);
        const auto field = sentence_field(c.text, c.n);
        ASSERT_EQ(field.has_value(), c.expected.has_value());
        if (field) {
            EXPECT_EQ(std::string(*field), *c.expected);
        }
    }
    // The third argument changes the separator.
    EXPECT_EQ(sentence_field("a;b;c", 3, ';'), std::optional<std::string_view>("c"));
}

// Fields found in one pass are the ones found one at a time, beyond the separators it records too.
TEST(GpsField, SentenceFieldsAreTheFieldsFoundOneAtATime) {
    // The comma runs of 31, 32 and 33 give field counts on both sides of 32, and this 41-field
    // sentence goes well past them.
    std::string long_sentence = "$GPXXX";
    for (int i = 0; i < 40; ++i) long_sentence += "," + std::to_string(i);
    const std::string texts[] = {"",      ",",         ",,",     "$GPGLL,4916.45,N,12311.12,W,225444,A*1D",
                                 "abc",   ",lead",     "trail,", std::string(31, ','), std::string(32, ','),
                                 std::string(33, ','), long_sentence};
    for (const std::string& text : texts) {
        const SentenceFields fields(text);
        // Indices run from -1 to 44, so invalid, present and past-the-end fields are all compared.
        for (int n = -1; n < 45; ++n) {
            SCOPED_TRACE(testing::Message() << '"' << text << "\" field " << n);
            EXPECT_EQ(fields.field(n), sentence_field(text, n));
        }
    }
    const SentenceFields semicolons("a;b;;c", ';');
    EXPECT_EQ(semicolons.field(4), "c");
    EXPECT_EQ(semicolons.field(3), "");
}

TEST(GpsField, LeadingNumberTable) {
    struct Case {
        const char* field;
        std::optional<double> expected;
    };
    // Leading spaces are skipped ("  7.25") and text after the number is ignored ("12abc").
    // Exponents are read ("1e3"). A doubled sign ("+-1") or a value out of double range ("1e999")
    // gives std::nullopt.
    const Case cases[] = {
        {"5000.125", 5000.125}, {"-3.5", -3.5},   {"+2", 2.0},      {"  7.25", 7.25}, {"12abc", 12.0},
        {"1e3", 1000.0},        {".5", 0.5},      {"", std::nullopt}, {"abc", std::nullopt},
        {"-", std::nullopt},    {"+-1", std::nullopt}, {"1e999", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        EXPECT_EQ(leading_number(c.field), c.expected);
    }
}

// Short decimals are read without the general conversion; the value must be the same double, bit
// for bit (the sign of a zero included), at every length and scale around the 15 digits it takes.
TEST(GpsField, LeadingNumberIsTheExactConversion) {
    std::vector<std::string> texts = {"0",   "-0",  "-0.000", "0.1",  "0.3", "-.5",  "5.", "123456789012345",
                                      "1234567890123456", "0.000000000000001", "9.99999999999999", "1.5e2",
                                      "17.2x", "-45.67,1", "00000000000000012.5"};
    // A fixed seed and a 64-bit linear congruential step make every run draw the same texts.
    std::uint64_t seed = 12345;
    for (int i = 0; i < 20000; ++i) {
        seed = seed * 6364136223846793005u + 1442695040888963407u;
        // The top four bits give 0 to 15, and adding 1 gives a length of 1 to 16 digits.
        const int digits = 1 + static_cast<int>(seed >> 60);     // 1 to 16
        // The point goes before digit number point. For example, 3 digits with point 1 give
        // "d.dd", and point 0 gives ".ddd".
        const int point = static_cast<int>((seed >> 40) % 18);  // past the digits: none
        // Bit 39 chooses a minus sign for about half of the texts.
        std::string text = (seed >> 39) & 1 ? "-" : "";
        std::uint64_t draw = seed;
        // Each digit comes from bits 33 and up of a second congruential sequence that starts from
        // the seed.
        for (int d = 0; d < digits; ++d, draw = draw * 2862933555777941757u + 3037000493u) {
            if (d == point) text += '.';
            text += static_cast<char>('0' + (draw >> 33) % 10);
        }
        texts.push_back(text);
    }
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        double exact = 0.0;
        // std::from_chars is the reference. It must accept every text, and for texts such as
        // "17.2x" it, like leading_number, reads only the leading number.
        ASSERT_EQ(std::from_chars(text.data(), text.data() + text.size(), exact).ec, std::errc());
        const std::optional<double> read = leading_number(text);
        ASSERT_TRUE(read.has_value());
        // Comparing bit patterns tells -0 from 0, which a plain double comparison would treat as
        // equal.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(*read), std::bit_cast<std::uint64_t>(exact));
    }
}

}  // namespace
}  // namespace zel
