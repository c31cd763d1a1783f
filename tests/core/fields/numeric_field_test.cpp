/*
 * Checks the numeric rule for sentence fields and the float readers built on it. With
 * FieldRule::Numeric, only fields that start a number are counted, so the nth field means the nth
 * numbered one. numeric_field_value and numeric_field read that field as a float, using zero when
 * it is missing or its value is unusable. numeric_field also reports whether a number started the
 * field.
 */
#include "core/fields/sentence_field.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace zel {
namespace {

TEST(NumericField, FindsTheNthNumberStartedField) {
    struct Case {
        std::string text;
        int n;
        std::optional<std::string> field;
    };
    // In "$PBAR,,7", the name and the empty field are passed over, so field 1 is "7" and there is
    // no field 2. The same happens to "abc" in "$PBAR,abc,4". An n of 0 finds nothing.
    const Case cases[] = {
        {"$PBAR,12.5", 1, "12.5"},
        {"$PBAR,12.5,-3.25", 2, "-3.25"},
        {"$PBAR,12.5,-3.25", 3, std::nullopt},
        // Empty fields are skipped with everything else before a number starts.
        {"$PBAR,,7", 1, "7"},
        {"$PBAR,,7", 2, std::nullopt},
        {"$PBAR,abc,4", 1, "4"},
        {"$PBAR,+1.5,.5", 2, ".5"},
        // A field runs to the next separator, text included: the value's reader copes with it.
        {"$PBAR,12.5   ", 1, "12.5   "},
        {"$PBAR,1x,2", 1, "1x"},
        {"$PBAR", 1, std::nullopt},
        {"", 1, std::nullopt},
        {"$PBAR,1", 0, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + " field " + std::to_string(c.n));
        // The separator is passed explicitly, so that the rule can be given as the fourth
        // argument.
        const auto field = sentence_field(c.text, c.n, ',', FieldRule::Numeric);
        ASSERT_EQ(field.has_value(), c.field.has_value());
        if (field) {
            EXPECT_EQ(std::string(*field), *c.field);
        }
    }
}

TEST(NumericField, ValueReadsMissingOrUnusableFieldsAsZero) {
    struct Case {
        std::string text;
        int n;
        float value;
        bool number;  // a number started the field, though its value may be unusable
    };
    // "." and "-" hold no digit, so they start no number. "1e999" overflows even a double and
    // counts as no number. "1e300" and "-nan" do start a number but cannot be a float value, so
    // they read 0 with number still true.
    const Case cases[] = {
        {"$PBAR,12.5,-3.25", 1, 12.5f, true}, {"$PBAR,12.5,-3.25", 2, -3.25f, true},
        {"$PBAR,+1.5", 1, 1.5f, true},        {"$PBAR,12.5   ", 1, 12.5f, true},
        {"$PBAR,,7", 2, 0.0f, false},         {"$PBAR,.", 1, 0.0f, false},
        {"$PBAR,-", 1, 0.0f, false},          {"$PBAR,1e999", 1, 0.0f, false},
        {"$PBAR,-nan", 1, 0.0f, true},        {"$PBAR,1e300", 1, 0.0f, true},
        {"$PBAR,-1e300", 1, 0.0f, true},      {"$PBAR,1234.5678", 1, 1234.5678f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + " field " + std::to_string(c.n));
        // The plain value reader must agree with the value inside numeric_field.
        EXPECT_EQ(numeric_field_value(c.text, c.n), c.value);
        const NumericField field = numeric_field(c.text, c.n);
        EXPECT_EQ(field.value, c.value);
        EXPECT_EQ(field.number, c.number);
    }
}

}  // namespace
}  // namespace zel
