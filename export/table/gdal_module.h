#pragma once

#include <filesystem>

#include "export/table/table_writer.h"

// GDAL's libraries take longer to load than a small export takes to run, so the GDAL writer lives
// in a module of its own that zel-export opens only when a GDAL format is asked for. This is the
// one entry point the module exports; its parameters and writer are C++ objects, as the module is
// always built from the same sources as the program that loads it.
namespace zel {

// The writer of a GDAL format (as make_gdal_writer); throws ExportError. The caller owns it.
using GdalWriterEntry = TableWriter* (*)(ExportFormat format, const std::filesystem::path& out,
                                         const TableSchema& schema);

inline constexpr const char* kGdalWriterEntryName = "zel_export_gdal_writer";

}  // namespace zel
