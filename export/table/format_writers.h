#pragma once

#include <filesystem>
#include <memory>
#include <ostream>

#include "export/table/table_writer.h"

// The writer of each format, chosen by the factories in table_writer.cpp.
namespace zel {

std::unique_ptr<TableWriter> make_csv_writer(std::ostream& out, const TableSchema& schema);
std::unique_ptr<TableWriter> make_xyz_writer(std::ostream& out, const TableSchema& schema);
std::unique_ptr<TableWriter> make_gpx_writer(std::ostream& out, const TableSchema& schema);
// GeoJSON, GeoPackage and KML; any other format is a programming error (std::invalid_argument).
std::unique_ptr<TableWriter> make_gdal_writer(ExportFormat format, const std::filesystem::path& out,
                                              const TableSchema& schema);

}  // namespace zel
