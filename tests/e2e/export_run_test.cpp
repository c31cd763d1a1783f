// A GRAD601 survey logged by the whole program from a played instrument and a real receiver's
// captured output, then exported: every reading once, each placed where an interpolation computed
// here from the file's own GPS records puts it, readings outside the fixes flagged; and files that
// are not whole or not survey files rejected with what was whole exported.
#include <GeographicLib/UTMUPS.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <unistd.h>

#include "app/commands/logging_commands.h"
#include "core/settings/derived_settings.h"
#include "exported_table.h"
#include "simulated_devices.h"
#include "tests/support/pseudo_terminal.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace zel::test {
namespace {

using namespace std::chrono_literals;

std::uint32_t tick_of(const std::string& record) { return static_cast<std::uint32_t>(std::stoul(record.substr(16))); }

double degrees(const std::string& value, const std::string& hemisphere) {
    const double v = std::stod(value);
    const double d = std::floor(v / 100.0) + std::fmod(v, 100.0) / 60.0;
    return hemisphere == "S" || hemisphere == "W" ? -d : d;
}

// The fixes as this test reads them from the file: each GPS sentence family taken as a new
// position ("p" after its counter), its GGA's position projected by GeographicLib.
struct Fix {
    std::uint32_t tick;
    double easting, northing;
};

std::vector<Fix> recorded_fixes(const std::vector<std::string>& records) {
    std::vector<Fix> fixes;
    std::string sentence;
    for (const std::string& r : records) {
        if (r[0] == '@' || r[0] == '#') sentence += r.substr(1);
        if (r[0] != '!') continue;
        const std::vector<std::string> f = split(sentence.substr(0, sentence.find_last_not_of(' ') + 1), ',');
        sentence.clear();
        if (r[7] != 'p' || f.size() < 6 || f[0].find("GGA") == std::string::npos || f[2].empty()) continue;
        int zone;
        bool north;
        double x, y;
        GeographicLib::UTMUPS::Forward(degrees(f[2], f[3]), degrees(f[4], f[5]), zone, north, x, y);
        fixes.push_back({tick_of(r), x, y});
    }
    return fixes;
}

// The survey both tests export, logged once: a GRAD601 at ten readings a second; the receiver's
// captured lines played from the second second of Logging, a GGA every 500 ms (the fix display at
// 2 Hz takes each as a new position), and silent for the last second.
// Ticks of the events that end the walked track's stretch: a pause, or a connection break the
// watchdog records when the machine is too busy to read the instrument in time.
std::vector<std::uint32_t> gap_ticks(const std::vector<std::string>& records) {
    std::vector<std::uint32_t> gaps;
    for (const std::string& r : records)
        if (r[0] == 'X' && (r.compare(1, 7, "$PAUSED") == 0 || r.compare(1, 5, "$CONN") == 0))
            gaps.push_back(tick_of(r));
    return gaps;
}

// The reading and GPS trailers and event records whose ticks lie from `from` to `to`, in file
// order, a line each: what a failing placement is checked against.
std::string records_between(const std::vector<std::string>& records, std::uint32_t from, std::uint32_t to) {
    std::string out;
    for (const std::string& r : records) {
        if (r[0] != '>' && r[0] != '!' && r[0] != 'X') continue;
        const std::uint32_t t = tick_of(r);
        if (t >= from && t <= to) out += r + "\n";
    }
    return out;
}

std::size_t reading_ticks_before(const std::vector<std::string>& records, std::uint32_t tick) {
    std::size_t n = 0;
    for (const std::string& r : records) n += r[0] == '>' && tick_of(r) < tick;
    return n;
}

struct SurveyLogging {
    SurveyLogging() : root("zel-export-run"), scratch("zel-export-run-devices") {}

    std::filesystem::path logged_survey() {
        devices = std::make_unique<SimulatedDevices>(scratch, std::vector<std::string>{"--rate", "10"});
        EXPECT_TRUE(devices->ready() && gps.ok());
        program = std::make_unique<RunProgram>(root.path(), devices->instrument(), gps.path(), clock);
        program->start();
        program->app().control.meminfo_file = fake_meminfo(scratch, 4'000'000).string();
        program->app().settings.max_gps_display = 1;
        program->app().derived.min_fix_interval_ms = min_fix_interval_ms(1);
        program->start_run();
        program->run_for(1500);
        const std::filesystem::path file = program->create_file("EXPORT");
        go_command(program->app());
        EXPECT_EQ(program->app().run_status.state, RunState::Logging);
        program->run_for(1000);
        std::ifstream capture(std::string(ZEL_TESTDATA_DIR) + "/nmea/neo-m8n.log");
        std::string line;
        int fixes = 0;
        while (fixes < 12 && std::getline(capture, line)) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.empty() || line[0] == '#') continue;
            gps.send(line + "\r\n");
            if (line.find("GGA") != std::string::npos) {
                ++fixes;
                program->run_for(500);
            }
        }
        program->run_for(1000);
        pause_command(program->app());
        program->run_for(200);
        // Kept beyond this fixture's own folders.
        const std::filesystem::path kept =
            std::filesystem::temp_directory_path() / ("zel-export-survey-" + std::to_string(::getpid()));
        std::filesystem::create_directories(kept);
        std::filesystem::copy_file(file, kept / file.filename());
        return kept / file.filename();
    }

    TempDir root;
    TempDir scratch;
    platform::SystemClock clock;
    PseudoTerminal gps;
    std::unique_ptr<SimulatedDevices> devices;
    std::unique_ptr<RunProgram> program;
};

class ExportRun : public ::testing::Test {
protected:
    static void SetUpTestSuite() { survey = SurveyLogging().logged_survey(); }
    static void TearDownTestSuite() { std::filesystem::remove_all(survey.parent_path()); }

    static inline std::filesystem::path survey;
    TempDir scratch{"zel-export-run-files"};
};

TEST_F(ExportRun, EveryReadingOncePlacedBetweenItsFixes) {
    const std::filesystem::path& file = survey;
    const std::vector<std::string> records = data_records(file);
    const std::vector<Fix> fixes = recorded_fixes(records);
    const std::vector<std::uint32_t> gaps = gap_ticks(records);
    ASSERT_GE(fixes.size(), 10u) << "the capture's fixes were not recorded";
    ASSERT_GE(reading_ticks_before(records, fixes.front().tick), 5u);
    std::vector<std::uint32_t> reading_ticks;
    for (const std::string& r : records)
        if (r[0] == '>') reading_ticks.push_back(tick_of(r));
    ASSERT_GE(reading_ticks.size(), 40u);

    const Exported e = export_files({file.string()});
    ASSERT_EQ(e.code, 0) << e.err;
    std::vector<std::uint32_t> exported_ticks;
    int placed = 0, unplaced = 0;
    for (const auto& row : csv_rows(e.out)) {
        if (row.at("kind") != "T" || row.at("sensor") != "1") continue;
        const std::uint32_t t = static_cast<std::uint32_t>(std::stoul(row.at("tick")));
        exported_ticks.push_back(t);
        SCOPED_TRACE(t);
        EXPECT_FALSE(row.at("gradient[nT]").empty());
        if (t < fixes.front().tick || t > fixes.back().tick) {
            EXPECT_TRUE(row.at("easting_m").empty() && row.at("latitude").empty());
            EXPECT_NE(row.at("flag").find("no_fix"), std::string::npos);
            ++unplaced;
            continue;
        }
        auto after = std::find_if(fixes.begin(), fixes.end(), [&](const Fix& f) { return f.tick >= t; });
        const Fix& b = after == fixes.begin() ? *after : *(after - 1);
        const Fix& a = *after;
        if (std::any_of(gaps.begin(), gaps.end(), [&](std::uint32_t g) { return g >= b.tick && g <= a.tick; })) {
            // No position is interpolated across a gap in the recording.
            EXPECT_NE(row.at("flag").find("no_fix"), std::string::npos);
            ++unplaced;
            continue;
        }
        const double s = a.tick == b.tick ? 0.0 : static_cast<double>(t - b.tick) / (a.tick - b.tick);
        ASSERT_FALSE(row.at("easting_m").empty())
            << row.at("flag") << "; the records from the fix before to the one after:\n"
            << records_between(records, b.tick, a.tick);
        EXPECT_NEAR(std::stod(row.at("easting_m")), b.easting + s * (a.easting - b.easting), 0.005);
        EXPECT_NEAR(std::stod(row.at("northing_m")), b.northing + s * (a.northing - b.northing), 0.005);
        EXPECT_EQ(row.at("utm_zone"), "10N");
        ++placed;
    }
    EXPECT_EQ(exported_ticks, reading_ticks) << "a reading missing, doubled or out of order";
    EXPECT_GE(placed, 20);
    EXPECT_GE(unplaced, 10) << "the second before the first fix and the one after the last";

    // The GeoPackage holds the same rows in the zone's CRS.
    const std::filesystem::path gpkg = scratch / "survey.gpkg";
    ASSERT_EQ(export_files({"--format", "gpkg", "--out", gpkg.string(), file.string()}).code, 0);
    GDALAllRegister();
    std::unique_ptr<GDALDataset> data(GDALDataset::Open(gpkg.c_str(), GDAL_OF_VECTOR));
    ASSERT_TRUE(data);
    OGRLayer* layer = data->GetLayer(0);
    EXPECT_EQ(static_cast<std::size_t>(layer->GetFeatureCount()), csv_rows(e.out).size());
    ASSERT_NE(layer->GetSpatialRef(), nullptr);
    EXPECT_STREQ(layer->GetSpatialRef()->GetAuthorityCode(nullptr), "32610");
}

// What is whole is exported; the file that is not says where it stopped, and the exit code is 2.
TEST_F(ExportRun, FilesNotWholeOrNotSurveysAreRejectedClearly) {
    const std::filesystem::path& file = survey;
    const std::string bytes = file_bytes(file);
    const Exported whole = export_files({file.string()});
    ASSERT_EQ(whole.code, 0) << whole.err;
    const std::size_t whole_rows = csv_rows(whole.out).size();
    const auto write = [&](const std::string& name, const std::string& content) {
        const std::filesystem::path p = scratch / name;
        std::ofstream(p, std::ios::binary) << content;
        return p.string();
    };
    struct Case {
        const char* name;
        std::string content;
        const char* message;
        bool rows;  // the whole part exported
    };
    std::string shifted = bytes;
    shifted.erase(5, 1);  // the header's first record one byte short: 26-byte records
    const Case cases[] = {
        {"empty.601", "", "empty file", false},
        {"text.601", "survey notes, day two\nline 3 walked twice\n", "not a survey data file", false},
        {"cut.601", bytes.substr(0, bytes.size() - 40), "truncated mid-record at byte", true},
        {"shifted.601", shifted, "not a survey data file", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Exported e = export_files({write(c.name, c.content)});
        EXPECT_EQ(e.code, 2);
        EXPECT_NE(e.err.find(c.message), std::string::npos) << e.err;
        if (c.rows) {
            EXPECT_GT(csv_rows(e.out).size(), whole_rows - 5);
            EXPECT_LT(csv_rows(e.out).size(), whole_rows);
        } else {
            EXPECT_TRUE(e.out.empty());
        }
    }
    // The header, not the extension, tells the type.
    const Exported renamed = export_files({write("renamed.382", bytes)});
    EXPECT_EQ(renamed.code, 0) << renamed.err;
    EXPECT_EQ(csv_rows(renamed.out).size(), whole_rows);
    EXPECT_NE(renamed.out.find("gradient[nT]"), std::string::npos);
}

}  // namespace
}  // namespace zel::test
