// Any byte stream from the MineLab F3: every frame delivered is the 0x03 and the four bytes before
// the 0x03 that delivers it, so no byte of a frame is lost, moved or added; once in step the framer
// stays in step, delivering again exactly when the byte five on is a 0x03. The record of a frame's
// sentence keeps its six bytes, NULs included, and the profile rebuild reads the record back into
// the rows the live handler drew.
//
// Input: a marked flag, then the stream.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "core/records/reading_records.h"
#include "instruments/f3/f3_decoder.h"
#include "instruments/f3/f3_framer.h"
#include "instruments/grad601/row_conversion.h"
#include "instruments/profile_rebuild/profile_rebuild.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

using namespace zel;

constexpr RowScale kProfile{2000.0f, 0.1155f};

void check_sentence(const F3Frame& frame, bool marked, std::uint32_t tick) {
    const F3Sentence sentence = f3_sentence(frame, marked);
    FUZZ_CHECK(sentence[0] == (marked ? 'M' : 'T'));
    FUZZ_CHECK(std::equal(frame.begin(), frame.end(), reinterpret_cast<const std::uint8_t*>(sentence.data()) + 1));
    const std::array<std::int16_t, 2> channels = f3_channels(as_text(sentence));
    FUZZ_CHECK(channels[0] == static_cast<std::int16_t>(frame[1] | frame[2] << 8));
    FUZZ_CHECK(channels[1] == static_cast<std::int16_t>(frame[3] | frame[4] << 8));

    const auto record = f3_reading_record(as_text(sentence), tick);
    const std::string_view text(record.data(), record.size());
    FUZZ_CHECK(text.substr(0, kF3SentenceSize) == as_text(sentence));
    FUZZ_CHECK(text.substr(kF3SentenceSize, 10) == std::string_view("          "));
    FUZZ_CHECK(text.back() == '\n');

    const RebuildFamily rebuild = minelab_f3_rebuild_family(kProfile);
    FUZZ_CHECK(rebuild.reading_kinds.find(sentence[0]) != std::string_view::npos);
    const ReadingRows rows = rebuild.rows(text.substr(0, text.size() - 1));
    // The live handler converts the channels in single precision.
    FUZZ_CHECK(rows[0] == row_of(static_cast<float>(channels[0]), kProfile) &&
               rows[1] == row_of(static_cast<float>(channels[1]), kProfile));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const bool marked = data[0] & 1;
    const std::span<const std::uint8_t> stream(data + 1, size - 1);
    F3Framer framer;
    std::optional<std::size_t> last;  // where the last frame was delivered
    for (std::size_t i = 0; i < stream.size(); ++i) {
        const std::optional<F3Frame> frame = framer.feed(stream[i]);
        if (last && i == *last + kF3FrameSize) FUZZ_CHECK(frame.has_value() == (stream[i] == kF3Start));
        if (last && i > *last && i < *last + kF3FrameSize) FUZZ_CHECK(!frame);
        if (!frame) continue;
        FUZZ_CHECK(stream[i] == kF3Start && i >= kF3FrameSize);
        FUZZ_CHECK(std::equal(frame->begin(), frame->end(), stream.begin() + static_cast<long>(i - kF3FrameSize)));
        FUZZ_CHECK((*frame)[0] == kF3Start);
        last = i;
        check_sentence(*frame, marked, static_cast<std::uint32_t>(i));
    }
    return 0;
}
