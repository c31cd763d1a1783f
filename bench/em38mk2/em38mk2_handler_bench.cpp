// One EM38-MK2 frame through the family's handler while Logging in the profile view with a data
// file open: taken off the instrument ring, decoded with the calibration factors, recorded, drawn
// on the headless screen (the readings, the two profile traces, the Q and I bars) and passed on as
// the output line to a device reading the output port.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/run_control/run_start.h"
#include "bench/em38mk2/output_drain.h"
#include "bench/support/handler_bench.h"
#include "instruments/em38mk2/em38mk2_family.h"
#include "serial/port/port_config.h"
#include "tools/devsim/em38mk2_frame.h"

namespace zel::bench {
namespace {

// Frames as the reader hands them over (the 14 bytes without 0xFF 0xFF), round the meter's sine.
std::vector<std::string> handed_over_frames(std::size_t count) {
    const devsim::Em38Mk2Signal signal;
    std::vector<std::string> frames;
    for (std::size_t n = 0; n < count; ++n) {
        const double seconds = static_cast<double>(n) / devsim::em38mk2_frame_rate();
        std::string frame = devsim::em38mk2_frame(devsim::em38mk2_status('V', false),
                                                  devsim::em38mk2_values(signal, n, seconds));
        frame.resize(frame.size() - 2);
        frames.push_back(frame);
    }
    return frames;
}

void BM_Em38Mk2FrameWhileLogging(benchmark::State& state) {
    HandlerBench bench(kEm38Mk2Build, kEm38Mk2Family);
    OutputDrain output;
    Settings& s = bench.app().settings;
    s.survey_mode = 0;
    s.dipole_mode = 0;
    s.em38mk2_calibration = {0.5f, 0.25f, -0.5f, 0.125f, 1.0f, -2.0f};
    s.output_enabled = 1;
    s.output_tag_data = 1;
    start_em_family_run(bench.app());
    const LinePortSettings line{5, s.output_data_bits, s.output_parity, s.output_stop_bits};
    if (!bench.app().ports.open(PortRole::Output, output.path(), output_port_config(line))) {
        state.SkipWithError("cannot open the output port");
        return;
    }
    if (const std::string error = bench.show_logging_window(); !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    const std::uint64_t lines_before = output.lines();
    bench.measure(state, "BENCH.382", handed_over_frames(256), "frame");
    bench.app().ports.close(PortRole::Output);
    state.counters["output_lines"] = static_cast<double>(output.lines() - lines_before);
}
BENCHMARK(BM_Em38Mk2FrameWhileLogging)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zel::bench

BENCHMARK_MAIN();
