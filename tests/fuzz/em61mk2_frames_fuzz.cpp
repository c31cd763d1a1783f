// Any byte stream from the EM61-MK2, through both readers, for any model: every frame delivered is
// the 13 bytes received before a terminator pair and the first terminator, of a kind the reader
// takes (marked while the soft-marker key is held); a collection starts over only past 180 bytes.
// The live decoder keeps the received reference and battery bytes, stores the ring's average and
// ends the buffer with a NUL; the stored record decodes to the live values, to within the
// hundredths it keeps of the average. The answer scanner answers "OK" and "OV" and nothing else.
// Values may be NaN or infinite (a zero reference divides by zero); they must only not crash.
//
// Input: a model byte, an options byte, the soft-marker key per byte position (4 bytes, bit i % 32),
// the reference that fills the ring (2 bytes), the offsets in eighths (4 x 2 bytes), then the stream.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>

#include "instruments/em61mk2/em61mk2_decoder.h"
#include "instruments/em61mk2/em61mk2_framer.h"
#include "instruments/em61mk2/em61mk2_handshake.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

using namespace zel;

constexpr std::size_t kHeader = 16;
constexpr std::size_t kCollectLimit = 180;
constexpr std::uint8_t kEnd = 0x7F;
constexpr int kHighPower = 1;

std::int16_t signed16(std::uint8_t high, std::uint8_t low) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(high << 8 | low));
}

bool same_bits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// What one reader's decoding carries from frame to frame.
struct Decoding {
    Em61Mk2Model model;
    bool answered_ok = false;
    bool compressed = false;
    ReferenceRing ring;
    Em61Mk2Values offsets{};
    std::optional<Em61Mk2Nulling> nulling;
    int nulling_steps = 0;
};

void check_profile(const Em61Mk2Values& values, bool compressed) {
    const Em61Mk2Values drawn = em61mk2_profile_values(values, compressed);
    for (std::size_t i = 0; i < kEm61Mk2Channels; ++i) {
        if (!compressed) {
            FUZZ_CHECK(same_bits(drawn[i], values[i]));
        } else if (!std::isnan(values[i])) {
            FUZZ_CHECK(std::signbit(drawn[i]) == std::signbit(values[i]));
            FUZZ_CHECK(std::isinf(drawn[i]) == std::isinf(values[i]));
        }
    }
}

// Live and stored values differ only by the reference: the ring's average against its whole part
// and hundredths. Far from zero that is a relative 1e-5; the margin leaves room for rounding.
void check_stored_like_live(const Em61Mk2Values& live, const Em61Mk2Values& stored, const Em61Mk2Values& offsets) {
    for (std::size_t i = 0; i < kEm61Mk2Channels; ++i) {
        FUZZ_CHECK(std::isfinite(live[i]) && std::isfinite(stored[i]));
        FUZZ_CHECK(std::fabs(live[i] - stored[i]) <= 1e-4 * (std::fabs(live[i]) + std::fabs(offsets[i])));
    }
}

void decode(const Em61Mk2Frame& frame, Decoding& d) {
    Em61Mk2Buffer buffer;
    buffer.fill(0xA5);  // not NUL, so the decoder must write the end itself
    std::copy(frame.begin(), frame.end(), buffer.begin());
    const Em61Mk2Buffer received = buffer;
    const Em61Mk2Values offsets = d.offsets;
    const Em61Mk2Reading reading = decode_em61mk2_frame(buffer, d.model, d.answered_ok, d.ring, offsets);
    FUZZ_CHECK(reading.kind == static_cast<char>(received[0]));
    FUZZ_CHECK(reading.battery == received[12]);
    FUZZ_CHECK(std::equal(buffer.begin(), buffer.begin() + 10, received.begin()));
    FUZZ_CHECK(buffer[13] == received[10] && buffer[14] == received[11] && buffer[15] == received[12]);
    FUZZ_CHECK(buffer[16] == 0);
    const float average = d.ring.average();
    const double stored_reference = signed16(buffer[10], buffer[11]) + static_cast<std::int8_t>(buffer[12]) / 100.0;
    FUZZ_CHECK(std::fabs(stored_reference - average) < 0.011);

    // The record as stored, and the frame as received read as one (its battery byte as hundredths).
    const Em61Mk2Values stored =
        decode_em61mk2_record(std::span<const std::uint8_t, kEm61Mk2FrameBytes>(buffer.data(), kEm61Mk2FrameBytes),
                              d.model, offsets);
    const Em61Mk2Values raw = decode_em61mk2_record(
        std::span<const std::uint8_t, kEm61Mk2FrameBytes>(received.data(), kEm61Mk2FrameBytes), d.model, offsets);
    // A high-power model picks its nominal reference by the frame's own reference, which the record lacks.
    const bool nominal_fixed = d.model.type != kHighPower || d.model.variant == 2;
    const bool offsets_finite = std::all_of(offsets.begin(), offsets.end(), [](float v) { return std::isfinite(v); });
    if (nominal_fixed && offsets_finite && std::fabs(average) >= 1000.0f)
        check_stored_like_live(reading.channels, stored, offsets);
    check_profile(reading.channels, d.compressed);
    check_profile(stored, d.compressed);
    check_profile(raw, d.compressed);

    if (!d.nulling) return;
    const bool done = d.nulling->step(reading.channels, d.offsets);
    ++d.nulling_steps;
    if (d.nulling_steps == 1) {
        // The first frame is passed over; the offsets in force become the previous ones.
        for (std::size_t i = 0; i < kEm61Mk2Channels; ++i) {
            FUZZ_CHECK(same_bits(d.nulling->previous()[i], offsets[i]));
            FUZZ_CHECK(d.offsets[i] == 0.0f);
        }
    }
    FUZZ_CHECK(d.nulling->count() == std::min(d.nulling_steps, Em61Mk2Nulling::kFrames));
    FUZZ_CHECK(done == (d.nulling_steps == Em61Mk2Nulling::kFrames + 1));
    if (done) d.nulling.reset();
}

void read_stream(std::span<const std::uint8_t> stream, Em61Mk2Kinds kinds, std::uint32_t marker_keys, Decoding d) {
    Em61Mk2Framer framer(kinds);
    std::size_t collected = 0;  // bytes since the collection last started over
    for (std::size_t i = 0; i < stream.size(); ++i) {
        const bool marker = (marker_keys >> (i % 32)) & 1;
        const auto event = framer.feed(stream[i], marker);
        if (++collected > kCollectLimit) {
            FUZZ_CHECK(event && event->outcome == Em61Mk2Framer::Outcome::Overrun);
            collected = 0;
            continue;
        }
        if (!event) continue;
        FUZZ_CHECK(event->outcome != Em61Mk2Framer::Outcome::Overrun);
        FUZZ_CHECK(collected >= kEm61Mk2FrameSize + 1);
        FUZZ_CHECK(stream[i] == kEnd && event->frame[13] == kEnd);
        const std::span<const std::uint8_t> received = stream.subspan(i - kEm61Mk2FrameSize, kEm61Mk2FrameSize);
        FUZZ_CHECK(std::equal(event->frame.begin() + 1, event->frame.end(), received.begin() + 1));
        const char kind = static_cast<char>(received[0]);
        const char delivered = static_cast<char>(event->frame[0]);
        if (event->outcome == Em61Mk2Framer::Outcome::Rejected) {
            FUZZ_CHECK(delivered == kind && !em61mk2_kind_accepted(kind, kinds));
            continue;
        }
        FUZZ_CHECK(em61mk2_kind_accepted(kind, kinds));
        FUZZ_CHECK(delivered == (marker ? em61mk2_marked_kind(kind) : kind));
        FUZZ_CHECK(em61mk2_kind_accepted(delivered, kinds));
        collected = 0;
        decode(event->frame, d);
    }
}

// As the handshake uses it: one scanner until it answers.
void scan_answers(std::span<const std::uint8_t> stream) {
    Em61Mk2AnswerScanner scanner;
    int previous = -1;  // the byte before, since this scanner started
    for (const std::uint8_t byte : stream) {
        const auto answer = scanner.feed(byte);
        if (previous == 'O' && byte == 'K') {
            FUZZ_CHECK(answer == Em61Mk2Answer::Ok);
        } else if (previous == 'O' && byte == 'V') {
            FUZZ_CHECK(answer == Em61Mk2Answer::Ov);
        } else {
            FUZZ_CHECK(!answer);
        }
        previous = byte;
        if (answer) {
            scanner = Em61Mk2AnswerScanner{};
            previous = -1;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < kHeader) return 0;
    Decoding d;
    d.model.type = data[0] & 3;
    d.model.sensor_size = ((data[0] >> 2) & 3) % 3;
    d.model.variant = (data[0] >> 4) & 3;
    d.answered_ok = data[0] & 0x40;
    d.compressed = data[0] & 0x80;
    if (data[1] & 1) {
        // Run start: the ring filled with one reference, the progress rising to 100 on the last.
        const float reference = signed16(data[6], data[7]);
        int progress = 0;
        for (std::size_t n = 1; n <= kReferenceRingSize; ++n) {
            const int now = d.ring.fill(reference);
            FUZZ_CHECK(now > progress && (now == 100) == (n == kReferenceRingSize));
            FUZZ_CHECK(d.ring.filled() == (n == kReferenceRingSize));
            progress = now;
        }
        FUZZ_CHECK(d.ring.average() == reference);
    }
    if (data[1] & 2) {
        d.nulling.emplace();
        d.nulling->start();
    }
    const std::uint32_t marker_keys = static_cast<std::uint32_t>(data[2]) | static_cast<std::uint32_t>(data[3]) << 8 |
                                      static_cast<std::uint32_t>(data[4]) << 16 |
                                      static_cast<std::uint32_t>(data[5]) << 24;
    for (std::size_t i = 0; i < kEm61Mk2Channels; ++i) d.offsets[i] = signed16(data[8 + 2 * i], data[9 + 2 * i]) / 8.0f;

    const std::span<const std::uint8_t> stream(data + kHeader, size - kHeader);
    read_stream(stream, Em61Mk2Kinds::Paced, marker_keys, d);
    read_stream(stream, Em61Mk2Kinds::FreeRunning, marker_keys, d);
    scan_answers(stream);
    return 0;
}
