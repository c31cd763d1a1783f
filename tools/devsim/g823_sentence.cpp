/*
 * Produces G823 magnetometer sentences: g823_blocks samples each sensor's slow sine with jitter
 * and an occasional invalid flag, and g823_sentence writes those blocks as fixed-width ASCII text
 * after a "$".
 */
#include "tools/devsim/g823_sentence.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace zel::devsim {

std::string g823_sentence(const std::vector<G823Block>& blocks) {
    std::string sentence = "$";
    for (const G823Block& b : blocks) {
        char text[40];
        // A valid block of 48000.5 with signal 800 reads "048000.500,0800,", 16 characters.
        const int n = std::snprintf(text, sizeof text, "%c%9.3f,%04d,", b.invalid ? '1' : '0', b.value,
                                    std::clamp(b.signal, 0, 9999));
        // The count is clamped so that an encoding error or a truncated result never appends past
        // the buffer.
        sentence.append(text, static_cast<std::size_t>(std::clamp(n, 0, static_cast<int>(sizeof text) - 1)));
    }
    return sentence + "\r\n";
}

std::vector<G823Block> g823_blocks(const G823Signal& signal, unsigned long number, double seconds,
                                   std::mt19937& random) {
    const double middle = (signal.minimum + signal.maximum) / 2.0;
    const double swing = (signal.maximum - signal.minimum) / 2.0;
    std::uniform_real_distribution<double> jitter(-signal.jitter, signal.jitter);
    const double phase = 2.0 * std::numbers::pi * seconds / signal.period;
    // With invalid_every 5, sentences 4, 9, 14, ... flag sensor invalid_sensor, counted from 1.
    const bool flags_one = signal.invalid_every != 0 && (number + 1) % signal.invalid_every == 0;
    std::vector<G823Block> blocks;
    for (int k = 0; k < signal.sensors; ++k) {
        const double v =
            middle + (swing - signal.jitter) * std::sin(phase + k * std::numbers::pi / 6.0) + jitter(random);
        blocks.push_back({flags_one && k + 1 == signal.invalid_sensor, std::clamp(v, signal.minimum, signal.maximum),
                          signal.signal});
    }
    return blocks;
}

}  // namespace zel::devsim
