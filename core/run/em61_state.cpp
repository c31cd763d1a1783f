/*
 * Keeps the reference ring's running sum and steps the nulling frame by frame.
 */
#include "core/run/em61_state.h"

namespace zel {

int ReferenceRing::fill(float reference) {
    m_values[m_position++] = reference;
    // After 49 values, progress shows 49 x 100 / 98 = 50 percent.
    if (m_position < kReferenceRingSize) return progress();
    m_sum = 0.0f;
    for (float v : m_values) m_sum += v;
    m_position = 0;
    m_filled = true;
    return 100;
}

float ReferenceRing::push(float reference) {
    m_sum -= m_values[m_position];
    m_values[m_position] = reference;
    m_position = (m_position + 1) % kReferenceRingSize;
    m_sum += reference;
    return average();
}

bool Em61Mk2Nulling::step(const Em61Mk2Values& values, Em61Mk2Values& offsets) {
    if (m_count == 0) {
        m_previous = offsets;
        // Zeroed offsets make the next frames decode without offsets, so their mean becomes the
        // new offset.
        offsets = {};
        m_sums = {};
        m_count = 1;
        return false;
    }
    for (std::size_t i = 0; i < kEm61Mk2Channels; ++i) m_sums[i] += values[i];
    // Frames at counts 1 to 50 are summed, so the 51st call finishes the nulling.
    if (m_count != kFrames) {
        ++m_count;
        return false;
    }
    for (std::size_t i = 0; i < kEm61Mk2Channels; ++i) offsets[i] = m_sums[i] / static_cast<float>(kFrames);
    return true;
}

}  // namespace zel
