#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/records/record.h"

// What a reader of a survey file hands a record decoder for a reading it found, and a check of
// the values it answers.
namespace zel::test {

// One reading record: its columns 0..R-2, the kind first and the tick last.
template <std::size_t R>
std::string record_text(const Record<R>& record) {
    return std::string(record.data(), R - 1);
}

// A sentence family: the text of each record after its kind up to the trailer, the last record's
// blanks included.
template <std::size_t R>
std::string sentence_text(const RecordBlock<R>& block) {
    std::string sentence;
    for (std::size_t k = 0; k + 1 < block.size(); ++k) sentence.append(block[k].data() + 1, R - 2);
    return sentence;
}

using Values = std::vector<std::optional<double>>;

// Readings are single precision on screen: each value within a millionth of the expected one, and
// empty exactly where the expected one is.
inline testing::AssertionResult values_near(const Values& actual, const Values& expected) {
    std::ostringstream out;
    const auto show = [&out](const Values& values) {
        for (const std::optional<double>& v : values) {
            if (v) out << ' ' << *v;
            else out << " -";
        }
    };
    bool same = actual.size() == expected.size();
    for (std::size_t i = 0; same && i < actual.size(); ++i) {
        if (actual[i].has_value() != expected[i].has_value()) same = false;
        else if (actual[i] && std::fabs(*actual[i] - *expected[i]) > 1e-6 * std::max(1.0, std::fabs(*expected[i])))
            same = false;
    }
    if (same) return testing::AssertionSuccess();
    out << "values";
    show(actual);
    out << ", expected";
    show(expected);
    return testing::AssertionFailure() << out.str();
}

}  // namespace zel::test
