// zel-export itself, run as a child process, on a small GRAD601 survey: the GDAL formats come from
// the module the program opens only when one is asked for, found beside the program's folder
// wherever the tree lies, and a module that cannot be opened is an export failure that names it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/catalogue/catalogue.h"
#include "core/records/header_records.h"
#include "core/records/line_block.h"
#include "core/records/sentence_records.h"
#include "core/records/stamped_records.h"
#include "tests/export/positions/reference_positions.h"
#include "tests/export/table/ogr_read.h"
#include "tests/support/child_process.h"
#include "tests/support/survey_header.h"
#include "tests/support/temp_dir.h"

namespace zel {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr std::size_t R = kLongRecord;
constexpr int kReadings = 20;

// Two sensors read twice a second between the first GGAs a real receiver sent, one a second.
void write_survey(const fs::path& path) {
    const HeaderValues header = test::survey_header({.type = InstrumentType::Grad601}, "MODULE", 0.5);
    const platform::LocalTime start{2026, 12, 14, 9, 0, 0, 0};
    std::string out;
    const auto put = [&out](const auto& block) {
        for (const auto& r : block) out.append(r.data(), r.size());
    };
    put(header_block<R>(header));
    LineBlockValues line;
    line.line_name = "1";
    put(line_block<R>(line, start));
    out.append(time_record<R>(start, 1000).data(), R);
    const std::vector<std::string> gga = reference::captured_gga("neo-m8n.log");
    ASSERT_GE(gga.size(), static_cast<std::size_t>(kReadings / 2 + 1));
    for (int i = 0; i < kReadings; ++i) {
        const platform::Tick tick = 1000 + 500 * static_cast<platform::Tick>(i);
        if (i % 2 == 0) put(gps_sentence_records<R>(gga[i / 2], kGpsSentence, i / 2 + 1, GpsFlag::NewPosition, tick));
        put(reading_sentence_records<R>("$PBAR,4" + std::to_string(i) + ".5,-1" + std::to_string(i) + ".2", i + 1,
                                        tick + 100));
    }
    put(gps_sentence_records<R>(gga[kReadings / 2], kGpsSentence, kReadings / 2 + 1, GpsFlag::NewPosition,
                                1000 + 500 * kReadings));
    std::ofstream(path, std::ios::binary) << out;
}

struct Outcome {
    std::optional<int> code;
    std::string err;
};

Outcome run_export(const fs::path& program, std::vector<std::string> args, const test::TempDir& dir) {
    args.insert(args.begin(), program.string());
    test::ChildProcess child(args, dir / "stderr.txt");
    if (!child.started()) return {};
    Outcome r;
    r.code = child.wait_exit(60s);
    r.err = child.error_text();
    return r;
}

std::size_t lines_of(const fs::path& file) {
    std::ifstream in(file);
    std::size_t n = 0;
    for (std::string line; std::getline(in, line);) ++n;
    return n;
}

class GdalModule : public ::testing::Test {
protected:
    void SetUp() override { write_survey(survey); }

    test::TempDir dir{"zel-gdal-module"};
    fs::path survey = dir / "SURVEY.601";
};

// Every row of the CSV is a feature of the GeoPackage, with a point where the CSV has a place.
TEST_F(GdalModule, BuiltProgramWritesGeoPackageThroughTheModule) {
    const Outcome csv = run_export(ZEL_EXPORT_EXE, {"--out", (dir / "t.csv").string(), survey.string()}, dir);
    ASSERT_EQ(csv.code, 0) << csv.err;
    const Outcome gpkg =
        run_export(ZEL_EXPORT_EXE, {"--format", "gpkg", "--out", (dir / "t.gpkg").string(), survey.string()}, dir);
    ASSERT_EQ(gpkg.code, 0) << gpkg.err;

    const auto dataset = test::open_vector(dir / "t.gpkg");
    ASSERT_TRUE(dataset);
    const auto features = test::features_of(*dataset->GetLayer(0));
    EXPECT_EQ(features.size(), lines_of(dir / "t.csv") - 1);
    EXPECT_GE(features.size(), static_cast<std::size_t>(2 * kReadings));
    const auto placed = std::count_if(features.begin(), features.end(),
                                      [](const OGRFeatureUniquePtr& f) { return f->GetGeometryRef() != nullptr; });
    EXPECT_GE(placed, 2 * (kReadings - 2));
}

// GDAL's own failure, raised inside the module, reaches the program as its message.
TEST_F(GdalModule, FailureInsideTheModuleIsTheProgramsOutputFailure) {
    const fs::path out = dir / "no such folder" / "t.gpkg";
    const Outcome r = run_export(ZEL_EXPORT_EXE, {"--format", "gpkg", "--out", out.string(), survey.string()}, dir);
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("zel-export: cannot create " + out.string()), std::string::npos) << r.err;
}

// The program copied into a tree of its own: the text formats need no module; the GDAL formats
// need one at lib/zel/ beside bin/, and say which file failed and why.
TEST_F(GdalModule, ProgramInAnotherTreeLoadsOnlyTheModuleBesideIt) {
    const fs::path bin = dir / "tree" / "bin", modules = dir / "tree" / "lib" / "zel";
    fs::create_directories(bin);
    fs::create_directories(modules);
    const fs::path program = bin / "zel-export", module = modules / "zel-export-gdal.so";
    fs::copy_file(ZEL_EXPORT_EXE, program);
    const Outcome csv = run_export(program, {"--out", (dir / "t.csv").string(), survey.string()}, dir);
    EXPECT_EQ(csv.code, 0) << csv.err;

    struct Case {
        const char* name;
        fs::path module;  // copied to lib/zel/; none when empty
        const char* cause;
    };
    // Longer than an ELF header, which a shorter file is refused for being too short to hold.
    const fs::path text = dir / "text.so";
    std::ofstream(text) << "a text where the module belongs\n" << std::string(80, '-') << "\n";
    const Case cases[] = {
        {"no module", {}, "No such file"},
        {"not a library", text, "invalid ELF header"},
        {"a library without the entry", ZEL_NOT_GDAL_MODULE, "zel_export_gdal_writer"},
    };
    const auto export_kml = [&] {
        return run_export(program, {"--format", "kml", "--out", (dir / "t.kml").string(), survey.string()}, dir);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(module);
        if (!c.module.empty()) fs::copy_file(c.module, module);
        const Outcome r = export_kml();
        EXPECT_EQ(r.code, 1);
        EXPECT_NE(r.err.find(module.string()), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.cause), std::string::npos) << r.err;
    }

    fs::remove(module);
    fs::copy_file(ZEL_GDAL_MODULE, module);
    const Outcome kml = export_kml();
    EXPECT_EQ(kml.code, 0) << kml.err;
    const auto dataset = test::open_vector(dir / "t.kml");
    ASSERT_TRUE(dataset);
    EXPECT_EQ(test::features_of(*dataset->GetLayer(0)).size(), lines_of(dir / "t.csv") - 1);
}

}  // namespace
}  // namespace zel
