#pragma once

// The warning mask's labels follow the sentence type: a sentence without satellites, quality or
// DOP has nothing to warn about, and each sentence names its precision figure its own way.

#include <string_view>

namespace zel {

// The GPS Port Setup has less room for the LLQ's precision label than the warning mask dialog.
enum class LabelRoom { Short, Long };

struct WarningLabels {
    std::string_view warning;
    std::string_view quality;
    std::string_view dop;
    std::string_view satellites;

    bool operator==(const WarningLabels&) const = default;
};

WarningLabels warning_labels(int sentence_type_setting, LabelRoom room);

}  // namespace zel
