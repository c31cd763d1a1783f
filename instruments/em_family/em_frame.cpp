#include "instruments/em_family/em_frame.h"

#include <cmath>

#include "core/fields/fixed_field.h"

// A frame as an EM31 sends it: "T", the status byte, two values of five characters each.
//   T&-12.5  3.20
// The status byte, less its bit 128, carries from its high bits down the marker 64, the
// dipole 32, the range divisor 16 and the range code in the low bits; the EM34-3 reads the bits
// below the dipole as coil spacing and range. The ICE31 sends two three-character values instead.

namespace zel {

namespace {

constexpr char kCarriageReturn = '\r';

constexpr std::size_t kStatusColumn = 1;
constexpr std::size_t kFirstValueAt = 2;
constexpr std::size_t kSecondValueAt = 7;
constexpr std::size_t kValueWidth = 5;
constexpr std::size_t kIceFirstAt = 1;
constexpr std::size_t kIceSecondAt = 5;
constexpr std::size_t kIceValueWidth = 3;

constexpr int kHighBit = 128;
constexpr int kMarkerBit = 64;
constexpr int kDipoleBit = 32;
constexpr int kDivisorBit = 16;

constexpr std::size_t kVerticalConductivity = 0;
constexpr std::size_t kVerticalInphase = 2;

float narrow(double value) {
    return static_cast<float>(value);
}

int status_byte(std::string_view frame) {
    const int s = frame.size() > kStatusColumn ? static_cast<unsigned char>(frame[kStatusColumn]) : 0;
    // Bit 128 carries nothing the decoder reads: a byte of 128 exactly is an unmarked frame too.
    return s >= kHighBit ? s - kHighBit : s;
}

// One frame on its way through the decoder: its values and what is left of the status byte.
struct Decoding {
    EmDecoded out;
    float a = 0.0f;
    float b = 0.0f;
    int s = 0;                    // the range code once the higher bits are taken off
    float r = 1.0f;               // range divisor
    std::size_t slot_offset = 0;  // EM34-3: the slot of its orientation and coil spacing

    // Vertical slots come first, the horizontal one beside each.
    std::size_t by_dipole(std::size_t vertical) const { return out.dipole == 'V' ? vertical : vertical + 1; }
    void put(std::size_t slot, float value) { out.slots[slot] = {true, value}; }
};

void take_marker(Decoding& d, bool manual) {
    d.out.marker = (d.s < kMarkerBit || manual) ? 'N' : 'M';
    if (d.s >= kMarkerBit) d.s -= kMarkerBit;
}

// Types 0 to 3 and 5.
void take_dipole_and_divisor(Decoding& d) {
    d.out.dipole = d.s < kDipoleBit ? 'H' : 'V';
    if (d.s >= kDipoleBit) d.s -= kDipoleBit;
    if (d.s >= kDivisorBit) {
        d.s -= kDivisorBit;
        d.r = 8.0f;
    }
    if (d.s > 7) d.s -= 8;
}

// The EM34-3: orientation and coil spacing pick one of six slots, vertical 0 to 2, horizontal
// 3 to 5, each side ordered 10 m, 20 m, 40 m. B holds the spacing.
void take_orientation_and_spacing(Decoding& d) {
    std::size_t base = 0;
    d.out.dipole = d.s < kDipoleBit ? 'V' : 'H';
    if (d.s >= kDipoleBit) {
        d.s -= kDipoleBit;
        base = 3;
    }
    struct Spacing {
        int below;
        int reduce;
        std::size_t slot;
        float metres;
    };
    static constexpr Spacing kSpacings[] = {{8, 0, 1, 20.0f}, {16, 8, 1, 20.0f}, {24, 16, 0, 10.0f}};
    Spacing spacing{0, 24, 2, 40.0f};
    for (const Spacing& row : kSpacings) {
        if (d.s < row.below) {
            spacing = row;
            break;
        }
    }
    d.s -= spacing.reduce;
    d.slot_offset = base + spacing.slot;
    d.out.b = spacing.metres;
}

// The EM31 and type 5 read one range code table; type 5's factors are a hundred times the EM31's.
struct Em31Range {
    int digits;
    float em31;
    float type5;
};
Em31Range em31_range(int s) {
    if (s == 0 || s == 6) return {1000, -0.25f, -25.0f};
    if (s == 4) return {100, -0.025f, -2.5f};
    return {10, -0.0025f, -0.25f};
}

float short_coil(float b, const EmDecodeSettings& settings) {
    constexpr int kShortTwoMetres = 1;
    return settings.em31_type == kShortTwoMetres ? narrow(b / 3.35) : b;
}

// In "Both" the first value is the conductivity and the second the inphase; otherwise the
// first value is the inphase, at a quarter of the conductivity's factor.
void decode_em31(Decoding& d, const EmDecodeSettings& settings) {
    const Em31Range range = em31_range(d.s);
    d.out.range_digits = range.digits;
    if (settings.em_mode == 0) {
        d.out.a = d.a * range.em31;
        d.out.b = short_coil(-0.0025f * d.b, settings);
        d.put(d.by_dipole(kVerticalConductivity), d.out.a);
    } else {
        d.out.b = short_coil(narrow(d.a * range.em31 * 0.25), settings);
    }
    d.put(d.by_dipole(kVerticalInphase), d.out.b);
}

void decode_em38b(Decoding& d, const EmDecodeSettings&) {
    struct Range {
        int digits;
        int second;
        float conductivity;
        float inphase;
    };
    // Range codes 1, 2, 3 and any other.
    static constexpr Range kRanges[] = {
        {1000, 100, -1.0f, -0.00288f},
        {100, 1000, -0.1f, -0.0288f},
        {1000, 1000, -1.0f, -0.0288f},
        {100, 100, -0.1f, -0.00288f},
    };
    if (d.s > 3) d.s -= 4;
    const Range& range = kRanges[d.s >= 1 && d.s <= 3 ? d.s - 1 : 3];
    d.out.range_digits = range.digits;
    d.out.second_range = range.second;
    d.out.a = d.b * (range.conductivity / d.r);
    d.out.b = d.a * (range.inphase / d.r);
    d.put(d.by_dipole(kVerticalConductivity), d.out.a);
    d.put(d.by_dipole(kVerticalInphase), d.out.b);
}

constexpr int kInphase = 1;
constexpr int kConductivity = 2;

// The component and range of the EM38-DD and the EM38: codes below 4 the inphase, 4 and above
// the conductivity; code 3 the high range.
bool take_component(Decoding& d) {
    d.out.component = d.s < 4 ? kInphase : kConductivity;
    if (d.out.component == kConductivity) d.s -= 4;
    d.out.range_digits = d.s == 3 ? 1000 : 100;
    return d.s == 3;
}

// Both dipoles at once: the pair is the vertical and the horizontal reading of one component.
void decode_em38dd(Decoding& d, const EmDecodeSettings&) {
    const bool high = take_component(d);
    float a = d.a / d.r;
    float b = d.b / d.r;
    if (d.out.component == kInphase) {
        const double f = high ? -0.0288 : -0.00288;
        a = narrow(a * f);
        b = narrow(b * f);
    } else {
        const float f = high ? -1.0f : -0.1f;
        a *= f;
        b *= f;
    }
    d.out.a = a;
    d.out.b = b;
    const std::size_t vertical = d.out.component == kInphase ? kVerticalInphase : kVerticalConductivity;
    d.put(vertical, a);
    d.put(vertical + 1, b);
}

void decode_em38(Decoding& d, const EmDecodeSettings& settings) {
    const bool high = take_component(d);
    const bool inphase = d.out.component == kInphase;
    float f = inphase ? (high ? -0.0288f : -0.00288f) : (high ? -1.0f : -0.1f);
    f = f / d.r;
    if (settings.em38_times_ten) {
        f *= 10.0f;
        d.out.range_digits *= 10;
    }
    if (inphase) {
        d.out.b = d.a * f;
        d.put(d.by_dipole(kVerticalInphase), d.out.b);
    } else {
        d.out.a = d.a * f;
        d.put(d.by_dipole(kVerticalConductivity), d.out.a);
    }
}

void decode_em34(Decoding& d, const EmDecodeSettings&) {
    struct Range {
        int code;
        int digits;
        float factor;
    };
    static constexpr Range kRanges[] = {
        {0, 3, -0.00075f}, {2, 10, -0.0025f}, {3, 30, -0.0075f}, {4, 100, -0.025f}, {5, 300, -0.075f},
    };
    Range range{-1, 1000, -0.25f};
    for (const Range& row : kRanges) {
        if (row.code == d.s) range = row;
    }
    d.out.range_digits = range.digits;
    d.out.a = d.a * range.factor;
    d.put(d.slot_offset, d.out.a);
}

void decode_type5(Decoding& d, const EmDecodeSettings&) {
    const Em31Range range = em31_range(d.s);
    d.out.range_digits = range.digits;
    d.out.a = d.a * range.type5;
    d.out.b = -0.25f * d.b;
    d.put(kVerticalConductivity, d.out.a);
    d.put(kVerticalInphase, d.out.b);
}

struct TypeDecoder {
    InstrumentType type;
    void (*status)(Decoding&);
    void (*values)(Decoding&, const EmDecodeSettings&);
};

constexpr TypeDecoder kTypeDecoders[] = {
    {InstrumentType::Em31, take_dipole_and_divisor, decode_em31},
    {InstrumentType::Em38B, take_dipole_and_divisor, decode_em38b},
    {InstrumentType::Em38Dd, take_dipole_and_divisor, decode_em38dd},
    {InstrumentType::Em38, take_dipole_and_divisor, decode_em38},
    {InstrumentType::Em34_3, take_orientation_and_spacing, decode_em34},
    {InstrumentType::Type5, take_dipole_and_divisor, decode_type5},
};

EmDecoded decode_ice31(std::string_view frame) {
    EmDecoded out;
    out.raw_first = fixed_field_reading(frame, kIceFirstAt, kIceValueWidth);
    out.raw_second = fixed_field_reading(frame, kIceSecondAt, kIceValueWidth);
    out.a = out.raw_first / 100.0f;
    out.b = out.raw_second;
    out.slots[kVerticalConductivity] = {true, out.a};
    out.slots[kVerticalInphase] = {true, out.b};
    out.range_digits = 100;
    return out;
}

float finite_or_zero(float value) {
    return std::isfinite(value) ? value : 0.0f;
}

// A factor above 1 can carry a field near the single-precision limit beyond it: such a value
// reads 0 like a field that does not convert.
void keep_finite(EmDecoded& out) {
    out.a = finite_or_zero(out.a);
    out.b = finite_or_zero(out.b);
    for (EmSlot& slot : out.slots) slot.value = finite_or_zero(slot.value);
}

}  // namespace

EmFramer::EmFramer(std::size_t frame_length) : m_frame_length(frame_length) {}

std::optional<std::string_view> EmFramer::feed(std::uint8_t byte) {
    // A carriage return too early to end a frame is a status byte of 13.
    if (byte != kCarriageReturn || m_size < m_frame_length) {
        m_collected[m_size++] = static_cast<char>(byte);
        if (m_size > kCollectLimit) m_size = 0;
        return std::nullopt;
    }
    const std::string_view frame(m_collected.data() + (m_size - m_frame_length), m_frame_length);
    m_size = 0;
    return frame;
}

EmDecoded decode_em_frame(std::string_view frame, const EmDecodeSettings& settings) {
    if (settings.type == InstrumentType::Ice31) return decode_ice31(frame);
    Decoding d;
    d.a = fixed_field_reading(frame, kFirstValueAt, kValueWidth);
    d.b = fixed_field_reading(frame, kSecondValueAt, kValueWidth);
    d.out.raw_first = d.a;
    d.out.raw_second = d.b;
    d.s = status_byte(frame);
    take_marker(d, settings.manual);
    for (const TypeDecoder& row : kTypeDecoders) {
        if (row.type != settings.type) continue;
        row.status(d);
        row.values(d, settings);
    }
    keep_finite(d.out);
    return d.out;
}

EmDecoded decode_em_record(std::string_view record, const EmDecodeSettings& settings) {
    return decode_em_frame(record.substr(0, kEmFrameLength), settings);
}

bool em_frame_marked(std::string_view frame) {
    return status_byte(frame) >= kMarkerBit;
}

}  // namespace zel
