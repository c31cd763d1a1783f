#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "export/positions/reading_placer.h"
#include "export/program/export_options.h"
#include "export/program/export_table.h"
#include "export/survey_file/survey_reader.h"
#include "export/table/table_writer.h"
#include "instruments/family/record_decoder.h"

// One survey file exported into the table: its readings decoded by the instrument's own record
// decoder, each placed between the fixes recorded around it, written row by row in file order.
namespace zel {

struct SurveyPlan {
    std::filesystem::path path;
    SurveyHeader header;
    RecordDecoder decoder;
    std::vector<std::size_t> channel_columns;  // the decoder's columns in the table
    std::optional<RecordedFix> first_fix;      // none in a file without a usable fix
};

// Reads the file's header and its items up to its first fix; the error text says why the file
// cannot be exported at all.
std::variant<SurveyPlan, std::string> plan_survey(const std::filesystem::path& path, ExportColumns& columns);

// The layer's zone: where easting and northing of every row lie.
struct LayerZone {
    int zone = 0;        // 0: no file has a fix
    bool south = false;
    int epsg() const { return zone == 0 ? 0 : (south ? 32700 : 32600) + zone; }
};

struct SurveyOutcome {
    std::uint64_t rows = 0;
    std::optional<std::string> fault;  // where the file stopped making sense; its whole part was exported
};

// Called with the part of the file read, 0..1, as the export goes.
using ExportProgress = std::function<void(double part)>;

// The texts many rows share (the file's name, its lines' names) are kept in `texts`, which must
// outlive the writer.
SurveyOutcome export_survey(const SurveyPlan& plan, const ExportOptions& options, const ExportColumns& columns,
                            LayerZone layer, TextStore& texts, TableWriter& writer, const ExportProgress& progress);

}  // namespace zel
