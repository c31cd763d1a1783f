#pragma once

// What the handler benchmarks share: the program started on a manual clock, shown in the profile
// view with its logging window on top, and the measured loop that hands one sentence at a time
// through the instrument ring to the family's handler while Logging with a data file open.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/app_state.h"
#include "app/program.h"
#include "bench/support/bench_program.h"
#include "core/build_config.h"
#include "core/run/run_state.h"
#include "instruments/family/instrument_family.h"
#include "platform/clock/clock.h"
#include "platform/ui/screen.h"

namespace zel::bench {

class HandlerBench {
public:
    HandlerBench(const BuildConfig& build, const InstrumentFamily& family)
        : m_program(started_program(m_root, {240, 320}, m_clock, build)), m_family(family) {}

    AppState& app() { return m_program->app(); }

    // The profile view with the logging window shown, the family's settings made before: empty when
    // the profile can be drawn on, else why not.
    std::string show_logging_window() {
        AppState& a = app();
        a.display.view.mode = ViewMode::Profile;
        // Created before the main window's buttons, the logging window must come above them.
        a.display.view.logging.raise();
        a.display.view.logging.show();
        m_program->screen().pump();
        if (m_program->screen().painter(a.display.view.profile).clip_rect().empty())
            return "the profile window is covered: nothing would be drawn";
        return "";
    }

    // The next of `sentences` (in turn, then round again) into the ring and through the handler:
    // false when the ring had no room.
    bool hand_over_next(const std::vector<std::string>& sentences) {
        AppState& a = app();
        if (!a.run.instrument.try_push(sentences[m_next++ % sentences.size()], m_clock.tick())) return false;
        m_family.handle_sentence(a, a.display, a.display.view.logging);
        return true;
    }

    // Logging into a data file `file_name` of the root, one sentence handed over per iteration; every
    // one must be recorded, or, where a reading takes several, the last of every `sentences_per_record`
    // in turn. `noun` names what is recorded in the errors.
    void measure(benchmark::State& state, std::string_view file_name, const std::vector<std::string>& sentences,
                 std::string_view noun, std::size_t sentences_per_record = 1) {
        AppState& a = app();
        if (!a.data_file.open_for_append(m_root.path() / file_name)) {
            state.SkipWithError("cannot open a data file");
            return;
        }
        a.run_status = {RunState::Logging, true};
        const int recorded_before = a.counters.reading_counter;
        for (auto _ : state) {
            if (!hand_over_next(sentences)) {
                state.SkipWithError("the instrument ring is full");
                break;
            }
        }
        const auto expected = static_cast<int>(state.iterations() / static_cast<std::int64_t>(sentences_per_record));
        if (a.counters.reading_counter - recorded_before != expected)
            state.SkipWithError(("not every " + std::string(noun) + " was recorded").c_str());
        a.data_file.close();
    }

private:
    BenchRoot m_root;
    platform::ManualClock m_clock{1000};
    std::unique_ptr<Program> m_program;
    const InstrumentFamily& m_family;
    std::size_t m_next = 0;
};

}  // namespace zel::bench
