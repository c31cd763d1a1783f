#include <memory>
#include <string>

#include "map/position_files/ascii_table.h"
#include "map/position_files/count_then_read.h"
#include "map/position_files/position_file_loader.h"

namespace zel {

namespace {

// Lines up to the end of the file or the first empty line, which ends the table.
std::optional<std::int64_t> count_lines(FilePasses& file) {
    if (!file.start_pass(LoadPass::Counting)) return std::nullopt;
    std::string line;
    std::int64_t count = 0;
    ReadStatus status;
    while ((status = file.read_line(line, 1)) == ReadStatus::Ok && !line.empty()) ++count;
    if (status == ReadStatus::Failed) return std::nullopt;
    return count;
}

// Every step-th line from the first, up to the same empty line; a line without both values
// still takes its turn.
bool read_positions(FilePasses& file, const AsciiTableSettings& table, const PositionLoadOptions& options,
                    ExternalPositions& kept) {
    if (!file.start_pass(LoadPass::Reading)) return false;
    const std::int64_t step = kept.thinning().step;
    std::string line;
    ReadStatus status = ReadStatus::Ok;
    for (std::int64_t index = 0; !kept.full(); ++index) {
        status = file.read_line(line, kMaxAsciiLine);
        if (status != ReadStatus::Ok || line.empty()) break;
        if (index % step != 0) continue;
        const std::optional<MapPosition> p = ascii_position(line, table, options.units);
        if (p) kept.keep(p->x, p->y, options.transform);
    }
    return status != ReadStatus::Failed;
}

}  // namespace

PositionFileLoad load_ascii_file(const std::filesystem::path& path, const AsciiTableSettings& table,
                                 const PositionLoadOptions& options) {
    const std::unique_ptr<FilePasses> file = FilePasses::open(path, options.progress);
    if (!file) return PositionFileLoad::failed(PositionFileError::CannotOpen);
    return count_then_read(*file, options.position_limit, count_lines, [&](FilePasses& f, ExternalPositions& kept) {
        return read_positions(f, table, options, kept);
    });
}

}  // namespace zel
