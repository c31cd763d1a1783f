// Any byte stream from the EM61: every frame delivered is the 15 characters received before a
// carriage return and starts with "T" or "M"; a collection starts over only past 180 bytes. Any
// text decodes for every sensor size, a battery only from a whole frame, and a stored record (the
// first 12 characters) keeps the frame's channels. Values may be NaN or infinite ("nan", "9e99"
// are numbers to the conversion); they must only not crash.
//
// Input: the two offsets in eighths (2 x 2 bytes), then the stream.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "instruments/em61/em61_frame.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

using namespace zel;

constexpr std::size_t kHeader = 4;
constexpr std::size_t kCollectLimit = 180;
constexpr std::size_t kRecordSize = 12;

std::int16_t signed16(std::uint8_t high, std::uint8_t low) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(high << 8 | low));
}

bool same_bits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

void check_text(std::string_view text, const std::array<float, 2>& offsets) {
    for (int sensor = 0; sensor <= kEm61HandHeld; ++sensor) {
        const Em61Reading r = decode_em61(text, sensor, offsets);
        FUZZ_CHECK(r.marked == (!text.empty() && text[0] != 'T'));
        FUZZ_CHECK(r.range == 'L' || r.range == 'H');
        if (text.size() < kEm61FrameSize) {
            FUZZ_CHECK(r.battery_tenths == 0);
        } else {
            FUZZ_CHECK(r.battery_tenths >= -99 && r.battery_tenths <= 999);  // three characters
        }
    }
}

void check_frame(std::string_view frame, const std::array<float, 2>& offsets) {
    check_text(frame, offsets);
    const std::string_view record = frame.substr(0, kRecordSize);
    check_text(record, offsets);
    for (int sensor = 0; sensor <= kEm61HandHeld; ++sensor) {
        const Em61Reading live = decode_em61(frame, sensor, offsets);
        const Em61Reading stored = decode_em61(record, sensor, offsets);
        FUZZ_CHECK(same_bits(live.channels[0], stored.channels[0]) && same_bits(live.channels[1], stored.channels[1]));
        FUZZ_CHECK(live.range == stored.range && live.marked == stored.marked);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < kHeader) return 0;
    const std::array<float, 2> offsets{signed16(data[0], data[1]) / 8.0f, signed16(data[2], data[3]) / 8.0f};
    const std::string_view stream(reinterpret_cast<const char*>(data + kHeader), size - kHeader);
    // Text of any kind shorter than a frame, as stored records of any length would give.
    for (std::size_t n = 0; n < kEm61FrameSize && n <= stream.size(); ++n) check_text(stream.substr(0, n), offsets);

    Em61Framer framer;
    std::size_t collected = 0;  // bytes since the collection last started over, carriage returns included
    for (std::size_t i = 0; i < stream.size(); ++i) {
        const auto event = framer.feed(static_cast<std::uint8_t>(stream[i]));
        if (stream[i] != '\r' || collected < kEm61FrameSize) {
            if (++collected > kCollectLimit) {
                FUZZ_CHECK(event && event->outcome == Em61Framer::Outcome::Overrun);
                collected = 0;
            } else {
                FUZZ_CHECK(!event);
            }
            continue;
        }
        // A carriage return after 15 characters or more ends a frame, delivered or not.
        FUZZ_CHECK(event && event->outcome != Em61Framer::Outcome::Overrun);
        const std::string_view frame(event->frame.data(), event->frame.size());
        FUZZ_CHECK(frame == stream.substr(i - kEm61FrameSize, kEm61FrameSize));
        const bool kind_taken = frame[0] == 'T' || frame[0] == 'M';
        FUZZ_CHECK(kind_taken == (event->outcome == Em61Framer::Outcome::Frame));
        if (kind_taken) {
            collected = 0;
        } else if (++collected > kCollectLimit) {
            collected = 0;  // a rejected frame's carriage return that fills the collection starts it over
        }
        check_frame(frame, offsets);
    }
    return 0;
}
