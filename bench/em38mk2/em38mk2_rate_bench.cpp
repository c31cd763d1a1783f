// The highest rate of EM38-MK2 frames that the program records whole while Logging in the Auto
// survey mode with decimation 1, the profile drawn and the output port passing every reading on to
// a device that reads it; a writer thread plays numbered frames into the meter's pseudo-terminal.
// The meter sends a frame every 47 ms; the goal is the 19200-baud line's limit of 1200 frames a
// second (16 bytes of 10 bits each).
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "bench/em38mk2/output_drain.h"
#include "bench/support/stream_rate.h"
#include "bench/support/stream_run_rig.h"
#include "core/build_config.h"
#include "tools/devsim/em38mk2_frame.h"

namespace zel::bench {
namespace {

constexpr std::array<double, 7> kRates{300, 600, 1200, 2400, 4800, 9600, 19200};
constexpr int kOutputPort = 3;

// Frame n carries its number in the low seven bits of the first four data bytes (most significant
// first), so no data byte is 0xFF and the frame is never taken for its own terminator; the record
// keeps the frame's bytes as received.
std::string numbered_frame(std::uint64_t n) {
    devsim::Em38Mk2Raw raw{0x8000, 0x8000, 0x8000, 0x8000, 0, 0};
    raw[0] = static_cast<std::uint16_t>(((n >> 21) & 0x7f) << 8 | ((n >> 14) & 0x7f));
    raw[1] = static_cast<std::uint16_t>(((n >> 7) & 0x7f) << 8 | (n & 0x7f));
    return devsim::em38mk2_frame(devsim::em38mk2_status('V', false), raw);
}

// A reading record: "T", the status byte, then the frame's data bytes.
std::optional<std::uint64_t> record_number(std::string_view record) {
    if (record.size() < 6 || record[0] != 'T') return std::nullopt;
    std::uint64_t n = 0;
    for (std::size_t i = 2; i < 6; ++i) {
        const auto byte = static_cast<std::uint8_t>(record[i]);
        if (byte > 0x7f) return std::nullopt;
        n = n << 7 | byte;
    }
    return n;
}

void BM_HighestRecordedEm38Mk2Rate(benchmark::State& state) {
    OutputDrain output;
    StreamRunRig rig({&kEm38Mk2Build, "zel-bench-em38mk2", "My Documents\\DATAZEL38MK2", "B", ".382",
                      [](AppState& app) {
                          // One reading a station, an interval below the meter's period ("&Go" sets
                          // the decimation to 1), and every reading passed on, tagged, at 115200 baud.
                          Settings& s = app.settings;
                          s.survey_mode = 0;
                          s.dipole_mode = 0;
                          s.reading_interval = 0.02f;
                          s.output_enabled = 1;
                          s.output_tag_data = 1;
                          s.output_port = kOutputPort - 1;
                          s.output_baud_index = 5;
                      }},
                     {{kOutputPort, output.path()}});
    const std::uint64_t lines_before = output.lines();
    measure_highest_rate(state, rig,
                         {kRates, [](std::uint64_t) { return numbered_frame; }, record_number, nullptr,
                          decimation_is_one});
    state.counters["output_lines"] = static_cast<double>(output.lines() - lines_before);
}
BENCHMARK(BM_HighestRecordedEm38Mk2Rate)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
}  // namespace zel::bench

BENCHMARK_MAIN();
