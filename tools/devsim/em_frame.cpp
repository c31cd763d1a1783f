#include "tools/devsim/em_frame.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace zel::devsim {

namespace {

// Bits of the status byte, as the logger's decoder takes them off from the top.
constexpr std::uint8_t kHighBit = 128;
constexpr std::uint8_t kMarkerBit = 64;
constexpr std::uint8_t kDipoleBit = 32;     // vertical; the EM34-3's horizontal
constexpr std::uint8_t kDivisorBit = 16;    // range divisor 8
constexpr std::uint8_t kComponentBit = 4;   // EM38-DD and EM38: conductivity
constexpr std::uint8_t kSpacing10Bit = 16;  // EM34-3: 10 m; with bit 8 40 m; neither 20 m
constexpr std::uint8_t kSpacing40Bits = 24;

constexpr int kFramePeriodMs = 91;
constexpr int kShortFramePeriodMs = 72;
// A "%+05d" value holds four digits and a sign; the ICE31's three-digit fields hold no sign.
constexpr int kValueLimit = 9999;
constexpr int kIce31Limit = 999;
// A cut frame loses its last "%+05d" value.
constexpr std::size_t kCutCharacters = 5;

struct ModelRow {
    std::string_view name;
    EmModel model;
    int range_code;  // range 100 (EM38B: 100 and 100) with the values below
    int first;
    int second;
    int swing;
};

// Conductivity counts the meters send negative: their factors are negative.
constexpr ModelRow kModels[] = {
    {"em31", EmModel::Em31, 4, -1200, -400, 400},     {"em38b", EmModel::Em38b, 0, -1200, -400, 400},
    {"em38dd", EmModel::Em38dd, 0, -1200, -400, 400}, {"em38", EmModel::Em38, 0, -1200, -400, 400},
    {"em34", EmModel::Em34, 4, -1200, -400, 400},     {"ice31", EmModel::Ice31, 0, 250, 120, 100},
};

std::uint8_t em34_status(const EmStatusParts& parts) {
    std::uint8_t s = static_cast<std::uint8_t>(parts.range_code);
    if (parts.dipole == 'H') s |= kDipoleBit;
    if (parts.spacing == 10) s |= kSpacing10Bit;
    if (parts.spacing == 40) s |= kSpacing40Bits;
    return s;
}

double wave(EmShape shape, double phase) {
    switch (shape) {
        case EmShape::Fixed:
            return 0.0;
        case EmShape::Ramp:
            return 2.0 * (phase - std::floor(phase)) - 1.0;
        case EmShape::Sine:
            return std::sin(2.0 * std::numbers::pi * phase);
    }
    return 0.0;
}

std::string format(const char* pattern, int first, int second) {
    char text[32];
    std::snprintf(text, sizeof text, pattern, first, second);
    return text;
}

// Noise between frames never holds a carriage return: that would end a frame made of noise.
std::string noise_without_cr(std::mt19937& random) {
    std::string noise = noise_bytes(random);
    std::replace(noise.begin(), noise.end(), '\r', '\n');
    return noise;
}

}  // namespace

std::optional<EmSignal> em_signal_of(std::string_view model_name) {
    for (const ModelRow& row : kModels) {
        if (row.name != model_name) continue;
        EmSignal signal;
        signal.model = row.model;
        signal.parts.range_code = row.range_code;
        signal.first = row.first;
        signal.second = row.second;
        signal.swing = row.swing;
        return signal;
    }
    return std::nullopt;
}

double em_frame_rate(const EmSignal& signal) {
    return 1000.0 / (signal.short_frame ? kShortFramePeriodMs : kFramePeriodMs);
}

std::uint8_t em_status(EmModel model, const EmStatusParts& parts) {
    if (model == EmModel::Ice31) return 0;
    if (model == EmModel::Em34) return em34_status(parts);
    auto s = static_cast<std::uint8_t>(parts.range_code);
    if (parts.dipole == 'V') s |= kDipoleBit;
    if (parts.divisor == 8) s |= kDivisorBit;
    const bool has_component = model == EmModel::Em38dd || model == EmModel::Em38;
    if (has_component && parts.component == EmComponent::Conductivity) s |= kComponentBit;
    return s;
}

std::array<int, 2> em_values(const EmSignal& signal, double seconds) {
    const double phase = seconds / signal.swing_seconds;
    const int limit = signal.model == EmModel::Ice31 ? kIce31Limit : kValueLimit;
    const int low = signal.model == EmModel::Ice31 ? 0 : -kValueLimit;
    // The second value runs a quarter swing behind, so the two curves of a profile differ.
    const auto value = [&](int centre, double at) {
        return std::clamp(static_cast<int>(std::lround(centre + signal.swing * wave(signal.shape, at))), low, limit);
    };
    return {value(signal.first, phase), value(signal.second, phase - 0.25)};
}

std::string em_frame(std::uint8_t status, int first, int second) {
    return "T" + std::string(1, static_cast<char>(status)) + format("%+05d%+05d\r", first, second);
}

std::string em_short_frame(std::uint8_t status, int first) {
    return "T" + std::string(1, static_cast<char>(status)) + format("%+05d\r", first, 0);
}

std::string ice31_frame(int first, int second) {
    return format("T%03d %03d    \r", first, second);
}

std::string em_emission(const EmSignal& signal, const Faults& faults, unsigned long n, double seconds,
                        std::mt19937& random) {
    // Each rule is asked once per frame, in a fixed order, so a seed replays the same bytes.
    const std::string noise = faults.noise.strikes(n, random) ? noise_without_cr(random) : std::string();
    const bool wrong_start = faults.wrong_kind.strikes(n, random);
    const bool cut = faults.cut_frame.strikes(n, random);
    const bool high = signal.high_bit.strikes(n, random);

    auto status = signal.status.value_or(em_status(signal.model, signal.parts));
    if (signal.marker_every != 0 && n % signal.marker_every == signal.marker_every - 1) status |= kMarkerBit;
    if (high) status |= kHighBit;
    const auto [first, second] = em_values(signal, seconds);
    std::string frame = signal.model == EmModel::Ice31 ? ice31_frame(first, second)
                        : signal.short_frame           ? em_short_frame(status, first)
                                                       : em_frame(status, first, second);
    if (wrong_start) frame[0] = 'X';
    if (cut) frame.erase(frame.size() - 1 - kCutCharacters, kCutCharacters);
    return noise + frame;
}

}  // namespace zel::devsim
