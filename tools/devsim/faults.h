#pragma once

#include <optional>
#include <random>
#include <string>
#include <string_view>

namespace zel::devsim {

// When a fault strikes: with a probability per sentence (or frame), or on every n-th one.
struct FaultRule {
    enum class Kind { Never, Probability, EveryNth };
    Kind kind = Kind::Never;
    double probability = 0.0;
    unsigned every = 0;

    // "p=0.1" or "every=5".
    static std::optional<FaultRule> parse(std::string_view text);
    bool strikes(unsigned long sentence_number, std::mt19937& random) const;
};

struct Faults {
    FaultRule bad_checksum;
    FaultRule lower_case_checksum;
    FaultRule long_sentence;  // an over-long proprietary sentence is sent before this one
    FaultRule noise;          // a few random bytes are sent before this one
    FaultRule nul_byte;       // a NUL after the first comma: a checksum stays valid, as XOR ignores it
    FaultRule wrong_kind;     // triggered instruments: a frame of a kind no reader takes, in place of this one
    FaultRule broken_end;     // triggered instruments: this frame's terminator broken
    FaultRule cut_short;      // G823: the sentence ends before its last block is whole
    FaultRule long_frame;     // MineLab F3: a fifth data byte in this frame
    FaultRule cut_frame;      // MineLab F3: this frame cut after its first value's low byte
    unsigned long_length = 240;
};

// Gives a finished sentence ("$...*hh\r\n") a checksum that is wrong.
std::string with_bad_checksum(std::string sentence);
// A proprietary sentence of `length` characters before CR LF, with a correct checksum.
std::string long_sentence(unsigned length);
// The sentence with a NUL byte after its first comma (at its end when it has none).
std::string with_nul_byte(std::string sentence);
// 1 to 16 random bytes.
std::string noise_bytes(std::mt19937& random);

}  // namespace zel::devsim
