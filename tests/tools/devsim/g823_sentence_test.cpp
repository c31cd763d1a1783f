/*
 * Checks the simulated G823 sentence: the fixed layout of its per-sensor blocks, and how parsed
 * options set the sensor count, invalid flags, signal, value range, cut sentences and silence in
 * what an Emitter sends epoch by epoch.
 */
#include "tools/devsim/g823_sentence.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/devsim/emitter.h"
#include "tools/devsim/options.h"

namespace zel::devsim {
namespace {

TEST(G823Sentence, OneBlockPerSensor) {
    // Each block is a flag digit, the value in nine characters with three decimals, and the signal
    // in four digits capped at 9999, each followed by a comma: 16 characters, so n sensors make
    // 16n + 3 with "$" and CR LF.
    EXPECT_EQ(g823_sentence({{false, 48123.4564, 812}, {true, 512.5, 12345}}), "$048123.456,0812,1  512.500,9999,\r\n");
}

// Parses "g823 --link /tmp/g" plus the given arguments; a refusal fails the test and yields no
// emissions.
std::vector<std::string> emissions(std::initializer_list<std::string_view> args, int count) {
    std::vector<std::string_view> all{"g823", "--link", "/tmp/g"};
    all.insert(all.end(), args);
    const ParsedOptions parsed = parse_options(all);
    EXPECT_TRUE(parsed.options) << parsed.error;
    if (!parsed.options) return {};
    Emitter emitter(*parsed.options, {});
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i) out.push_back(emitter.emission(static_cast<unsigned long>(i)));
    return out;
}

TEST(G823Sentence, SensorsFlagsAndFaultsFollowTheOptions) {
    const auto sent = emissions({"--sensors", "3", "--invalid-every", "2", "--invalid-sensor", "3", "--signal", "42",
                                 "--cut-short", "every=3", "--range", "1000:2000"},
                                4);
    ASSERT_EQ(sent.size(), 4u);
    for (std::size_t i = 0; i < sent.size(); ++i) {
        SCOPED_TRACE(i);
        const bool cut = i == 2;
        // Every third sentence, i == 2, is cut 8 bytes short.
        ASSERT_EQ(sent[i].size(), cut ? 16u * 3 + 3 - 8 : 16u * 3 + 3);
        EXPECT_EQ(sent[i].substr(sent[i].size() - 2), "\r\n");
        // Sensor 1's signal sits at 12, past "$", the flag, the nine-character value starting at 2
        // and a comma.
        EXPECT_EQ(sent[i].substr(12, 4), "0042");
        const double value = std::stod(sent[i].substr(2, 9));
        EXPECT_GE(value, 1000.0);
        EXPECT_LE(value, 2000.0);
        if (!cut) {
            // Index 33 is the third sensor's flag (1 + 2 * 16), set on every second sentence.
            EXPECT_EQ(sent[i][33], i % 2 == 1 ? '1' : '0') << sent[i];
        }
    }
}

TEST(G823Sentence, SilenceLeavesOutTheSentencesOfItsSeconds) {
    // 10 a second: after the second sentence, half a second without any.
    const auto sent = emissions({"--silent-after", "2", "--silent-for", "0.5"}, 10);
    std::vector<bool> spoke;
    for (const std::string& s : sent) spoke.push_back(!s.empty());
    // Epochs 2 to 6 stay silent: half a second at 10 sentences a second.
    EXPECT_EQ(spoke, (std::vector<bool>{true, true, false, false, false, false, false, true, true, true}));
}

}  // namespace
}  // namespace zel::devsim
