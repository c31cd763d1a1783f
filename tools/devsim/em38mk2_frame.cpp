#include "tools/devsim/em38mk2_frame.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zel::devsim {

namespace {

constexpr int kFramePeriodMs = 47;
constexpr std::uint8_t kEnd = 0xFF;
constexpr std::uint8_t kBrokenEnd = 0x00;
constexpr int kZeroRaw = 0x8000;
constexpr double kMilliSiemensPerRaw = 5.0 / 1024.0 * 8.0;
// The second auxiliary value: a line feed then a carriage return in every frame's data.
constexpr std::uint16_t kSecondAuxiliary = 0x0A0D;

// A reading as the logger shows it, round which the meter's value swings; the horizontal coils
// see about half the vertical response.
struct ReadingWave {
    double vertical;
    double horizontal;
    double swing;
    double factor;  // the logger's factor on the raw value in mS/m
};

// Conductivity 0.5, inphase 0.5, conductivity 1.0, inphase 1.0: mS/m and parts per thousand.
constexpr ReadingWave kReadings[] = {
    {14.0, 7.0, 4.0, 1.0},
    {1.5, 0.8, 0.5, 0.00720475},
    {20.0, 10.0, 6.0, 1.0},
    {3.0, 1.5, 1.0, 0.028819},
};

std::uint16_t raw_of(double reading, double factor) {
    const long units = std::lround(reading / factor / kMilliSiemensPerRaw);
    return static_cast<std::uint16_t>(std::clamp<long>(kZeroRaw + units, 0, 0xFFFF));
}

// Noise never holds a frame's first byte or its end, so it cannot complete a frame with the bytes
// around it.
std::string noise_without_frame_bytes(std::mt19937& random) {
    std::string noise = noise_bytes(random);
    for (char& c : noise) {
        if (c == 'T' || c == 't' || static_cast<std::uint8_t>(c) == kEnd) c = '?';
    }
    return noise;
}

}  // namespace

double em38mk2_frame_rate() {
    return 1000.0 / kFramePeriodMs;
}

char em38mk2_dipole(const Em38Mk2Signal& signal, double seconds) {
    if (signal.horizontal_after) return seconds < *signal.horizontal_after ? 'V' : 'H';
    return signal.dipole;
}

std::uint8_t em38mk2_status(char dipole, bool marked) {
    const std::uint8_t unmarked = dipole == 'H' ? 2 : 6;
    return marked ? unmarked - 1 : unmarked;
}

Em38Mk2Raw em38mk2_values(const Em38Mk2Signal& signal, unsigned long n, double seconds) {
    if (signal.raw) return *signal.raw;
    const bool vertical = em38mk2_dipole(signal, seconds) == 'V';
    const double phase = 2.0 * std::numbers::pi * seconds / signal.swing_seconds;
    Em38Mk2Raw raw{};
    for (std::size_t i = 0; i < std::size(kReadings); ++i) {
        const ReadingWave& w = kReadings[i];
        // Each reading a quarter swing behind the one before, so the curves of a profile differ.
        const double reading =
            (vertical ? w.vertical : w.horizontal) + w.swing * std::sin(phase - i * 0.5 * std::numbers::pi);
        raw[i] = raw_of(reading, w.factor);
    }
    raw[4] = static_cast<std::uint16_t>(n % 256);
    raw[5] = kSecondAuxiliary;
    return raw;
}

std::string em38mk2_frame(std::uint8_t status, const Em38Mk2Raw& raw) {
    std::string frame{'T', static_cast<char>(status)};
    for (const std::uint16_t value : raw) {
        frame += static_cast<char>(value >> 8);
        frame += static_cast<char>(value & 0xFF);
    }
    frame += static_cast<char>(kEnd);
    frame += static_cast<char>(kEnd);
    return frame;
}

std::string em38mk2_emission(const Em38Mk2Signal& signal, const Faults& faults, unsigned long n, double seconds,
                             std::mt19937& random) {
    // Each rule is asked once per frame, in a fixed order, so a seed replays the same bytes.
    const std::string noise = faults.noise.strikes(n, random) ? noise_without_frame_bytes(random) : std::string();
    const bool wrong_start = faults.wrong_kind.strikes(n, random);
    const bool broken = faults.broken_end.strikes(n, random);

    const bool marked = signal.marker_every != 0 && n % signal.marker_every == signal.marker_every - 1;
    std::string frame =
        em38mk2_frame(em38mk2_status(em38mk2_dipole(signal, seconds), marked), em38mk2_values(signal, n, seconds));
    if (wrong_start) frame.front() = 'X';
    if (broken) frame.back() = static_cast<char>(kBrokenEnd);
    return noise + frame;
}

}  // namespace zel::devsim
