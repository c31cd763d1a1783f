#pragma once

// What the benchmarks share: a device root of their own, and the program started headless in it.

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/program.h"
#include "core/build_config.h"
#include "platform/clock/clock.h"
#include "platform/shell/command_line.h"
#include "platform/ui/screen.h"

namespace zel::bench {

// A device root of its own (one running copy is allowed per root), removed with everything in it.
class BenchRoot {
public:
    explicit BenchRoot(const std::string& stem = "zel-bench") {
        std::string pattern = (std::filesystem::temp_directory_path() / (stem + "-XXXXXX")).string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::fprintf(stderr, "cannot create a temporary folder\n");
            std::exit(2);
        }
        m_path = pattern;
    }
    ~BenchRoot() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    BenchRoot(const BenchRoot&) = delete;
    BenchRoot& operator=(const BenchRoot&) = delete;
    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

// The program started on the headless screen with its start screen painted; a failed start ends
// the benchmark, since nothing after it would measure anything.
inline std::unique_ptr<Program> started_program(const BenchRoot& root, platform::Size screen,
                                                const platform::Clock& clock,
                                                const BuildConfig& build = kGrad601Build) {
    platform::CommandLine line;
    line.root = root.path().string();
    line.screen = screen;
    line.display = platform::DisplayChoice::Headless;
    auto program = std::make_unique<Program>(build, line, clock);
    std::string error;
    if (program->start(error)) {
        std::fprintf(stderr, "start failed: %s\n", error.c_str());
        std::exit(2);
    }
    program->screen().pump();
    return program;
}

}  // namespace zel::bench
