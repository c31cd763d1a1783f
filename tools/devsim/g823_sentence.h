#pragma once

#include <random>
#include <string>
#include <vector>

namespace zel::devsim {

// The magnetometer array: each sensor's field swings slowly across [minimum, maximum] with random
// jitter, a phase apart from its neighbour's.
struct G823Signal {
    int sensors = 2;  // 1 to 6
    double minimum = 47000.0;
    double maximum = 49000.0;
    double jitter = 2.0;
    double period = 20.0;        // seconds of one swing
    int signal = 800;            // the signal number every sensor reports, 0..9999
    unsigned invalid_every = 0;  // every n-th sentence flags a sensor invalid; 0: never
    int invalid_sensor = 1;      // which one, 1 to 6
    bool cut_short = false;      // set per sentence by the fault: the sentence loses its last blocks
};

struct G823Block {
    bool invalid = false;
    double value = 0.0;
    int signal = 0;
};

// "$" then per sensor: the flag ("1" invalid, "0" valid), the value "%9.3f", ",", the signal
// "%04d", ","; then CR LF.
std::string g823_sentence(const std::vector<G823Block>& blocks);

// The blocks of sentence number `number` (0, 1, ...) at `seconds`.
std::vector<G823Block> g823_blocks(const G823Signal& signal, unsigned long number, double seconds,
                                   std::mt19937& random);

}  // namespace zel::devsim
