#pragma once

// A real executable run headless with a script on an instrument played by zel-devsim that keeps
// a copy of every byte it sent, so a test can hold the data file against those bytes.

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "core/settings/settings_file.h"
#include "exported_table.h"
#include "simulated_devices.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace zel::test {

// Each stretch of Logging holds every `stride`-th frame sent from somewhere on, byte for byte,
// with none lost and none twice; stretches follow in the order sent. The frames' values come
// round again, so a stretch is placed where all of it matches, not where its first reading does.
inline void expect_every_strideth_frame(const std::vector<std::vector<std::string>>& stretches,
                                 const std::vector<std::string>& frames, std::size_t stride) {
    std::size_t from = 0;
    for (std::size_t s = 0; s < stretches.size(); ++s) {
        const std::vector<std::string>& stretch = stretches[s];
        const auto matches_at = [&](std::size_t first) {
            for (std::size_t k = 0; k < stretch.size(); ++k) {
                const std::size_t at = first + k * stride;
                if (at >= frames.size() || frames[at] != stretch[k]) return false;
            }
            return true;
        };
        std::size_t first = from;
        while (first < frames.size() && !matches_at(first)) ++first;
        ASSERT_LT(first, frames.size()) << "stretch " << s << " is no run of every " << stride << " frames sent";
        from = first + (stretch.size() - 1) * stride + 1;
    }
}

// A script of "&Logging", "&File", "&Go", `logging_ms` of readings, "Pause" and "E&xit".
inline std::string logging_steps(int logging_ms) {
    return "key L\nwait 3000\nkey F\nwait 800\nkey Enter\nwait 800\nkey G\nwait " + std::to_string(logging_ms) +
           "\nkey P\nwait 600\nkey X\nwait 600\nkey Enter\nwait 600\n";
}

// The readings of each stretch of Logging, as the `width` characters they hold in front of the
// blank before their tick.
template <class IsReading>
std::vector<std::vector<std::string>> reading_stretches(const std::vector<std::string>& records, IsReading is_reading,
                                                        std::size_t width) {
    std::vector<std::vector<std::string>> stretches;
    bool in_stretch = false;
    for (const std::string& r : records) {
        if (r.compare(1, 7, "$PAUSED") == 0) in_stretch = false;
        if (!is_reading(r)) continue;
        EXPECT_EQ(r[width], ' ');
        if (!in_stretch) stretches.emplace_back();
        in_stretch = true;
        stretches.back().push_back(r.substr(0, width));
    }
    return stretches;
}

class LoggedRunTest : public ::testing::Test {
protected:
    // `stem` names the device root and the devices' folder.
    explicit LoggedRunTest(const std::string& stem = "zel-logged") : root(stem + "-run"), scratch(stem + "-devices") {}

    // Settings as the operator left them before the run.
    template <class Change>
    void preset(const BuildConfig& build, Change change) {
        const platform::DeviceFiles files(root.path());
        Settings settings = default_settings(build);
        change(settings);
        ASSERT_TRUE(SettingsFile(build, files, platform::StorageLocation::Root).save(settings));
    }

    std::filesystem::path data_file(std::string_view extension) const {
        std::error_code e;
        for (std::filesystem::recursive_directory_iterator it(root.path(), e), end; !e && it != end; it.increment(e))
            if (it->path().extension() == extension) return it->path();
        return {};
    }

    // The instrument played with `options`, the executable driven by `steps` to its end; the data
    // file's records and every byte the instrument sent. Empty records when there is no file.
    struct LoggedRun {
        std::vector<std::string> records;
        std::string sent;
        std::filesystem::path file;
    };
    LoggedRun log_run(const char* exe, const InstrumentFamily& family, std::vector<std::string> options,
                      const std::string& steps, std::string_view extension,
                      std::vector<std::string> program_args = {}) {
        const std::filesystem::path sent = scratch / "sent.bin";
        options.insert(options.begin(), {"--sent", sent.string()});
        const SimulatedDevices devices(family, scratch, std::move(options));
        EXPECT_TRUE(devices.ready());
        const std::filesystem::path script = scratch / "steps.txt";
        std::ofstream(script) << steps;
        std::vector<std::string> args{exe,        "--headless",           "--root", root.path().string(),
                                      "--script", script.string(),        "--port", "COM1=" + devices.instrument(),
                                      "--port",   "COM2=" + devices.gps()};
        args.insert(args.end(), program_args.begin(), program_args.end());
        ChildProcess zel(args, scratch / "zel.err");
        EXPECT_TRUE(zel.started());
        EXPECT_EQ(zel.wait_exit(std::chrono::seconds(90)), 0) << zel.error_text();
        const std::filesystem::path file = data_file(extension);
        EXPECT_FALSE(file.empty()) << "no data file";
        return {file.empty() ? std::vector<std::string>{} : data_records(file, record_length), file_bytes(sent), file};
    }

    TempDir root;
    TempDir scratch;
    std::size_t record_length = 27;  // 24 for the EM family's files
};

}  // namespace zel::test
