// The EM family's frame decoder per type: status byte, range, factors and slots. Expected values
// are computed in the precision each factor is stated in; the precision cases also check that
// the other precision would give a different value, so that a float/double mix-up fails.
#include "instruments/em_family/em_frame.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace zel {
namespace {

// "T", the status byte, then the values as the meter sends them.
std::string frame(int status, const std::string& first, const std::string& second = "     ") {
    // 'T', the status as a raw byte, then two five-character value fields. The second field
    // defaults to five spaces.
    return std::string(1, 'T') + static_cast<char>(status) + first + second;
}

// The values used throughout: a = 100 and b = -12.5.
const std::string kA = "  100";
const std::string kB = "-12.5";
constexpr float a = 100.0f;
constexpr float b = -12.5f;

// Narrows a result computed in double, marking which expected values use double-precision factors.
float in_double(double value) {
    return static_cast<float>(value);
}

using Slots = std::vector<std::pair<std::size_t, float>>;  // the valid slots and their values

// One expected decode: `a` and `b` are the scaled values, and `slots` lists only the valid slots.
// Settings, second range and component default to empty or 0.
struct Case {
    const char* name;
    int status;
    char dipole;
    int digits;
    float a;
    float b;
    Slots slots;
    EmDecodeSettings settings{};
    int second_range = 0;
    int component = 0;
};

// Forces the type into the case's settings, decodes kA and kB, and compares every field with exact
// float equality, so a precision change fails. Slots not listed must equal a default EmSlot, that
// is, not valid.
void expect_decoded(const Case& c, InstrumentType type) {
    SCOPED_TRACE(c.name);
    EmDecodeSettings settings = c.settings;
    settings.type = type;
    const EmDecoded d = decode_em_frame(frame(c.status, kA, kB), settings);
    EXPECT_EQ(d.dipole, c.dipole);
    EXPECT_EQ(d.range_digits, c.digits);
    EXPECT_EQ(d.second_range, c.second_range);
    EXPECT_EQ(d.component, c.component);
    EXPECT_EQ(d.a, c.a);
    EXPECT_EQ(d.b, c.b);
    EXPECT_EQ(d.raw_first, a);
    EXPECT_EQ(d.raw_second, b);
    std::array<EmSlot, kEmSlots> expected{};
    for (const auto& [slot, value] : c.slots) expected[slot] = {true, value};
    for (std::size_t i = 0; i < kEmSlots; ++i) {
        EXPECT_EQ(d.slots[i], expected[i]) << "slot " << i << " holds " << d.slots[i].value;
    }
}

// Only the EM options are set here. `expect_decoded` fills in the type.
EmDecodeSettings em31(int em_mode, int em31_type = 0) {
    EmDecodeSettings s;
    s.em_mode = em_mode;
    s.em31_type = em31_type;
    return s;
}

TEST(EmFrameDecoder, Em31RangesModesAndShortCoil) {
    // -0.0025 × -12.5 = 0.03125. This is the inphase value in Both mode, put in slot 2 when
    // vertical and slot 3 when horizontal.
    const float both_b = -0.0025f * b;
    // 100 × -0.25 in single precision (-25), then × 0.25 in double, gives -6.25. In the other EM
    // modes this is the inphase taken from the first value.
    const float inphase_from_a = in_double(a * -0.25f * 0.25);
    // For EM31, the 0x20 bit set reads as vertical in these cases. The low nibble is the range
    // code, with values above 7 reduced by 8. Code 6 or 0 gives 1000 digits and factor -0.25, code
    // 4 gives 100 and -0.025, and other codes give 10 and -0.0025.
    const Case cases[] = {
        {"0x26: vertical, s 6, Both", 0x26, 'V', 1000, a * -0.25f, both_b, {{0, a * -0.25f}, {2, both_b}}, em31(0)},
        {"0x24: s 4", 0x24, 'V', 100, a * -0.025f, both_b, {{0, a * -0.025f}, {2, both_b}}, em31(0)},
        {"0x25: any other code", 0x25, 'V', 10, a * -0.0025f, both_b, {{0, a * -0.0025f}, {2, both_b}}, em31(0)},
        {"0x20: s 0", 0x20, 'V', 1000, a * -0.25f, both_b, {{0, a * -0.25f}, {2, both_b}}, em31(0)},
        {"0x06: horizontal", 0x06, 'H', 1000, a * -0.25f, both_b, {{1, a * -0.25f}, {3, both_b}}, em31(0)},
        {"0x36: the divisor bit changes nothing",
         0x36,
         'V',
         1000,
         a * -0.25f,
         both_b,
         {{0, a * -0.25f}, {2, both_b}},
         em31(0)},
        {"0x2E: 14 above 7 reads as 6", 0x2E, 'V', 1000, a * -0.25f, both_b, {{0, a * -0.25f}, {2, both_b}}, em31(0)},
        {"other EM mode: the first value as inphase",
         0x26,
         'V',
         1000,
         0.0f,
         inphase_from_a,
         {{2, inphase_from_a}},
         em31(2)},
        {"other EM mode, horizontal",
         0x04,
         'H',
         100,
         0.0f,
         in_double(a * -0.025f * 0.25),
         {{3, in_double(a * -0.025f * 0.25)}},
         em31(1)},
        {"Short 2 m, Both",
         0x26,
         'V',
         1000,
         a * -0.25f,
         in_double(both_b / 3.35),
         {{0, a * -0.25f}, {2, in_double(both_b / 3.35)}},
         em31(0, 1)},
        {"Short 2 m, other mode",
         0x26,
         'V',
         1000,
         0.0f,
         in_double(inphase_from_a / 3.35),
         {{2, in_double(inphase_from_a / 3.35)}},
         em31(1, 1)},
    };
    for (const Case& c : cases) expect_decoded(c, InstrumentType::Em31);
    // The divisor 3.35 is applied in double precision; in single precision these values differ.
    EXPECT_NE(in_double(both_b / 3.35), both_b / 3.35f);
}

TEST(EmFrameDecoder, Em38bRangesGiveBothRangeNumbers) {
    // A = b x (conductivity factor / r), B = a x (inphase factor / r), both in single precision.
    auto c = [](const char* name, int status, char dipole, int digits, int second, float fa, float fb, float r) {
        const float va = b * (fa / r);
        const float vb = a * (fb / r);
        const std::size_t first = dipole == 'V' ? 0 : 1;
        return Case{name, status, dipole, digits, va, vb, {{first, va}, {first + 2, vb}}, {}, second};
    };
    // Range code 1 pairs the high conductivity factor with the low inphase factor, code 2 the
    // reverse, code 3 both high and any other code both low. Codes above 3 are reduced by 4.
    const Case cases[] = {
        c("0x31: V, r 8, s 1", 0x31, 'V', 1000, 100, -1.0f, -0.00288f, 8.0f),
        c("0x32: s 2", 0x32, 'V', 100, 1000, -0.1f, -0.0288f, 8.0f),
        c("0x23: s 3, r 1", 0x23, 'V', 1000, 1000, -1.0f, -0.0288f, 1.0f),
        c("0x20: s 0 is any other", 0x20, 'V', 100, 100, -0.1f, -0.00288f, 1.0f),
        c("0x25: 5 reduced by 4 is 1", 0x25, 'V', 1000, 100, -1.0f, -0.00288f, 1.0f),
        c("0x07: horizontal, 7 is 3", 0x07, 'H', 1000, 1000, -1.0f, -0.0288f, 1.0f),
        c("0x14: H, r 8, 4 is 0", 0x14, 'H', 100, 100, -0.1f, -0.00288f, 8.0f),
    };
    for (const Case& each : cases) expect_decoded(each, InstrumentType::Em38B);
    // Confirms the EM38B inphase factor must be applied in single precision to match.
    EXPECT_NE(a * (-0.00288f / 8.0f), in_double(a * (-0.00288 / 8.0)));
}

TEST(EmFrameDecoder, Em38ddInphaseAndConductivityPairs) {
    constexpr int kInphase = 1;
    constexpr int kConductivity = 2;
    const float in_hi_a = in_double(a / 1.0f * -0.0288);
    const float in_hi_b = in_double(b / 1.0f * -0.0288);
    const float in_lo_a = in_double(a / 8.0f * -0.00288);
    const float in_lo_b = in_double(b / 8.0f * -0.00288);
    // In these cases the 0x04 bit selects conductivity and the 0x02 bit the high range. Inphase
    // fills slots 2 and 3 and conductivity slots 0 and 1, whatever the dipole. Example: 100 / 1 ×
    // -0.0288 = -2.88.
    const Case cases[] = {
        {"0x23: inphase, high", 0x23, 'V', 1000, in_hi_a, in_hi_b, {{2, in_hi_a}, {3, in_hi_b}}, {}, 0, kInphase},
        {"0x30: inphase, low, r 8", 0x30, 'V', 100, in_lo_a, in_lo_b, {{2, in_lo_a}, {3, in_lo_b}}, {}, 0, kInphase},
        {"0x37: conductivity, high, r 8",
         0x37,
         'V',
         1000,
         a / 8.0f * -1.0f,
         b / 8.0f * -1.0f,
         {{0, a / 8.0f * -1.0f}, {1, b / 8.0f * -1.0f}},
         {},
         0,
         kConductivity},
        {"0x05: horizontal changes no slot",
         0x05,
         'H',
         100,
         a * -0.1f,
         b * -0.1f,
         {{0, a * -0.1f}, {1, b * -0.1f}},
         {},
         0,
         kConductivity},
    };
    for (const Case& c : cases) expect_decoded(c, InstrumentType::Em38Dd);
    // Only these two factors are applied in double precision.
    EXPECT_NE(in_hi_a, a * -0.0288f);
    EXPECT_NE(in_lo_a, a / 8.0f * -0.00288f);
}

TEST(EmFrameDecoder, Em38ComponentsAndTheTimesTenOption) {
    constexpr int kInphase = 1;
    constexpr int kConductivity = 2;
    EmDecodeSettings ten;
    ten.em38_times_ten = true;
    const float in_hi = a * (-0.0288f / 1.0f);
    // EM38 has one value. The slot follows component and dipole: conductivity V/H is 0/1 and
    // inphase V/H is 2/3. The times-ten option scales both the factor and the digits, so 0x34
    // gives 100 × (-0.1 / 8 × 10) = -12.5 with 1000 digits.
    const Case cases[] = {
        {"0x23: inphase, high, V", 0x23, 'V', 1000, 0.0f, in_hi, {{2, in_hi}}, {}, 0, kInphase},
        {"0x01: inphase, low, H", 0x01, 'H', 100, 0.0f, a * -0.00288f, {{3, a * -0.00288f}}, {}, 0, kInphase},
        {"0x07: conductivity, high, H", 0x07, 'H', 1000, a * -1.0f, 0.0f, {{1, a * -1.0f}}, {}, 0, kConductivity},
        {"0x34: conductivity, low, r 8",
         0x34,
         'V',
         100,
         a * (-0.1f / 8.0f),
         0.0f,
         {{0, a * (-0.1f / 8.0f)}},
         {},
         0,
         kConductivity},
        {"x10: factor and digits",
         0x34,
         'V',
         1000,
         a * (-0.1f / 8.0f * 10.0f),
         0.0f,
         {{0, a * (-0.1f / 8.0f * 10.0f)}},
         ten,
         0,
         kConductivity},
        {"x10, inphase high",
         0x23,
         'V',
         10000,
         0.0f,
         a * (-0.0288f * 10.0f),
         {{2, a * (-0.0288f * 10.0f)}},
         ten,
         0,
         kInphase},
    };
    for (const Case& c : cases) expect_decoded(c, InstrumentType::Em38);
    // EM38 high inphase is in single precision, unlike EM38-DD's.
    EXPECT_NE(in_hi, in_double(a * -0.0288));

    // The older 7-character frame has no second value.
    EmDecodeSettings em38;
    em38.type = InstrumentType::Em38;
    // Status 0x27 is vertical, high conductivity, so 100 × -1 = -100 goes in slot 0 and the second
    // value stays 0.
    const EmDecoded short_frame = decode_em_frame("T\x27  100", em38);
    EXPECT_EQ(short_frame.slots[0], (EmSlot{true, a * -1.0f}));
    EXPECT_EQ(short_frame.raw_second, 0.0f);
}

TEST(EmFrameDecoder, Em34SpacingsAndOrientationsPickTheSlot) {
    // B holds the coil spacing in metres.
    auto c = [](const char* name, int status, char dipole, std::size_t slot, float spacing, int digits, float f) {
        return Case{name, status, dipole, digits, a * f, spacing, {{slot, a * f}}};
    };
    const Case cases[] = {
        c("0x00: V, 20 m, code 0", 0x00, 'V', 1, 20.0f, 3, -0.00075f),
        c("0x0A: V, 8 to 15 also 20 m, code 2", 0x0A, 'V', 1, 20.0f, 10, -0.0025f),
        c("0x13: V, 10 m, code 3", 0x13, 'V', 0, 10.0f, 30, -0.0075f),
        c("0x1C: V, 40 m, code 4", 0x1C, 'V', 2, 40.0f, 100, -0.025f),
        c("0x25: H, 20 m, code 5", 0x25, 'H', 4, 20.0f, 300, -0.075f),
        c("0x30: H, 10 m, code 0", 0x30, 'H', 3, 10.0f, 3, -0.00075f),
        c("0x39: H, 40 m, code 1 is any other", 0x39, 'H', 5, 40.0f, 1000, -0.25f),
    };
    for (const Case& each : cases) expect_decoded(each, InstrumentType::Em34_3);
}

TEST(EmFrameDecoder, Type5IgnoresTheDipoleForItsSlots) {
    // Type 5 always fills slots 0 and 2. Its conductivity factors are 100 times EM31's: 0x26 gives
    // 100 × -25 = -2500, and inphase is -0.25 × -12.5 = 3.125.
    const Case cases[] = {
        {"0x26", 0x26, 'V', 1000, a * -25.0f, -0.25f * b, {{0, a * -25.0f}, {2, -0.25f * b}}},
        {"0x04: horizontal", 0x04, 'H', 100, a * -2.5f, -0.25f * b, {{0, a * -2.5f}, {2, -0.25f * b}}},
        {"0x01", 0x01, 'H', 10, a * -0.25f, -0.25f * b, {{0, a * -0.25f}, {2, -0.25f * b}}},
    };
    for (const Case& c : cases) expect_decoded(c, InstrumentType::Type5);
}

TEST(EmFrameDecoder, Ice31ReadsItsOwnColumns) {
    EmDecodeSettings ice;
    ice.type = InstrumentType::Ice31;
    ice.manual = true;
    // A marker-like character at column 1 is a digit of the first value here.
    const EmDecoded d = decode_em_frame("T7.5 18 xxxx", ice);
    EXPECT_EQ(d.a, 7.5f / 100.0f);
    EXPECT_EQ(d.b, 18.0f);
    EXPECT_EQ(d.slots[0], (EmSlot{true, 7.5f / 100.0f}));
    EXPECT_EQ(d.slots[2], (EmSlot{true, 18.0f}));
    for (std::size_t i : {1u, 3u, 4u, 5u, 6u, 7u}) EXPECT_FALSE(d.slots[i].valid) << i;
    EXPECT_EQ(d.dipole, 'V');
    EXPECT_EQ(d.range_digits, 100);
    EXPECT_EQ(d.marker, 'N');
}

TEST(EmFrameDecoder, MarkerBitAboveTheHighBitAndManualMode) {
    struct Marker {
        int status;
        bool marked;
        int digits;  // the rest decodes as the status without its high bits (EM31: 0x26)
    };
    // 0xA6 is 166. With bit 128 removed it decodes as 0x26, unmarked. Only bit 64 marks, so 0x66
    // and 0xE6 are marked.
    const Marker cases[] = {
        {0x26, false, 1000}, {0x66, true, 1000}, {0xA6, false, 1000},  // 166 - 128
        {0xE6, true, 1000},
    };
    for (const Marker& c : cases) {
        SCOPED_TRACE(c.status);
        const std::string f = frame(c.status, kA, kB);
        EXPECT_EQ(em_frame_marked(f), c.marked);
        const EmDecoded d = decode_em_frame(f, em31(0));
        EXPECT_EQ(d.marker, c.marked ? 'M' : 'N');
        EXPECT_EQ(d.range_digits, c.digits);
        if (c.digits == 1000) {
            EXPECT_EQ(d.slots[0], (EmSlot{true, a * -0.25f}));
        }

        EmDecodeSettings manual = em31(0);
        manual.manual = true;
        // In manual mode the same frames always report 'N'.
        EXPECT_EQ(decode_em_frame(f, manual).marker, 'N');
    }
    // Bit 128 alone is no marker: an unmarked horizontal frame of range code 0.
    const std::string high = frame(0x80, kA, kB);
    EXPECT_FALSE(em_frame_marked(high));
    const EmDecoded d = decode_em_frame(high, em31(0));
    EXPECT_EQ(d.marker, 'N');
    EXPECT_EQ(d.dipole, 'H');
    EXPECT_EQ(d.range_digits, 1000);
}

TEST(EmFrameDecoder, ShortAndGarbledFramesReadZero) {
    EmDecodeSettings type5;
    type5.type = InstrumentType::Type5;
    // Frames too short to hold both values decode both as 0 rather than failing.
    for (const std::string& f : {std::string(), std::string("T"), std::string("T&"), std::string("T& 10")}) {
        SCOPED_TRACE(f);
        const EmDecoded d = decode_em_frame(f, type5);
        EXPECT_EQ(d.a, 0.0f);
        EXPECT_EQ(d.b, 0.0f);
    }
    // Values that do not convert, or not to a finite single-precision number, read 0; so does a
    // product carried beyond the single-precision range.
    for (const std::string& value :
         {std::string(" abcd"), std::string("  nan"), std::string(" 9e99"), std::string(" 3e38")}) {
        // " 9e99" overflows a float. " 3e38" converts, but × -25 exceeds the float range, so both
        // read 0. Slot 0 stays valid with 0.
        SCOPED_TRACE(value);
        const EmDecoded d = decode_em_frame(frame(0x26, value, value), type5);
        EXPECT_EQ(d.a, 0.0f);
        EXPECT_EQ(d.slots[0], (EmSlot{true, 0.0f}));
    }
}

}  // namespace
}  // namespace zel
