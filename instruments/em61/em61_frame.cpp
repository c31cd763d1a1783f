/*
 * Collects EM61 text bytes into frames and decodes a frame's text into two scaled channel values.
 * Em61Framer keeps its collection buffer across calls, so one framer must see one byte stream in
 * order. decode_em61 keeps no state and works the same on a live frame or on the first 12
 * characters of a stored record, which decode_em61_record cuts off.
 */
#include "instruments/em61/em61_frame.h"

#include <algorithm>

#include "core/fields/fixed_field.h"

namespace zel {

namespace {

float narrow(double value) { return static_cast<float>(value); }

constexpr int kHighRangeFrom = 18;
// A record keeps the frame's kind, range and values; the battery after them is not decoded.
constexpr std::size_t kRecordDecoded = 12;

}  // namespace

// Any byte but a carriage return is appended, and past 180 bytes the collection restarts with
// Overrun. At a carriage return the last 15 bytes collected form the frame. It is accepted and the
// collection restarts only if it starts with "T" or "M". Otherwise the carriage return is kept as
// data and the frame is reported as Rejected.
std::optional<Em61Framer::Event> Em61Framer::feed(std::uint8_t byte) {
    if (byte != '\r') {
        m_collected[m_size++] = static_cast<char>(byte);
        if (m_size <= kCollectLimit) return std::nullopt;
        m_size = 0;
        return Event{Outcome::Overrun};
    }
    // A carriage return seen before 15 bytes have been collected is stored as data, not treated as
    // a frame's end.
    if (m_size < kEm61FrameSize) {
        m_collected[m_size++] = static_cast<char>(byte);
        return std::nullopt;
    }
    Event event{Outcome::Frame};
    std::copy_n(m_collected.begin() + static_cast<std::ptrdiff_t>(m_size - kEm61FrameSize), kEm61FrameSize,
                event.frame.begin());
    // Example: with 17 bytes collected, the frame is bytes 2 to 16, so any leading noise is
    // dropped.
    if (event.frame[0] != 'T' && event.frame[0] != 'M') {
        m_collected[m_size++] = static_cast<char>(byte);
        // Same bound as above: the array holds 181 bytes, so resetting once past 180 keeps every
        // write in range.
        if (m_size > kCollectLimit) m_size = 0;
        return Event{Outcome::Rejected, event.frame};
    }
    m_size = 0;
    return event;
}

// A kind other than "T" marks the reading. Range code g below 18 selects low range (factor 0.75,
// "L"); otherwise high range (0.1875, "H") with g reduced by 16 so both ranges share codes.
// Example: g = 20 becomes 4, and 4 multiplies both channels by 20. g = 24 becomes 8, which
// multiplies only channel 0. Offsets are subtracted last, after all scaling.
Em61Reading decode_em61(std::string_view frame, int sensor_size, const std::array<float, 2>& offsets) {
    Em61Reading r;
    r.marked = !frame.empty() && frame[0] != 'T';
    // The range byte is read unsigned; a frame shorter than 2 characters is taken as code 0, low
    // range.
    int g = frame.size() > 1 ? static_cast<unsigned char>(frame[1]) : 0;
    const float a = narrow(fixed_field_value(frame, 2, 5));
    const float b = narrow(fixed_field_value(frame, 7, 5));
    std::array<float, 2>& c = r.channels;
    // The hand-held sensor's values arrive in the other order, so A and B are swapped.
    c = sensor_size == kEm61HandHeld ? std::array<float, 2>{b, a} : std::array<float, 2>{a, b};
    const double range_factor = g < kHighRangeFrom ? 0.75 : 0.1875;
    r.range = g < kHighRangeFrom ? 'L' : 'H';
    if (g >= kHighRangeFrom) g -= 16;
    for (float& v : c) v = narrow(v * range_factor);
    if (g == 4 || g == 8) c[0] = narrow(c[0] * 20.0);
    if (g == 4 || g == 12) c[1] = narrow(c[1] * 20.0);
    if (sensor_size == 1) c[0] = narrow(c[0] * 1.117);
    for (std::size_t i = 0; i < 2; ++i) c[i] = narrow(static_cast<double>(c[i]) - offsets[i]);
    r.battery_tenths = fixed_field_integer(frame, 12, 3);
    return r;
}

// Cutting to 12 characters keeps the battery columns from being read.
Em61Reading decode_em61_record(std::string_view record, int sensor_size, const std::array<float, 2>& offsets) {
    return decode_em61(record.substr(0, kRecordDecoded), sensor_size, offsets);
}

}  // namespace zel
