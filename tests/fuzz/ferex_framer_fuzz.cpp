// Any byte stream: every frame is four bytes with its start byte first and the end byte last;
// whatever is no frame comes out as two to four bytes; each event is a slice of the input, the
// slices in order and never sharing a byte; and a frame's reading lies in the instrument's range.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

#include "instruments/ferex/ferex_frame.h"
#include "instruments/ferex/ferex_framer.h"
#include "tests/fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using Kind = zel::FerexFramer::Event::Kind;
    zel::FerexFramer framer;
    std::size_t taken_up_to = 0;  // input bytes before this index belong to earlier events or were dropped
    for (std::size_t i = 0; i < size; ++i) {
        const auto event = framer.feed(data[i]);
        if (!event) continue;
        const std::span<const std::uint8_t> bytes = event->view();
        FUZZ_CHECK(bytes.size() >= 2 && bytes.size() <= zel::kFerexFrameSize);
        // A start byte cuts the collection before it short; otherwise the event ends with this byte.
        const bool cut = (data[i] & 0x80) != 0;
        const std::size_t end = cut ? i : i + 1;
        FUZZ_CHECK(end >= bytes.size() && end - bytes.size() >= taken_up_to);
        FUZZ_CHECK(std::equal(bytes.begin(), bytes.end(), data + end - bytes.size()));
        taken_up_to = end;
        for (std::size_t k = 1; k < bytes.size(); ++k) FUZZ_CHECK((bytes[k] & 0x80) == 0);
        const bool frame_shape = bytes.size() == 4 && (bytes[0] & 0x80) != 0 && bytes[3] == 0x03;
        FUZZ_CHECK((event->kind == Kind::Frame) == frame_shape);
        if (event->kind == Kind::Frame) {
            const int probe = zel::ferex_probe(bytes[0]);
            const double reading = zel::ferex_reading(bytes);
            FUZZ_CHECK(probe >= 1 && probe <= 4);
            FUZZ_CHECK(reading >= -23554.176 - 1e-6 && reading <= 10000.0 + 1e-6);
        }
    }
    return 0;
}
