// The EM38-MK2's frame decoded: the raw values through the meter's scale and table factors, the
// calibration factors by orientation, the letters from the status byte with the reader's marker
// additions, and the slots each model fills.
#include "instruments/em38mk2/em38mk2_frame.h"

#include <gtest/gtest.h>

#include <vector>

namespace zel {
namespace {

// Raw values in frame order: conductivity 0.5, inphase 0.5, conductivity 1.0, inphase 1.0, two auxiliary.
using Raw = std::array<int, 6>;

constexpr int kZero = 0x8000;
constexpr int kTen = 0x8100;  // (33024 x 5 / 1024 - 160) x 8 = 10

Em38Mk2Frame frame(std::uint8_t status, const Raw& raw) {
    Em38Mk2Frame f{'T', status};
    for (std::size_t i = 0; i < raw.size(); ++i) {
        f[2 + 2 * i] = static_cast<std::uint8_t>(raw[i] >> 8);
        f[3 + 2 * i] = static_cast<std::uint8_t>(raw[i] & 0xFF);
    }
    return f;
}

// c0 inphase 1.0 V, c1 inphase 0.5 V, c2 inphase 1.0 H, c3 inphase 0.5 H, c4 cond. 1.0, c5 cond. 0.5.
constexpr Em38Mk2Factors kFactors{0.125f, 0.0625f, 0.25f, 0.03125f, 1.5f, -2.5f};
constexpr Em38Mk2Factors kNone{};

TEST(Em38Mk2Decoder, ValuesScaledAndCorrectedByOrientation) {
    const auto b_ten = static_cast<float>(10.0 * 0.028819);
    const auto d_ten = static_cast<float>(10.0 * 0.00720475);
    const float eighth = 1.25f;  // 0x8020: (32800 x 5 / 1024 - 160) x 8
    struct Case {
        const char* name;
        std::uint8_t status;
        Raw raw;
        const Em38Mk2Factors& factors;
        float a, b, c, d;
    };
    const Case cases[] = {
        {"zero raw is the factor", 6, {kZero, kZero, kZero, kZero, 0, 0}, kNone, 0.0f, 0.0f, 0.0f, 0.0f},
        {"zero raw, vertical", 6, {kZero, kZero, kZero, kZero, 0, 0}, kFactors, 1.5f, -0.125f, -2.5f, -0.0625f},
        {"zero raw, horizontal", 2, {kZero, kZero, kZero, kZero, 0, 0}, kFactors, 1.5f, -0.25f, -2.5f, -0.03125f},
        {"ten, uncorrected", 6, {kTen, kTen, kTen, kTen, 0, 0}, kNone, 10.0f, b_ten, 10.0f, d_ten},
        {"ten, vertical", 6, {kTen, kTen, kTen, kTen, 0, 0}, kFactors, 11.5f, b_ten - 0.125f, 7.5f, d_ten - 0.0625f},
        {"ten, horizontal", 2, {kTen, kTen, kTen, kTen, 0, 0}, kFactors, 11.5f, b_ten - 0.25f, 7.5f, d_ten - 0.03125f},
        {"fields kept apart", 6, {0x8020, kZero, kTen, kZero, 0x1234, 0xFFFF}, kNone, 10.0f, 0.0f, eighth, 0.0f},
        // Narrowed only after the table factor: in single precision throughout these would differ.
        {"inphase in double",
         6,
         {kZero, 0x8013, kZero, 0x8013, 0, 0},
         kNone,
         0.0f,
         static_cast<float>(0.7421875 * 0.028819),
         0.0f,
         static_cast<float>(0.7421875 * 0.00720475)},
        {"extremes",
         6,
         {0, 0xFFFF, 0, 0xFFFF, 0, 0},
         kNone,
         -1280.0f,
         static_cast<float>(1279.9609375 * 0.028819),
         -1280.0f,
         static_cast<float>(1279.9609375 * 0.00720475)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Em38Mk2Decoded d = decode_em38mk2_frame(frame(c.status, c.raw), 2, c.factors);
        EXPECT_EQ(d.a, c.a);
        EXPECT_EQ(d.b, c.b);
        EXPECT_EQ(d.c, c.c);
        EXPECT_EQ(d.d, c.d);
        EXPECT_EQ(d.raw, c.raw);
    }
}

// 0x8100 gives exactly 10 and its inphase exactly the single-precision 0.28819: what an operator
// reads on the meter and on the screen.
TEST(Em38Mk2Decoder, TenOnTheMetersScale) {
    const Em38Mk2Decoded d = decode_em38mk2_frame(frame(6, {kZero, kZero, kTen, kTen, 0, 0}), 1, kNone);
    EXPECT_EQ(d.a, 10.0f);
    EXPECT_EQ(d.b, 0.28819f);
}

TEST(Em38Mk2Decoder, LettersFromTheStatusAndTheMarkerAdditions) {
    struct Case {
        std::uint8_t status;
        bool external, soft;
        std::uint8_t marked;
        char dipole, marker;
    };
    const Case cases[] = {
        {2, false, false, 2, 'H', 'N'},  {6, false, false, 6, 'V', 'N'},  {5, false, false, 5, 'V', 'M'},
        {3, false, false, 3, 'H', 'M'},  {0, false, false, 0, 'H', 'M'},  {4, false, false, 4, 'V', 'M'},
        {2, false, true, 10, 'V', 'M'},  {2, true, false, 18, 'V', 'M'},  {6, true, true, 30, 'V', 'M'},
        {250, true, true, 18, 'V', 'M'}, {248, false, true, 0, 'H', 'M'}, {255, false, false, 255, 'V', 'M'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.status) << " ext " << c.external << " soft " << c.soft);
        const std::uint8_t s = marked_status(c.status, c.external, c.soft);
        EXPECT_EQ(s, c.marked);
        const Em38Mk2Decoded d = decode_em38mk2_frame(frame(s, {kTen, kTen, kTen, kTen, 0, 0}), 2, kNone);
        EXPECT_EQ(d.dipole, c.dipole);
        EXPECT_EQ(d.horizontal, c.dipole == 'H');
        EXPECT_EQ(d.marker, c.marker);
    }
}

// Slots 0/1 A, 2/3 B, 4/5 C, 6/7 D, vertical first; the first model fills no 0.5 slot.
TEST(Em38Mk2Decoder, SlotsByDipoleAndModel) {
    const Raw raw{0x8020, kTen, kTen, kTen, 0, 0};
    struct Case {
        int type;
        std::uint8_t status;
        std::vector<std::size_t> filled;
    };
    const Case cases[] = {
        {2, 6, {0, 2, 4, 6}},
        {2, 2, {1, 3, 5, 7}},
        {1, 6, {0, 2}},
        {1, 2, {1, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " status " << int(c.status));
        const Em38Mk2Decoded d = decode_em38mk2_frame(frame(c.status, raw), c.type, kFactors);
        const float values[] = {d.a, d.b, d.c, d.d};
        std::array<EmSlot, kEmSlots> expected{};
        for (std::size_t k = 0; k < c.filled.size(); ++k) expected[c.filled[k]] = {true, values[k]};
        EXPECT_EQ(d.slots, expected);
        if (c.type == 1) {
            // Neither the raw values nor the factors of the second pair reach C or D.
            EXPECT_EQ(d.c, 0.0f);
            EXPECT_EQ(d.d, 0.0f);
        }
    }
}

// A record cut short reads its missing bytes as 0.
TEST(Em38Mk2Decoder, MissingBytesReadAsZero) {
    const std::uint8_t bytes[] = {'T', 6, 0x80, 0x00, 0x80, 0x00, 0x81};
    const Em38Mk2Decoded d = decode_em38mk2_frame(bytes, 2, kNone);
    EXPECT_EQ(d.raw, (Raw{kZero, kZero, 0x8100, 0, 0, 0}));
    EXPECT_EQ(d.a, 10.0f);
    EXPECT_EQ(d.b, static_cast<float>(-1280.0 * 0.028819));
    EXPECT_EQ(decode_em38mk2_frame({}, 2, kNone).dipole, 'H');
}

}  // namespace
}  // namespace zel
