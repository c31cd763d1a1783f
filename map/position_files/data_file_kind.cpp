#include "map/position_files/data_file_kind.h"

#include <array>

namespace zel {

namespace {

struct KindProbe {
    std::string_view substring;
    DataFileKind kind;
};

// Searched in this order, so a file whose first bytes hold "EM" is of the first kind whatever
// else they hold.
constexpr std::array<KindProbe, 5> kKindProbes = {{
    {"EM", DataFileKind::NoGpsHeader},
    {"PRO", DataFileKind::NoGpsHeader},
    {"ML", DataFileKind::RelatedLogger},
    {"ZEL", DataFileKind::Zel},
    {"RT", DataFileKind::RelatedZel},
}};

}  // namespace

std::optional<DataFileShape> recognise_data_file(std::string_view start) {
    const std::size_t line_feed = start.substr(0, kMaxDataRecordLength).find('\n');
    if (line_feed == std::string_view::npos) return std::nullopt;
    const std::string_view probe = start.substr(0, kKindProbeLength);
    for (const KindProbe& p : kKindProbes)
        if (probe.find(p.substring) != std::string_view::npos) return DataFileShape{p.kind, line_feed + 1};
    return std::nullopt;
}

}  // namespace zel
