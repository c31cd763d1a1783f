/*
 * Tests G823Framer, which is fed bytes through test::frame. It keeps what lies between a "$" and
 * the next LF, puts a "T" where the "$" was, and drops the character just before the LF. It
 * delivers a sentence only if it is long enough for its sensor count and fits its buffer. Each
 * framer is built for one sensor count and carries the tick of the sentence's "$". The file also
 * tests decode_g823_sentence, which turns such a sentence into a float value and an integer signal
 * per sensor.
 */
#include "instruments/g823/g823_framer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "instruments/g823/g823_sentence.h"
#include "tests/support/framer_feed.h"

namespace zel {
namespace {

// One sensor's block: validity flag, nine characters of value, separator, four of signal,
// separator.
std::string block(char flag, std::string_view value, std::string_view signal) {
    // With a nine-character value and a four-character signal this gives 16 characters, the unit
    // the length rules count in.
    return std::string(1, flag) + std::string(value) + "," + std::string(signal) + ",";
}

const std::string kBlock1 = block('0', "48123.456", "0812");
// Flag '1' makes this block decode as invalid, so its value never reads back as 48200.001.
const std::string kBlock2 = block('1', "48200.001", "0799");

struct FramerCase {
    const char* name;
    int sensors;
    std::string bytes;
    std::vector<std::string> delivered;
};

TEST(G823Framer, DeliversSentencesOfAtLeastTheRequiredLength) {
    const std::string thirty(30, '7');
    const std::string overlong(200, '5');
    // For two sensors 31 characters after the "$" pass and 30 fail, so at least 16 × n − 1 are
    // needed.
    const std::vector<FramerCase> cases = {
        {"one sensor", 1, "$" + kBlock1 + "\r\n", {"T" + kBlock1}},
        {"two sensors, one invalid", 2, "$" + kBlock1 + kBlock2 + "\r\n", {"T" + kBlock1 + kBlock2}},
        // 16 x 2 + 2 from "$" to LF: a block's closing separator may be missing.
        {"shortest for two",
         2,
         "$" + kBlock1 + kBlock2.substr(0, 15) + "\r\n",
         {"T" + kBlock1 + kBlock2.substr(0, 15)}},
        {"30 characters after the $ with two sensors", 2, "$" + thirty + "\r\n", {}},
        {"one short of the length", 2, "$" + (kBlock1 + kBlock2).substr(0, 30) + "\r\n", {}},
        // Neither a CR nor a prefix is asked for: the last two characters before the LF go.
        {"no CR", 1, "$" + kBlock1 + "X\n", {"T" + kBlock1}},
        {"longer than asked", 1, "$" + kBlock1 + kBlock2 + "\r\n", {"T" + kBlock1 + kBlock2}},
        {"second $ restarts", 1, "$" + kBlock2.substr(0, 6) + "$" + kBlock1 + "\r\n", {"T" + kBlock1}},
        {"stray line feeds and bytes outside", 1, "\n\nxx\n$" + kBlock1 + "\r\n\n", {"T" + kBlock1}},
        {"overlong is dropped whole", 1, "$" + overlong + "\r\n$" + kBlock1 + "\r\n", {"T" + kBlock1}},
    };
    for (const FramerCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new framer for each case, so no half-read sentence carries over from the case before.
        G823Framer framer(c.sensors);
        std::vector<std::string> texts;
        for (const auto& d : test::frame(framer, c.bytes, 0)) texts.push_back(d.text);
        EXPECT_EQ(texts, c.delivered);
    }
}

TEST(G823Framer, ASentenceCarriesTheTickOfItsDollar) {
    G823Framer framer(1);
    // The "$" is at offset 2 of input fed from tick 100, and the sentence carries tick 102.
    const auto delivered = test::frame(framer, "ab$" + kBlock1 + "\r\n", 100);
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0].tick, 102u);
}

TEST(G823Framer, TheLongestSentenceThatFitsTheBufferIsKept) {
    // 127 characters after the "$" and before the LF: 126 of them stay, with the "T".
    const std::string body(126, '8');
    G823Framer framer(6);
    const auto delivered = test::frame(framer, "$" + body + "\r\n", 0);
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0].text, "T" + body);
    // One character more (128 before the LF) and nothing is delivered.
    EXPECT_TRUE(test::frame(framer, "$" + body + "9\r\n", 0).empty());
}

struct DecodeCase {
    const char* name;
    std::string sentence;
    int sensors;
    std::vector<float> values;
    std::vector<int> signals;
};

TEST(G823Sentence, DecodesEachSensorsBlock) {
    // Flag '0' alone means valid, and any other flag gives −99999.99. Value and signal texts may
    // carry blanks, signs and exponents. A signal stops at its first non-digit ("12x4" gives 12).
    // Unreadable or out-of-range text gives 0.
    const std::vector<DecodeCase> cases = {
        {"valid", "T" + kBlock1, 1, {48123.456f}, {812}},
        {"flag 1 is invalid whatever the value", "M" + kBlock2, 1, {-99999.99f}, {799}},
        {"two", "T" + kBlock1 + kBlock2, 2, {48123.456f, -99999.99f}, {812, 799}},
        {"blanks and signs",
         "T" + block('0', "  -12.5  ", " -42") + block('2', "+7.25e1  ", "12x4"),
         2,
         {-12.5f, 72.5f},
         {-42, 12}},
        {"garbage reads as nothing", "T" + block('0', "abcdefghi", "wxyz"), 1, {0.0f}, {0}},
        {"text too large for a float reads 0", "T" + block('0', "1e300    ", "0001"), 1, {0.0f}, {1}},
        {"a short text leaves the missing sensors at 0", "T" + kBlock1, 3, {48123.456f, 0.0f, 0.0f}, {812, 0, 0}},
        {"the last block may lack its separator", "T" + kBlock1.substr(0, 15), 1, {48123.456f}, {812}},
        {"no sensors outside 1 to 6", "T" + kBlock1, 7, {}, {}},
    };
    for (const DecodeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A count outside one to six gives r.sensors of 0, so no values are compared.
        const G823Readings r = decode_g823_sentence(c.sentence, c.sensors);
        ASSERT_EQ(r.sensors, static_cast<int>(c.values.size()));
        for (std::size_t k = 0; k < c.values.size(); ++k) {
            EXPECT_EQ(r.values[k], c.values[k]) << "sensor " << k + 1;
            EXPECT_EQ(r.signals[k], c.signals[k]) << "sensor " << k + 1;
        }
    }
}

}  // namespace
}  // namespace zel
