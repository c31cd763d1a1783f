// Any byte stream: every delivered sentence starts with "T", holds at least one block per
// sensor, fits the instrument sentence buffer NUL-terminated, and decodes to finite values.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "instruments/g823/g823_framer.h"
#include "instruments/g823/g823_sentence.h"
#include "tests/fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const int sensors = data[0] % zel::kG823MaxSensors + 1;
    zel::G823Framer framer(sensors);
    for (std::size_t i = 1; i < size; ++i) {
        const auto sentence = framer.feed(data[i], static_cast<zel::platform::Tick>(i));
        if (!sentence) continue;
        const std::string_view text = sentence->view();
        FUZZ_CHECK(data[i] == '\n');
        FUZZ_CHECK(text.size() < zel::kInstrumentSentenceSize);
        FUZZ_CHECK(text.size() >= zel::kG823BlockLength * static_cast<std::size_t>(sensors));
        FUZZ_CHECK(text.front() == zel::kG823Plain);
        FUZZ_CHECK(sentence->text[text.size()] == '\0');
        FUZZ_CHECK(text.find('\n') == std::string_view::npos);
        FUZZ_CHECK(sentence->start_tick < i);
        const zel::G823Readings readings = zel::decode_g823_sentence(text, sensors);
        FUZZ_CHECK(readings.sensors == sensors);
        for (int k = 0; k < sensors; ++k) {
            FUZZ_CHECK(std::isfinite(readings.values[static_cast<std::size_t>(k)]));
            const int signal = readings.signals[static_cast<std::size_t>(k)];
            FUZZ_CHECK(signal >= -999 && signal <= 9999);
        }
    }
    // The rebuild decodes whatever the data file holds, cut short or not.
    const std::string_view raw(reinterpret_cast<const char*>(data), size);
    const zel::G823Readings readings = zel::decode_g823_sentence(raw, sensors);
    for (int k = 0; k < readings.sensors; ++k) FUZZ_CHECK(std::isfinite(readings.values[static_cast<std::size_t>(k)]));
    return 0;
}
