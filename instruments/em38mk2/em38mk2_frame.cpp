#include "instruments/em38mk2/em38mk2_frame.h"

#include <algorithm>

// A frame as the meter sends it, in hex: "T", status 6 (vertical, not marked), the six raw values,
// the terminator.
//   54 06 81 00 80 00 81 00 81 00 00 00 00 00 FF FF
// A raw value r reads (r x 5 / 1024 - 160) x 8, so 0x8000 is 0 and 0x8100 is 10.

namespace zel {

namespace {

constexpr std::uint8_t kEnd = 0xFF;
// The terminator's second byte stands this far behind the frame's first.
constexpr std::size_t kLastFromFirst = kEm38Mk2FrameBytes + 1;

constexpr std::size_t kStatusByte = 1;
constexpr std::size_t kFirstRawByte = 2;

constexpr int kExternalMarkerAddition = 16;
constexpr int kSoftMarkerAddition = 8;

// Below it the coils lie horizontal.
constexpr int kFirstVerticalStatus = 4;
constexpr int kUnmarkedHorizontal = 2;
constexpr int kUnmarkedVertical = 6;

bool starts_frame(std::uint8_t byte) {
    return byte == 'T' || byte == 't';
}

// Raw value positions in `Em38Mk2Decoded::raw`, frame order.
enum RawField : std::size_t {
    kConductivityHalf = 0,
    kInphaseHalf = 1,
    kConductivityOne = 2,
    kInphaseOne = 3,
};

constexpr double kConductivityFactor = 1.0;
constexpr double kInphaseOneFactor = 0.028819;
constexpr double kInphaseHalfFactor = 0.00720475;

// The factor indices, as the settings hold them.
enum Factor : std::size_t {
    kInphaseOneVertical = 0,
    kInphaseHalfVertical = 1,
    kInphaseOneHorizontal = 2,
    kInphaseHalfHorizontal = 3,
    kConductivityOneBoth = 4,
    kConductivityHalfBoth = 5,
};

// Vertical slots; the horizontal one stands beside each.
constexpr std::size_t kSlotA = 0;
constexpr std::size_t kSlotB = 2;
constexpr std::size_t kSlotC = 4;
constexpr std::size_t kSlotD = 6;

// r x 5 stays an integer product, as the meter's own software computes it; the rest in double,
// narrowed only after the table factor.
float scaled(int raw, double factor) {
    return static_cast<float>((raw * 5 / 1024.0 - 160.0) * 8.0 * factor);
}

std::uint8_t byte_at(std::span<const std::uint8_t> frame, std::size_t at) {
    return at < frame.size() ? frame[at] : 0;
}

}  // namespace

std::optional<Em38Mk2Frame> Em38Mk2Framer::feed(std::uint8_t byte) {
    const std::size_t p = m_size;
    m_collected[m_size++] = byte;
    if (m_size > kCollectLimit) {
        m_size = 0;
        return std::nullopt;
    }
    // A lone 0xFF or a pair without its "T" is data: the bytes stay, a later frame may end here.
    if (byte != kEnd || p < kLastFromFirst || m_collected[p - 1] != kEnd ||
        !starts_frame(m_collected[p - kLastFromFirst]))
        return std::nullopt;
    Em38Mk2Frame frame;
    std::copy_n(m_collected.begin() + static_cast<std::ptrdiff_t>(p - kLastFromFirst), kEm38Mk2FrameBytes,
                frame.begin());
    m_size = 0;
    return frame;
}

std::uint8_t marked_status(std::uint8_t status, bool external_marker, bool soft_marker) {
    int s = status;
    if (external_marker) s += kExternalMarkerAddition;
    if (soft_marker) s += kSoftMarkerAddition;
    return static_cast<std::uint8_t>(s % 256);
}

Em38Mk2Decoded decode_em38mk2_frame(std::span<const std::uint8_t> frame, int em38mk2_type,
                                    const Em38Mk2Factors& factors) {
    Em38Mk2Decoded d;
    for (std::size_t i = 0; i < d.raw.size(); ++i)
        d.raw[i] = byte_at(frame, kFirstRawByte + 2 * i) << 8 | byte_at(frame, kFirstRawByte + 2 * i + 1);

    const int s = byte_at(frame, kStatusByte);
    d.horizontal = s < kFirstVerticalStatus;
    d.dipole = d.horizontal ? 'H' : 'V';
    d.marker = s == kUnmarkedHorizontal || s == kUnmarkedVertical ? 'N' : 'M';
    const std::size_t side = d.horizontal ? 1 : 0;

    d.a = scaled(d.raw[kConductivityOne], kConductivityFactor) + factors[kConductivityOneBoth];
    d.b = scaled(d.raw[kInphaseOne], kInphaseOneFactor) -
          factors[d.horizontal ? kInphaseOneHorizontal : kInphaseOneVertical];
    d.slots[kSlotA + side] = {true, d.a};
    d.slots[kSlotB + side] = {true, d.b};
    if (em38mk2_type != 2) return d;

    d.c = scaled(d.raw[kConductivityHalf], kConductivityFactor) + factors[kConductivityHalfBoth];
    d.d = scaled(d.raw[kInphaseHalf], kInphaseHalfFactor) -
          factors[d.horizontal ? kInphaseHalfHorizontal : kInphaseHalfVertical];
    d.slots[kSlotC + side] = {true, d.c};
    d.slots[kSlotD + side] = {true, d.d};
    return d;
}

Em38Mk2Decoded decode_em38mk2_record(std::string_view record, int em38mk2_type, const Em38Mk2Factors& factors) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(record.data());
    const std::size_t size = std::min(record.size(), kEm38Mk2FrameBytes);
    return decode_em38mk2_frame(std::span<const std::uint8_t>(bytes, size), em38mk2_type, factors);
}

}  // namespace zel
