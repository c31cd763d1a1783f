// The line each reading passes on to the output port.
#include "instruments/em38mk2/em38mk2_output.h"

#include <gtest/gtest.h>

namespace zel {
namespace {

TEST(Em38Mk2Output, TaggedAndUntaggedLinesOfBothModels) {
    Em38Mk2Decoded vertical;
    vertical.a = 10.0f;
    vertical.b = 0.28819f;
    vertical.c = -1.25f;
    vertical.d = 0.0720475f;
    Em38Mk2Decoded horizontal = vertical;
    horizontal.dipole = 'H';
    horizontal.horizontal = true;
    horizontal.a = -1280.0f;
    horizontal.b = 1234567.0f;  // wider than its field: printed whole, not cut

    struct Case {
        const Em38Mk2Decoded& reading;
        int type;
        bool tag;
        const char* line;
    };
    const Case cases[] = {
        {vertical, 1, true, "V    10.00     0.29\r\n"},
        {vertical, 1, false, "    10.00     0.29\r\n"},
        {vertical, 2, true, "V    10.00     0.29    -1.25     0.07\r\n"},
        {horizontal, 2, true, "H -1280.001234567.00    -1.25     0.07\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(em38mk2_output_line(c.reading, c.type, c.tag), c.line);
    }
}

}  // namespace
}  // namespace zel
