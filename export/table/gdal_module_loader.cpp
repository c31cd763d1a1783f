#include <dlfcn.h>

#include <string>
#include <string_view>

#include "export/table/format_writers.h"
#include "export/table/gdal_module.h"

// make_gdal_writer for zel-export: the GDAL writer's module opened on the first GDAL format asked
// for. It is looked for at one path from the program's own folder, the installed layout, which the
// build tree repeats, so that the program finds it wherever the tree was installed or unpacked.
namespace zel {

namespace {

std::filesystem::path module_path() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) throw ExportError("cannot find the program's folder to load its GDAL module: " + error.message());
    return (program.parent_path() / ZEL_GDAL_MODULE_FROM_PROGRAM).lexically_normal();
}

// dlerror's text, without the path it usually starts with: the message names the path once.
std::string load_failure(const std::filesystem::path& path) {
    const char* text = dlerror();
    std::string_view cause = text != nullptr ? text : "unknown cause";
    const std::string prefix = path.string() + ": ";
    if (cause.starts_with(prefix)) cause.remove_prefix(prefix.size());
    return std::string(cause);
}

// The module stays loaded to the end of the program: GDAL keeps state of its own (drivers, caches,
// handlers run at exit) that unloading would leave behind.
GdalWriterEntry open_module() {
    const std::filesystem::path path = module_path();
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
        throw ExportError("cannot load the GDAL module " + path.string() +
                          " (GeoJSON, GeoPackage and KML are written through it): " + load_failure(path));
    }
    void* entry = dlsym(module, kGdalWriterEntryName);
    if (entry == nullptr) {
        const std::string cause = load_failure(path);
        dlclose(module);
        throw ExportError("the GDAL module " + path.string() + " is not zel-export's: " + cause);
    }
    return reinterpret_cast<GdalWriterEntry>(entry);
}

}  // namespace

std::unique_ptr<TableWriter> make_gdal_writer(ExportFormat format, const std::filesystem::path& out,
                                              const TableSchema& schema) {
    // Opened on the first call; an open that failed throws and is tried again on the next.
    static const GdalWriterEntry entry = open_module();
    return std::unique_ptr<TableWriter>(entry(format, out, schema));
}

}  // namespace zel
