/*
 * Runs the exporter: parses the command line, plans every named file, chooses one layer zone for
 * all of them, and exports each plan in order through one asynchronous table writer. A file that
 * fails planning is reported and skipped, and a fault during export keeps the rows written before
 * it; either sets exit code 2 while later files still go on. An ExportError ends the run at once
 * with code 1.
 */
#include "export/program/export_main.h"

#include <cmath>
#include <filesystem>
#include <iostream>
#include <memory>
#include <vector>

#include "core/version/source_revision.h"
#include "export/program/export_options.h"
#include "export/program/export_table.h"
#include "export/program/survey_export.h"
#include "export/table/async_writer.h"

namespace zel {

namespace {

constexpr int kExported = 0;
constexpr int kOutputFailed = 1;
constexpr int kBadInput = 2;
// Files above this size report their progress.
constexpr std::uintmax_t kProgressFrom = 4u << 20;

// The first plan whose first fix is geographic sets the zone, and its latitude's sign sets the
// hemisphere; if every file is a grid or lacks a fix, LayerZone is default-constructed.
LayerZone layer_zone(const std::vector<SurveyPlan>& plans) {
    for (const SurveyPlan& plan : plans)
        if (plan.first_fix && !plan.first_fix->grid) return {plan.first_fix->zone, plan.first_fix->latitude < 0.0};
    return {};
}

// An unreadable size counts as 0, so that file simply reports no progress.
std::uintmax_t size_of(const std::filesystem::path& path) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    return error ? 0 : size;
}

}  // namespace

int export_main(int argc, char** argv, std::ostream& out, std::ostream& err) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    const auto parsed = parse_export_options(args);
    if (const auto* error = std::get_if<std::string>(&parsed)) {
        err << "zel-export: " << *error << "\n" << kExportUsage;
        return kBadInput;
    }
    const ExportOptions& options = std::get<ExportOptions>(parsed);
    if (options.help) {
        out << kExportUsage;
        return kExported;
    }
    if (options.version) {
        out << "zel-export\nsource revision: " << source_revision() << "\n";
        return kExported;
    }

    int status = kExported;
    ExportColumns columns(options.units);
    std::vector<SurveyPlan> plans;
    for (const std::filesystem::path& path : options.files) {
        auto plan = plan_survey(path, columns);
        if (auto* error = std::get_if<std::string>(&plan)) {
            err << "zel-export: " << *error << "\n";
            status = kBadInput;
            continue;
        }
        plans.push_back(std::move(std::get<SurveyPlan>(plan)));
    }
    // Every file failed planning; each has already been reported above.
    if (plans.empty()) return kBadInput;

    const LayerZone layer = layer_zone(plans);
    TextStore texts;  // before the writer: its rows refer to these
    try {
        const TableSchema schema = columns.schema(layer.epsg());
        // Reading and placing on this thread, formatting and writing on the writer's own.
        const std::unique_ptr<TableWriter> writer =
            make_async_writer(options.out ? make_table_writer(options.format, *options.out, schema)
                                          : make_text_table_writer(options.format, out, schema));
        for (const SurveyPlan& plan : plans) {
            ExportProgress progress;
            // 4u << 20 is 4194304 bytes, so only files over 4 MiB show a percentage.
            if (size_of(plan.path) > kProgressFrom) {
                progress = [&err, name = plan.path.filename().string()](double part) {
                    err << "\rzel-export: " << name << " " << std::lround(part * 100.0) << "%" << std::flush;
                    // The "\r" lines overwrite one another, and the newline at completion ends
                    // that line.
                    if (part >= 1.0) err << "\n";
                };
            }
            const SurveyOutcome outcome = export_survey(plan, options, columns, layer, texts, *writer, progress);
            if (outcome.fault) {
                err << "zel-export: " << plan.path.string() << ": " << *outcome.fault << "; the " << outcome.rows
                    << " rows before it were exported\n";
                status = kBadInput;
            }
        }
        // An ExportError thrown anywhere in this block returns 1 at once, dropping any status
        // gathered from earlier files.
        writer->finish();
    } catch (const ExportError& e) {
        err << "zel-export: " << e.what() << "\n";
        return kOutputFailed;
    }
    return status;
}

}  // namespace zel
