// Any byte stream from an EM38-MK2: a frame is delivered exactly when a 0xFF follows a 0xFF with
// "T" or "t" fifteen bytes before it, within 180 collected bytes, and it is the 14 bytes from that
// "T"; the collection is cleared after a frame and starts over at the 181st byte. Every frame,
// with the reader's marker additions, decodes for both models: values finite, slots only those of
// the model and the dipole, letters as the status byte gives them, the output line whole.
//
// Input: one byte of options (bit 0 the external marker, bit 1 the soft marker, bit 2 tagging),
// six bytes of calibration factors (signed, in eighths), then the stream.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "instruments/em38mk2/em38mk2_frame.h"
#include "instruments/em38mk2/em38mk2_output.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

using namespace zel;

constexpr std::size_t kCollectLimit = 180;
constexpr std::size_t kOptionBytes = 7;

bool ends_frame(const std::vector<std::uint8_t>& collected) {
    const std::size_t p = collected.size() - 1;
    return collected[p] == 0xFF && p >= 15 && collected[p - 1] == 0xFF &&
           (collected[p - 15] == 'T' || collected[p - 15] == 't');
}

void check_decoded(const Em38Mk2Decoded& d, const Em38Mk2Frame& frame, int type) {
    const int s = frame[1];
    FUZZ_CHECK(d.dipole == (s < 4 ? 'H' : 'V'));
    FUZZ_CHECK(d.horizontal == (d.dipole == 'H'));
    FUZZ_CHECK(d.marker == (s == 2 || s == 6 ? 'N' : 'M'));
    for (std::size_t i = 0; i < d.raw.size(); ++i) FUZZ_CHECK(d.raw[i] == (frame[2 + 2 * i] << 8 | frame[3 + 2 * i]));
    FUZZ_CHECK(std::isfinite(d.a) && std::isfinite(d.b) && std::isfinite(d.c) && std::isfinite(d.d));
    if (type != 2) FUZZ_CHECK(d.c == 0.0f && d.d == 0.0f);

    const std::size_t side = d.horizontal ? 1 : 0;
    const float values[] = {d.a, d.b, d.c, d.d};
    for (std::size_t slot = 0; slot < kEmSlots; ++slot) {
        const std::size_t value = slot / 2;
        const bool allowed = slot % 2 == side && (type == 2 || value < 2);
        FUZZ_CHECK(d.slots[slot].valid == allowed);
        FUZZ_CHECK(d.slots[slot].value == (allowed ? values[value] : 0.0f));
    }
}

void check_frame(const Em38Mk2Frame& delivered, bool external, bool soft, bool tag, const Em38Mk2Factors& factors) {
    Em38Mk2Frame frame = delivered;
    frame[1] = marked_status(frame[1], external, soft);
    FUZZ_CHECK(frame[1] == (delivered[1] + (external ? 16 : 0) + (soft ? 8 : 0)) % 256);
    // A marker added to any status short of wrapping past 255 reads as a vertical, marked frame.
    if ((external || soft) && delivered[1] < 232) FUZZ_CHECK(frame[1] >= 8);
    for (const int type : {1, 2}) {
        const Em38Mk2Decoded d = decode_em38mk2_frame(frame, type, factors);
        check_decoded(d, frame, type);
        // Values stay within +-1280 and the factors within +-16: every field keeps its nine columns.
        const std::string line = em38mk2_output_line(d, type, tag);
        FUZZ_CHECK(line.size() == (tag ? 1u : 0u) + (type == 2 ? 36u : 18u) + 2u);
        FUZZ_CHECK(line.ends_with("\r\n"));
        if (tag) FUZZ_CHECK(line.front() == d.dipole);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < kOptionBytes) return 0;
    const bool external = (data[0] & 0x01) != 0;
    const bool soft = (data[0] & 0x02) != 0;
    const bool tag = (data[0] & 0x04) != 0;
    Em38Mk2Factors factors;
    for (std::size_t i = 0; i < factors.size(); ++i) factors[i] = static_cast<std::int8_t>(data[1 + i]) / 8.0f;

    // Any short record decodes too.
    for (std::size_t n = 0; n <= kEm38Mk2FrameBytes && kOptionBytes + n <= size; ++n)
        for (const int type : {1, 2}) {
            const Em38Mk2Decoded d = decode_em38mk2_frame({data + kOptionBytes, n}, type, factors);
            FUZZ_CHECK(std::isfinite(d.a) && std::isfinite(d.b) && std::isfinite(d.c) && std::isfinite(d.d));
        }

    Em38Mk2Framer framer;
    std::vector<std::uint8_t> collected;
    for (std::size_t i = kOptionBytes; i < size; ++i) {
        const auto frame = framer.feed(data[i]);
        collected.push_back(data[i]);
        if (collected.size() > kCollectLimit) {
            FUZZ_CHECK(!frame);
            collected.clear();
            continue;
        }
        if (!ends_frame(collected)) {
            FUZZ_CHECK(!frame);
            continue;
        }
        FUZZ_CHECK(frame.has_value());
        FUZZ_CHECK(std::equal(frame->begin(), frame->end(), collected.end() - 16));
        collected.clear();
        check_frame(*frame, external, soft, tag, factors);
    }
    return 0;
}
