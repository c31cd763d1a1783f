/*
 * Decodes EM61-MK2 binary frames into four channels. Each channel is a signed 16-bit raw value
 * scaled by its gain and by the calibration for its frame kind and sensor, then adjusted for the
 * model variant, normalised by nominal/reference, and reduced by the offsets. The live path
 * averages the reference through the ring and rewrites the buffer so the stored record carries
 * that average. The record path reads that average back and divides by it directly, without the
 * ring.
 */
#include "instruments/em61mk2/em61mk2_decoder.h"

#include "instruments/em61mk2/em61mk2_frame_rules.h"

#include <cmath>

namespace zel {

namespace {

// Each step works in double and keeps its result in single precision, as the instrument's
// figures have always been computed.
float narrow(double value) { return static_cast<float>(value); }

// Big-endian two's complement: bytes 0xFF, 0xFE give -2.
std::int16_t signed16(std::uint8_t high, std::uint8_t low) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(high << 8 | low));
}

// The calibration of a frame kind: a factor per channel and the nominal reference.
struct Calibration {
    std::array<double, kEm61Mk2Channels> factors;
    float nominal;
};

// Factors depend on sensor size; the nominal reference is picked by a threshold on the reference.
// Example: sensor size 1 with a reference of 1700 gives a nominal of 2230, and 1600 gives 1123.
Calibration high_power_calibration(int sensor_size, float reference) {
    switch (sensor_size) {
    case 2: return {{1.33, 1.33 * 1.53, 1.33 * 2.257, 1.33 * 1.885}, reference >= 2600.0f ? 3729.0f : 1920.0f};
    case 1: return {{1.72, 2.54, 3.74, 6.07}, reference >= 1650.0f ? 2230.0f : 1123.0f};
    default: return {{1.72, 2.54, 3.74, 6.07}, reference >= 1350.0f ? 1840.0f : 920.0f};
    }
}

constexpr int kHighPower = 1;

// Frame kinds come in pairs: "D"/"N", "E"/"P", "F"/"Q", and any other kind. High Power type 1 uses
// its own table for "D"/"N" and for other kinds, but not for "E"/"P" or "F"/"Q".
Calibration calibration(char kind, const Em61Mk2Model& model, float reference) {
    if (em61mk2_kind_in(kind, "DN")) {
        if (model.type == kHighPower) return high_power_calibration(model.sensor_size, reference);
        return {{2, 2, 2, 4}, 3000.0f};
    }
    if (em61mk2_kind_in(kind, "EP")) return {{0.9025, 1.363, 2.026795, 3.018856}, 1800.0f};
    if (em61mk2_kind_in(kind, "FQ")) return {{0.9025, 1.363, 2.043, 12.152}, 1800.0f};
    if (model.type == kHighPower) return high_power_calibration(model.sensor_size, reference);
    return {{2, 2, 2, 2}, 3000.0f};
}

// Steps shared by live frames and stored records: the raw values with their gains, the kind's
// calibration and the variants, up to the normalisation. Answers the nominal reference.
float calibrated_channels(std::span<const std::uint8_t> frame, const Em61Mk2Model& model, float reference,
                          Em61Mk2Values& c) {
    const char kind = static_cast<char>(frame[0]);
    const std::array<int, kEm61Mk2Channels> gains = em61mk2_gains(frame[1]);
    // Raw value times 4.8333 divided by the gain: raw 1000 at gain 10 gives 483.33.
    for (std::size_t i = 0; i < kEm61Mk2Channels; ++i)
        c[i] = narrow(signed16(frame[2 + 2 * i], frame[3 + 2 * i]) * 4.8333 / gains[i]);

    const bool dn = em61mk2_kind_in(kind, "DN");
    // Applies only to "D"/"N" frames from sensor size 0; types other than 0 and 1 are left
    // unchanged here.
    if (dn && model.sensor_size == 0) {
        if (model.type == kHighPower) c[3] = narrow(c[3] * 1.114 * 1.112);
        if (model.type == 0) c[3] = narrow(c[3] * 1.114 / 1.112);
    }
    const Calibration cal = calibration(kind, model, reference);
    for (std::size_t i = 0; i < kEm61Mk2Channels; ++i) c[i] = narrow(c[i] * cal.factors[i]);
    // Halves the first three channels for "D"/"N" frames in variant 1, for every type except 1.
    if (dn && model.type != kHighPower && model.variant == 1) {
        for (std::size_t i = 0; i < 3; ++i) c[i] = narrow(c[i] / 2.0);
    }
    // Variant 2 scales channels 2 to 4 here, and its normalisation is fixed at 1 by both callers.
    if (model.variant == 2) {
        c[1] = narrow(c[1] * 0.8);
        c[2] = narrow(c[2] * 0.64);
        c[3] = narrow(c[3] * 0.6072);
    }
    return cal.nominal;
}

// The BLU variant's channels, then the normalisation and the offsets.
void finish_channels(const Em61Mk2Model& model, float normalisation, const Em61Mk2Values& offsets,
                     Em61Mk2Values& c) {
    // Variant 3 divides channel 2 by 1.66, then replaces channel 3 with channel 1 minus channel 2
    // times chd_factor. So channel 3 is built from the already adjusted channel 2.
    if (model.variant == 3) {
        c[1] = narrow(c[1] / 1.66);
        c[2] = narrow(c[0] - static_cast<double>(c[1]) * model.chd_factor);
    }
    for (std::size_t i = 0; i < kEm61Mk2Channels; ++i)
        c[i] = narrow(static_cast<double>(c[i]) * normalisation - offsets[i]);
}

}  // namespace

// Takes two bits per channel, from the top. Example 0xD2 (210): 210 ≥ 192 gives 100, leaving 18;
// 18 ≥ 16 gives 10, leaving 2; 2 is below 4, giving 1; the fourth channel sees 2, which is neither
// 3 nor 1, giving 1.
std::array<int, kEm61Mk2Channels> em61mk2_gains(std::uint8_t gain_byte) {
    int g = gain_byte;
    // Each channel takes its two bits from the top: 3 or 2 is a gain of 100, 1 of 10.
    const auto take = [&g](int hundred, int ten) {
        if (g >= hundred) {
            g -= hundred;
            return 100;
        }
        if (g >= ten) {
            g -= ten;
            return 10;
        }
        return 1;
    };
    const int first = take(192, 64);
    const int second = take(48, 16);
    const int third = take(12, 4);
    const int fourth = g == 3 ? 100 : g == 1 ? 10 : 1;
    return {first, second, third, fourth};
}

float em61mk2_raw_reference(std::span<const std::uint8_t> frame) { return signed16(frame[10], frame[11]); }

// The reference is read before bytes 10 to 12 are overwritten. After an "OV" answer it is divided
// by 1.047 for type 0 or by 1.152 otherwise. This single-frame reference picks the calibration's
// nominal, while the ring's average is the divisor for normalisation.
Em61Mk2Reading decode_em61mk2_frame(Em61Mk2Buffer& buffer, const Em61Mk2Model& model, bool answered_ok,
                                    ReferenceRing& ring, const Em61Mk2Values& offsets) {
    Em61Mk2Reading reading;
    reading.kind = static_cast<char>(buffer[0]);
    reading.battery = buffer[12];
    float reference = em61mk2_raw_reference(buffer);
    if (!answered_ok) reference = narrow(reference / (model.type == 0 ? 1.047f : 1.152f));

    const float nominal = calibrated_channels(buffer, model, reference, reading.channels);
    const float average = ring.push(reference);
    const float normalisation = model.variant == 2 ? 1.0f : narrow(static_cast<double>(nominal) / average);
    finish_channels(model, normalisation, offsets, reading.channels);

    // The average's whole part goes big-endian into bytes 10 and 11, and its hundredths,
    // truncated, go into byte 12. Example: 2999.5 is stored as 2999 and 50. A negative average
    // gives a negative fraction, which the record path reads back as int8.
    const auto whole = static_cast<std::int16_t>(average);
    buffer[13] = buffer[10];
    buffer[14] = buffer[11];
    buffer[15] = buffer[12];
    buffer[10] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(whole) >> 8);
    buffer[11] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(whole) & 0xFF);
    buffer[12] = static_cast<std::uint8_t>(static_cast<int>((average - whole) * 100.0f));
    buffer[16] = 0;
    return reading;
}

// The reference is rebuilt from the stored average plus hundredths. It both picks the nominal and
// divides it, with no ring involved.
Em61Mk2Values decode_em61mk2_record(std::span<const std::uint8_t, kEm61Mk2FrameBytes> record,
                                    const Em61Mk2Model& model, const Em61Mk2Values& offsets) {
    const float reference =
        narrow(signed16(record[10], record[11]) + static_cast<std::int8_t>(record[12]) / 100.0);
    Em61Mk2Values c{};
    const float nominal = calibrated_channels(record, model, reference, c);
    const float normalisation = model.variant == 2 ? 1.0f : narrow(static_cast<double>(nominal) / reference);
    finish_channels(model, normalisation, offsets, c);
    return c;
}

std::optional<Em61Mk2Values> decode_em61mk2_record(std::string_view record, const Em61Mk2Model& model,
                                                   const Em61Mk2Values& offsets) {
    if (record.size() < kEm61Mk2FrameBytes) return std::nullopt;
    // The file's characters are read as bytes; anything past the first 13 is ignored.
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(record.data());
    return decode_em61mk2_record(std::span<const std::uint8_t, kEm61Mk2FrameBytes>(bytes, kEm61Mk2FrameBytes), model,
                                 offsets);
}

Em61Mk2Values em61mk2_profile_values(const Em61Mk2Values& values, bool compressed) {
    if (!compressed) return values;
    Em61Mk2Values out{};
    for (std::size_t i = 0; i < kEm61Mk2Channels; ++i)
        out[i] = std::copysign(std::sqrt(std::fabs(values[i])), values[i]);
    return out;
}

}  // namespace zel
