#pragma once

// What a zel-devsim device sends, made again from the same options: the simulator is
// deterministic given its seed and clock, so a test knows every sentence that went down the line.

#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "tools/devsim/emitter.h"
#include "tools/devsim/options.h"

namespace zel::test {

// The first `count` sentences of the device that `args` (device word first, as on the command
// line) describe, each without its CR LF. The options must fix the NMEA clock with --utc.
inline std::vector<std::string> emitted_sentences(const std::vector<std::string>& args, unsigned long count) {
    const std::vector<std::string_view> views(args.begin(), args.end());
    const devsim::ParsedOptions parsed = devsim::parse_options(views);
    EXPECT_TRUE(parsed.options) << parsed.error;
    std::vector<std::string> sentences;
    if (!parsed.options) return sentences;
    devsim::Emitter emitter(*parsed.options, parsed.options->start_time.value_or(devsim::UtcTime{}));
    for (unsigned long epoch = 0; sentences.size() < count; ++epoch) {
        const std::string bytes = emitter.emission(epoch);
        for (std::size_t at = 0; at < bytes.size();) {
            const std::size_t end = bytes.find("\r\n", at);
            if (end == std::string::npos) break;
            sentences.push_back(bytes.substr(at, end - at));
            at = end + 2;
        }
    }
    return sentences;
}

// Where `run` stands in `sent` as one unbroken stretch; sent.size() when it does not.
inline std::size_t stretch_at(const std::vector<std::string>& sent, const std::vector<std::string>& run) {
    if (run.empty() || run.size() > sent.size()) return sent.size();
    for (std::size_t at = 0; at + run.size() <= sent.size(); ++at) {
        if (std::equal(run.begin(), run.end(), sent.begin() + static_cast<std::ptrdiff_t>(at))) return at;
    }
    return sent.size();
}

}  // namespace zel::test
