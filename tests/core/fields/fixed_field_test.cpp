/*
 * Checks reading a number from a fixed-width field at a set offset in an instrument frame. The
 * field is read three ways: as a double, as a float reading and as an integer. A frame too short
 * to hold the whole field, or a field with no number in it, reads as zero. A value that cannot be
 * a float reading reads as zero only in the float form.
 */
#include "core/fields/fixed_field.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace zel {
namespace {

TEST(FixedField, ReadsTheFieldAloneAndZeroWhereNoNumberIs) {
    struct Case {
        const char* frame;
        std::size_t at;
        std::size_t width;
        double value;
        float reading;
    };
    // Frame "T&  100-12.5" is 12 characters. Offset 2 with width 5 is "  100" and offset 7 with
    // width 5 is "-12.5". In "T&  100-1" the field at 7 would end at 12, past the 9 characters
    // present, so the visible "-1" is not read. 9e99 and NaN survive as doubles but give a 0
    // reading.
    const Case cases[] = {
        {"T&  100-12.5", 2, 5, 100.0, 100.0f}, {"T&  100-12.5", 7, 5, -12.5, -12.5f},
        {"T&12345678", 2, 3, 123.0, 123.0f},  // the conversion stops at the field's end
        {"T&  100", 7, 5, 0.0, 0.0f},         // a frame too short for the field
        {"T&  100-1", 7, 5, 0.0, 0.0f},        {"T& abcd", 2, 5, 0.0, 0.0f},
        {"T& 9e99", 2, 5, 9e99, 0.0f},  // beyond single precision
        {"T&  nan", 2, 5, std::nan(""), 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.frame) + " at " + std::to_string(c.at));
        const double value = fixed_field_value(c.frame, c.at, c.width);
        // NaN never equals itself, so that case is checked with isnan rather than EXPECT_EQ.
        if (std::isnan(c.value)) {
            EXPECT_TRUE(std::isnan(value));
        } else {
            EXPECT_EQ(value, c.value);
        }
        EXPECT_EQ(fixed_field_reading(c.frame, c.at, c.width), c.reading);
    }
    // Offset 12 with width 3 is "125" in the 15-character frame. The 12-character frame ends
    // exactly at offset 12, so the field is missing and reads 0.
    EXPECT_EQ(fixed_field_integer("T&  100-12.5125", 12, 3), 125);
    EXPECT_EQ(fixed_field_integer("T&  100-12.5", 12, 3), 0);
}

}  // namespace
}  // namespace zel
