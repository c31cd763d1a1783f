#include "core/ports/line_choices.h"

#include <gtest/gtest.h>

#include <string>

namespace zel {
namespace {

// A list entry that reads one number and sets another would open the port at a speed the
// operator did not choose.
template <class T, std::size_t N>
void expect_labels_name_values(const std::array<LineChoice<T>, N>& choices) {
    for (const LineChoice<T>& c : choices) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(std::string(c.label), std::to_string(c.value));
    }
}

TEST(LineChoices, NumericLabelsNameTheValueTheyApply) {
    expect_labels_name_values(kLineBaudChoices);
    expect_labels_name_values(kG823BaudChoices);
    expect_labels_name_values(kDataBitsChoices);
}

}  // namespace
}  // namespace zel
