// Any byte stream from an EM-family meter, framed at either frame length: a frame is delivered
// exactly at a carriage return with at least the frame length of bytes collected, and it is the
// bytes just before it; the collection is cleared after a frame and starts over past 180 bytes.
// Every frame, and any shorter text, decodes for every type: slots are valid only where the type
// may fill them, values are finite, letters and range digits are the type's own, and a stored
// record (the frame padded with blanks to 12 characters) decodes to the live frame's slots.
//
// Input: one byte of settings (bit 0 the 7-character frame, bit 1 Manual, bits 2-3 the EM mode,
// bit 4 the short coil, bit 5 the EM38's x10 option), then the stream.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "instruments/em_family/em_frame.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

using namespace zel;

constexpr std::size_t kCollectLimit = 180;

struct TypeRule {
    InstrumentType type;
    unsigned slots;  // bit i: slot i may be valid
    int digits[6];   // the range digits the type shows (0 ends the list)
};

constexpr TypeRule kRules[] = {
    {InstrumentType::Em31, 0x0F, {1000, 100, 10}},
    {InstrumentType::Em38B, 0x0F, {1000, 100}},
    {InstrumentType::Em38Dd, 0x0F, {1000, 100}},
    {InstrumentType::Em38, 0x0F, {1000, 100, 10000}},
    {InstrumentType::Em34_3, 0x3F, {3, 10, 30, 100, 300, 1000}},
    {InstrumentType::Type5, 0x05, {1000, 100, 10}},
    {InstrumentType::Ice31, 0x05, {100}},
};

// How many slots one frame fills.
int filled_slots(InstrumentType type, const EmDecodeSettings& settings) {
    switch (type) {
        case InstrumentType::Em31:
            return settings.em_mode == 0 ? 2 : 1;
        case InstrumentType::Em38:
        case InstrumentType::Em34_3:
            return 1;
        default:
            return 2;
    }
}

void check_decoded(const EmDecoded& d, const TypeRule& rule, const EmDecodeSettings& settings, std::string_view text) {
    FUZZ_CHECK(std::isfinite(d.a) && std::isfinite(d.b));
    FUZZ_CHECK(std::isfinite(d.raw_first) && std::isfinite(d.raw_second));
    int valid = 0;
    for (std::size_t i = 0; i < kEmSlots; ++i) {
        FUZZ_CHECK(std::isfinite(d.slots[i].value));
        if (!d.slots[i].valid) {
            FUZZ_CHECK(d.slots[i].value == 0.0f);
            continue;
        }
        FUZZ_CHECK(rule.slots >> i & 1u);
        ++valid;
    }
    FUZZ_CHECK(valid == filled_slots(rule.type, settings));
    FUZZ_CHECK(d.dipole == 'V' || d.dipole == 'H');
    FUZZ_CHECK(std::find(std::begin(rule.digits), std::end(rule.digits), d.range_digits) != std::end(rule.digits));
    const bool ice = rule.type == InstrumentType::Ice31;
    FUZZ_CHECK(d.marker == (!ice && !settings.manual && em_frame_marked(text) ? 'M' : 'N'));
    if (rule.type == InstrumentType::Em38B) FUZZ_CHECK(d.second_range == 1000 || d.second_range == 100);
}

void check_text(std::string_view text, EmDecodeSettings settings) {
    for (const TypeRule& rule : kRules) {
        settings.type = rule.type;
        check_decoded(decode_em_frame(text, settings), rule, settings, text);
    }
}

// The record keeps the frame's first 12 characters, blank-padded.
void check_frame(std::string_view frame, EmDecodeSettings settings) {
    check_text(frame, settings);
    std::string record(frame.substr(0, kEmFrameLength));
    record.resize(kEmFrameLength, ' ');
    for (const TypeRule& rule : kRules) {
        // The ICE31's second value lies beyond a 7-character frame, yet within its record.
        if (rule.type == InstrumentType::Ice31 && frame.size() < kEmFrameLength) continue;
        settings.type = rule.type;
        const EmDecoded live = decode_em_frame(frame, settings);
        const EmDecoded stored = decode_em_frame(record, settings);
        FUZZ_CHECK(live.slots == stored.slots);
        FUZZ_CHECK(live.marker == stored.marker && live.dipole == stored.dipole);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::uint8_t options = data[0];
    EmDecodeSettings settings;
    settings.manual = (options & 0x02) != 0;
    settings.em_mode = (options >> 2) % 3;
    settings.em31_type = (options >> 4) & 1;
    settings.em38_times_ten = (options & 0x20) != 0;
    const std::size_t length = (options & 0x01) != 0 ? kEm38ShortFrameLength : kEmFrameLength;
    const std::string_view stream(reinterpret_cast<const char*>(data + 1), size - 1);

    for (std::size_t n = 0; n < kEmFrameLength && n <= stream.size(); ++n) check_text(stream.substr(0, n), settings);

    EmFramer framer(length);
    FUZZ_CHECK(framer.frame_length() == length);
    std::size_t collected = 0;  // bytes since the collection was last cleared or started over
    for (std::size_t i = 0; i < stream.size(); ++i) {
        const auto frame = framer.feed(static_cast<std::uint8_t>(stream[i]));
        if (stream[i] == '\r' && collected >= length) {
            FUZZ_CHECK(frame && frame->size() == length);
            FUZZ_CHECK(*frame == stream.substr(i - length, length));
            collected = 0;
            check_frame(*frame, settings);
            continue;
        }
        FUZZ_CHECK(!frame);
        if (++collected > kCollectLimit) collected = 0;
    }
    return 0;
}
