/*
 * Builds GRAD601 survey data files of a requested size for benchmarks by driving the program
 * itself. A headless Program is started in a fresh temporary root on a manual clock, and a data
 * file is created through the program's own file creation. Simulated readings, GGA fixes and
 * station markers then go through its record writer until the file reaches the size. survey_file
 * keeps one SurveyFolder per size in a static map, so each size is made at most once per process
 * and its folder is removed when the map is destroyed.
 */
#include "bench/profile_rebuild/survey_file.h"

#include <stdlib.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "app/app_state.h"
#include "app/data_file/data_file_creation.h"
#include "app/program.h"
#include "app/startup/main_window.h"
#include "platform/clock/clock.h"
#include "tools/devsim/emitter.h"

namespace zel::bench {

namespace {

constexpr int kReadingsPerSecond = 13;
constexpr int kFixesPerSecond = 10;
constexpr int kStationEverySeconds = 10;
constexpr const char* kChosenPath = "My Documents\\DATAZEL601\\SURVEY.601";

// A folder of its own per file, removed with the file when the program ends.
class SurveyFolder {
public:
    SurveyFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "zel-bench-survey-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in place; on failure m_root stays empty, which
        // make_survey_file takes as the signal to give up.
        if (::mkdtemp(pattern.data()) != nullptr) m_root = pattern;
    }
    ~SurveyFolder() {
        std::error_code ignored;
        if (!m_root.empty()) std::filesystem::remove_all(m_root, ignored);
    }
    const std::filesystem::path& root() const { return m_root; }
    std::filesystem::path file;

private:
    std::filesystem::path m_root;
};

// The device's bytes without their line ends, one sentence each.
template <class Each>
void each_sentence(const std::string& bytes, Each&& each) {
    std::size_t start = 0;
    // Only sentences ended by CR LF are passed on; any bytes after the last CR LF are dropped.
    for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
        each(std::string_view(bytes).substr(start, end - start));
}

void write_survey(AppState& app, platform::ManualClock& clock, std::uint64_t bytes, const std::filesystem::path& path) {
    devsim::Options grad601;
    grad601.device = devsim::Device::Grad601;
    grad601.rate = kReadingsPerSecond;
    devsim::Emitter readings(grad601, {});
    devsim::Options gps;
    gps.rate = kFixesPerSecond;
    gps.forms = {devsim::NmeaForm::Gga};
    devsim::Emitter fixes(gps, devsim::UtcTime{36000.0});

    std::int32_t reading_counter = 0;
    std::int32_t gps_counter = 0;
    double station = 0.0;
    std::error_code error;
    // The file's size is checked once per simulated second, so the file can overshoot `bytes` by
    // up to one second of records; a stat error also ends the loop.
    for (unsigned long second = 0; std::filesystem::file_size(path, error) < bytes && !error; ++second) {
        for (int i = 0; i < kReadingsPerSecond; ++i) {
            each_sentence(readings.emission(second * kReadingsPerSecond + static_cast<unsigned long>(i)), [&](std::string_view s) {
                app.records.write_reading_sentence(s, ++reading_counter, clock.tick());
            });
            // Integer division makes 1000 / 13 equal 76, so the clock moves 988 ms per second of
            // readings; the fixes below do not advance it.
            clock.advance(1000 / kReadingsPerSecond);
        }
        for (int i = 0; i < kFixesPerSecond; ++i) {
            each_sentence(fixes.emission(second * kFixesPerSecond + static_cast<unsigned long>(i)), [&](std::string_view s) {
                // Only the sentences from the first fix of each second carry NewPosition.
                const GpsFlag flag = i == 0 ? GpsFlag::NewPosition : GpsFlag::None;
                app.records.write_gps_sentence(s, kGpsSentence, ++gps_counter, flag, clock.tick(), 0);
            });
        }
        // Second 0 qualifies, so the first marker is station 1.0, then 2.0 at second 10, and so
        // on.
        if (second % kStationEverySeconds == 0) app.records.write_station_record(station += 1.0, clock.tick());
    }
}

std::unique_ptr<SurveyFolder> make_survey_file(std::uint64_t bytes) {
    auto folder = std::make_unique<SurveyFolder>();
    // Every failure path returns the folder with an empty file path, which the caller caches and
    // returns as is.
    if (folder->root().empty()) return folder;
    platform::ManualClock clock(1000);
    platform::CommandLine line;
    line.root = folder->root().string();
    line.display = platform::DisplayChoice::Headless;
    Program program(kGrad601Build, line, clock);
    std::string error;
    if (program.start(error)) {
        std::fprintf(stderr, "the program did not start: %s\n", error.c_str());
        return folder;
    }
    AppState& app = program.app();
    app.settings.sensors = 2;
    const platform::DeviceFiles& files = program.main_state().files;
    files.create_folder("My Documents\\DATAZEL601");
    if (create_data_file(app, files, kChosenPath, RunFacts{}).outcome != DataFileCreation::Created) return folder;
    const std::filesystem::path path = files.host_path(kChosenPath);
    write_survey(app, clock, bytes, path);
    app.data_file.close();
    folder->file = path;
    return folder;
}

}  // namespace

const std::filesystem::path& survey_file(std::uint64_t bytes) {
    // Keyed by size; a failed make is cached too, so it is not retried for that size.
    static std::map<std::uint64_t, std::unique_ptr<SurveyFolder>> made;
    std::unique_ptr<SurveyFolder>& folder = made[bytes];
    if (!folder) folder = make_survey_file(bytes);
    return folder->file;
}

}  // namespace zel::bench
