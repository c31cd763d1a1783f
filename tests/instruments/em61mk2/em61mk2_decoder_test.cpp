/*
 * Tests the EM61-MK2 decoding steps one by one: the gain byte split into per-channel gains, the
 * calibration of a stored record by kind and model, the live frame decode that feeds the reference
 * ring and rewrites the receive buffer into its stored layout, the nulling that averages frames
 * into new offsets, and the compressed profile transform. The record() helper builds stored
 * records in the layout the record decoder reads, so the frame test can check that a buffer
 * rewritten by the live decode reads back to the value it showed. Expected values are worked out
 * independently from the raw counts, the millivolts per count and the per-kind factors.
 */
#include "instruments/em61mk2/em61mk2_decoder.h"

#include <cmath>

#include <gtest/gtest.h>

namespace zel {
namespace {

constexpr double kCounts = 4.8333;  // mV a count at gain 1

// A stored record: kind, gain byte, four raw values, the stored average reference.
std::array<std::uint8_t, kEm61Mk2FrameBytes> record(char kind, std::uint8_t gain, std::array<int, 4> raw,
                                                     int reference_whole, int hundredths) {
    // Big-endian two's-complement layout: kind at 0, gain at 1, the four raw values in bytes 2 to
    // 9, the reference's whole part in 10 and 11 and its hundredths as a signed byte in 12; every
    // later byte stays zero.
    std::array<std::uint8_t, kEm61Mk2FrameBytes> r{};
    r[0] = static_cast<std::uint8_t>(kind);
    r[1] = gain;
    for (std::size_t i = 0; i < 4; ++i) {
        const auto v = static_cast<std::uint16_t>(static_cast<std::int16_t>(raw[i]));
        r[2 + 2 * i] = static_cast<std::uint8_t>(v >> 8);
        r[3 + 2 * i] = static_cast<std::uint8_t>(v & 0xFF);
    }
    const auto ref = static_cast<std::uint16_t>(static_cast<std::int16_t>(reference_whole));
    r[10] = static_cast<std::uint8_t>(ref >> 8);
    r[11] = static_cast<std::uint8_t>(ref & 0xFF);
    r[12] = static_cast<std::uint8_t>(static_cast<std::int8_t>(hundredths));
    return r;
}

TEST(Em61Mk2Gains, TwoBitsAChannelFromTheTop) {
    struct Case {
        int byte;
        std::array<int, 4> gains;
    };
    // 85 sets every pair to 01 and gives 10 on each channel, 255 gives 100 on each, and 2, whose
    // only set bit lies in the lowest pair, leaves all four at 1.
    for (const Case& c : {Case{0, {1, 1, 1, 1}}, Case{255, {100, 100, 100, 100}}, Case{128, {10, 100, 100, 1}},
                          Case{64 + 16 + 4 + 1, {10, 10, 10, 10}}, Case{2, {1, 1, 1, 1}}}) {
        SCOPED_TRACE(c.byte);
        EXPECT_EQ(em61mk2_gains(static_cast<std::uint8_t>(c.byte)), c.gains);
    }
}

// Each case against the calibration worked out by hand, in double precision: the decoder's
// single-precision steps stay within a few parts in a million of it.
TEST(Em61Mk2Record, CalibrationByKindTypeSensorAndVariant) {
    struct Case {
        const char* name;
        char kind;
        Em61Mk2Model model;
        int reference;
        std::array<double, 4> factors;  // per channel, before the normalisation
        double nominal;
    };
    // Models are given as type, sensor size and variant. The first two D cases lie either side of
    // 1650: at it the nominal is 2230, one below it 1123.
    const Case cases[] = {
        {"D, High Power, 1 x 1 m, reference at the limit", 'D', {1, 1, 0}, 1650, {1.72, 2.54, 3.74, 6.07}, 2230},
        {"D, High Power, 1 x 1 m, reference below it", 'D', {1, 1, 0}, 1649, {1.72, 2.54, 3.74, 6.07}, 1123},
        {"N, High Power, 0.5 x 0.5 m", 'N', {1, 2, 0}, 2600, {1.33, 1.33 * 1.53, 1.33 * 2.257, 1.33 * 1.885}, 3729},
        {"D, High Power, 1 x 0.5 m", 'D', {1, 0, 0}, 1000, {1.72, 2.54, 3.74, 6.07 * 1.114 * 1.112}, 920},
        {"D, Standard, 1 x 0.5 m", 'D', {0, 0, 0}, 3000, {2, 2, 2, 4 * 1.114 / 1.112}, 3000},
        {"D, Standard NCC, variant 1", 'D', {2, 1, 1}, 3000, {1, 1, 1, 4}, 3000},
        {"E", 'E', {0, 1, 0}, 1800, {0.9025, 1.363, 2.026795, 3.018856}, 1800},
        {"Q", 'Q', {3, 1, 0}, 1800, {0.9025, 1.363, 2.043, 12.152}, 1800},
        {"T, Standard", 'T', {0, 1, 0}, 3000, {2, 2, 2, 2}, 3000},
        {"M, High Power: as D", 'M', {1, 1, 0}, 1700, {1.72, 2.54, 3.74, 6.07}, 2230},
    };
    const std::array<int, 4> raw{1000, -2000, 300, 7};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Em61Mk2Values offsets{0.5f, 0.0f, -1.0f, 0.0f};
        const Em61Mk2Values v = decode_em61mk2_record(record(c.kind, 0, raw, c.reference, 0), c.model, offsets);
        for (std::size_t i = 0; i < 4; ++i) {
            // For T, Standard, channel 1: 1000 × 4.8333 × 2 × 3000 / 3000 − 0.5 = 9666.1; the raw
            // -2000 checks the signed 16-bit encoding.
            const double expected = raw[i] * kCounts * c.factors[i] * c.nominal / c.reference - offsets[i];
            EXPECT_NEAR(v[i], expected, 1e-5 * std::fabs(expected) + 1e-4) << "channel " << i + 1;
        }
    }
}

TEST(Em61Mk2Record, GainsVariantTwoAndTheBluVariant) {
    // Gains 10, 100, 1, 10 divide the raw values before the calibration.
    const Em61Mk2Values g = decode_em61mk2_record(record('T', 64 + 48 + 1, {1000, 1000, 1000, 1000}, 3000, 0),
                                                  {0, 1, 0}, {});
    EXPECT_NEAR(g[0], 1000 * kCounts / 10 * 2, 1e-3);
    EXPECT_NEAR(g[1], 1000 * kCounts / 100 * 2, 1e-3);
    EXPECT_NEAR(g[2], 1000 * kCounts * 2, 1e-3);
    EXPECT_NEAR(g[3], 1000 * kCounts / 10 * 2, 1e-3);

    // Variant 2 scales channels 2 to 4 and does not normalise.
    const Em61Mk2Values two = decode_em61mk2_record(record('T', 0, {100, 100, 100, 100}, 1500, 0), {0, 1, 2}, {});
    EXPECT_NEAR(two[0], 100 * kCounts * 2, 1e-3);
    EXPECT_NEAR(two[1], 100 * kCounts * 2 * 0.8, 1e-3);
    EXPECT_NEAR(two[2], 100 * kCounts * 2 * 0.64, 1e-3);
    EXPECT_NEAR(two[3], 100 * kCounts * 2 * 0.6072, 1e-3);

    // The BLU variant: channel 2 divided by 1.66, channel 3 from channels 1 and 2 with the ChD factor.
    const Em61Mk2Model blu{0, 1, 3, 2.7f};
    const Em61Mk2Values b = decode_em61mk2_record(record('T', 0, {1000, 400, 999, 5}, 3000, 0), blu, {});
    const double c1 = 1000 * kCounts * 2, c2 = 400 * kCounts * 2 / 1.66;
    EXPECT_NEAR(b[0], c1, 1e-3);
    EXPECT_NEAR(b[1], c2, 1e-3);
    // The raw 999 of channel 3 plays no part; the looser tolerance allows for subtracting two
    // large values.
    EXPECT_NEAR(b[2], c1 - c2 * 2.7, 1e-2);

    // The stored hundredths of the average reference count, a negative byte too.
    const Em61Mk2Values h = decode_em61mk2_record(record('T', 0, {1000, 0, 0, 0}, 2999, -50), {0, 1, 0}, {});
    // 2999 plus -50 hundredths is 2998.5, which divides the nominal 3000.
    EXPECT_NEAR(h[0], 1000 * kCounts * 2 * 3000 / 2998.5, 1e-2);
}

TEST(Em61Mk2Frame, TheRingNormalisesAndTheBufferIsRewrittenAsStored) {
    ReferenceRing ring;
    int progress = 0;
    // 49 readings of 2000 and the remaining 49 of 3000 fill the 98 slots; fill returns the filling
    // progress in percent, 100 once full.
    for (std::size_t i = 0; i < kReferenceRingSize; ++i) progress = ring.fill(i < 49 ? 2000.0f : 3000.0f);
    EXPECT_EQ(progress, 100);
    EXPECT_TRUE(ring.filled());
    EXPECT_FLOAT_EQ(ring.average(), 2500.0f);

    Em61Mk2Buffer buffer{};
    const auto frame = record('T', 0, {1000, 0, 0, 0}, 3000, 0);
    std::copy(frame.begin(), frame.end(), buffer.begin());
    buffer[12] = 200;  // the battery byte as received
    buffer[13] = 0x7F;
    const Em61Mk2Reading r = decode_em61mk2_frame(buffer, {0, 1, 0}, true, ring, {});
    // The oldest 2000 gave way to 3000: the average is 2510.204...
    const double average = (48 * 2000.0 + 50 * 3000.0) / 98;
    // Normalised by the ring's new average, not by the frame's own reference of 3000.
    EXPECT_NEAR(r.channels[0], 1000 * kCounts * 2 * 3000 / average, 1e-2);
    EXPECT_EQ(r.kind, 'T');
    EXPECT_EQ(r.battery, 200);
    // The rewritten buffer holds the new average's whole part at 10 and 11, its hundredths at 12,
    // the received reference at 13 and 14 and the battery at 15, so 2510.204 is kept as 2510 and
    // 20.
    EXPECT_EQ(buffer[10] << 8 | buffer[11], 2510);
    EXPECT_EQ(buffer[12], 20);  // hundredths, truncated
    EXPECT_EQ(buffer[13] << 8 | buffer[14], 3000);
    EXPECT_EQ(buffer[15], 200);
    EXPECT_EQ(buffer[16], 0);
    // The record decoder reads back the value the live one showed, but for the hundredths of the
    // reference that the record keeps.
    const Em61Mk2Values back =
        decode_em61mk2_record(std::span<const std::uint8_t, kEm61Mk2FrameBytes>(buffer.data(), kEm61Mk2FrameBytes),
                              {0, 1, 0}, {});
    // The record keeps 2510.20 against the live 2510.204, a relative difference near 1.6e-6,
    // inside the 2e-6 allowed.
    EXPECT_NEAR(back[0], r.channels[0], r.channels[0] * 2e-6);

    // An instrument that answered "OV": the reference is divided for the type's range.
    ReferenceRing other;
    for (std::size_t i = 0; i < kReferenceRingSize; ++i) other.fill(2000.0f);
    std::copy(frame.begin(), frame.end(), buffer.begin());
    decode_em61mk2_frame(buffer, {0, 1, 0}, false, other, {});
    // 3000 / 1.047 is about 2865.3, taking one of the 98 slots of 2000.
    EXPECT_NEAR(other.average(), (97 * 2000.0 + 3000 / 1.047) / 98, 1e-2);
}

TEST(Em61Mk2Nulling, TheFirstFrameIsPassedOverAndTheNextFiftyAveraged) {
    Em61Mk2Nulling nulling;
    Em61Mk2Values offsets{1.0f, 2.0f, 3.0f, 4.0f};
    nulling.start();
    EXPECT_FALSE(nulling.step({999.0f, 999.0f, 999.0f, 999.0f}, offsets));
    EXPECT_EQ(offsets, (Em61Mk2Values{})) << "frames during a nulling are decoded without offsets";
    for (int i = 0; i < Em61Mk2Nulling::kFrames - 1; ++i) {
        EXPECT_FALSE(nulling.step({10.0f, static_cast<float>(i), -5.0f, 0.0f}, offsets));
        // The count includes the passed-over first frame, so it is 2 after the first averaged one.
        EXPECT_EQ(nulling.count(), i + 2);
    }
    // The 50 averaged frames leave out the first (999), so channel 1 comes out at exactly 10;
    // previous() keeps the offsets held before start().
    EXPECT_TRUE(nulling.step({10.0f, 49.0f, -5.0f, 0.0f}, offsets));
    EXPECT_FLOAT_EQ(offsets[0], 10.0f);
    EXPECT_FLOAT_EQ(offsets[1], 24.5f);  // 0 .. 49
    EXPECT_FLOAT_EQ(offsets[2], -5.0f);
    EXPECT_EQ(nulling.previous(), (Em61Mk2Values{1.0f, 2.0f, 3.0f, 4.0f}));
}

TEST(Em61Mk2Profile, CompressedProfilesDrawTheSignedSquareRoot) {
    // The sign is kept and the square root taken of the magnitude, so -16 becomes -4; uncompressed
    // values pass through unchanged.
    EXPECT_EQ(em61mk2_profile_values({-16.0f, 9.0f, 0.0f, 2.25f}, true), (Em61Mk2Values{-4.0f, 3.0f, 0.0f, 1.5f}));
    EXPECT_EQ(em61mk2_profile_values({-16.0f, 9.0f, 0.0f, 2.25f}, false), (Em61Mk2Values{-16.0f, 9.0f, 0.0f, 2.25f}));
}

}  // namespace
}  // namespace zel
