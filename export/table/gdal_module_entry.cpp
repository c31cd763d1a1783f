#include <type_traits>

#include "export/table/format_writers.h"
#include "export/table/gdal_module.h"

// The module's only exported symbol (the module hides the rest); its name is kGdalWriterEntryName.
extern "C" __attribute__((visibility("default"))) zel::TableWriter* zel_export_gdal_writer(
    zel::ExportFormat format, const std::filesystem::path& out, const zel::TableSchema& schema) {
    return zel::make_gdal_writer(format, out, schema).release();
}

// The entry keeps the type the loader casts it to.
static_assert(std::is_same_v<decltype(&zel_export_gdal_writer), zel::GdalWriterEntry>);
