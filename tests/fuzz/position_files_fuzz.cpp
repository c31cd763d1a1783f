// Any file loaded as a data file and as an ASCII table: the loaders never crash, hold no more
// than the display count, and what they hold is finite, indexed by pixel row and transformed
// with the map transform. The first byte chooses the table settings and the position limit.
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "map/position_files/position_file_loader.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

// One file, rewritten for every input (the loaders read files, not memory), removed at exit.
struct InputFile {
    std::string path;
    InputFile() {
        char pattern[] = "/tmp/zel-fuzz-positions-XXXXXX";
        const int fd = ::mkstemp(pattern);
        if (fd < 0) std::abort();
        ::close(fd);
        path = pattern;
    }
    ~InputFile() { std::remove(path.c_str()); }
};

const std::string& input_path() {
    static const InputFile file;
    return file.path;
}

void check_held(const zel::PositionFileLoad& load, const zel::MapTransform& transform) {
    if (!load.ok()) {
        FUZZ_CHECK(load.positions.size() == 0);
        FUZZ_CHECK(!zel::error_message(load.error).empty());
        return;
    }
    const zel::ExternalPositions& held = load.positions;
    FUZZ_CHECK(static_cast<std::int64_t>(held.size()) <= held.thinning().display_count);
    FUZZ_CHECK(held.thinning().display_count <= held.thinning().total);
    int row = INT32_MIN;
    for (const zel::ExternalPosition& p : held.positions()) {
        FUZZ_CHECK(std::isfinite(p.x) && std::isfinite(p.y));
        FUZZ_CHECK(p.pixel.y >= row);
        FUZZ_CHECK(transform.to_pixel(p.x, p.y) == p.pixel);
        row = p.pixel.y;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::FILE* file = std::fopen(input_path().c_str(), "wb");
    if (file == nullptr) std::abort();
    if (size > 0) std::fwrite(data, 1, size, file);
    std::fclose(file);

    const std::uint8_t choice = size > 0 ? data[size - 1] : 0;
    zel::PositionLoadOptions options;
    options.units = static_cast<zel::MapUnit>(choice % 3);
    options.transform = zel::MapTransform{500000.0, 5000000.0, 106, 106, 21.2};
    options.position_limit = choice & 0x80 ? 3 : 100000;
    options.checksum_mismatch = choice & 0x40 ? zel::ChecksumMismatch::Accept : zel::ChecksumMismatch::Reject;
    check_held(zel::load_data_file(input_path(), options), options.transform);

    zel::AsciiTableSettings table;
    table.coordinates = static_cast<zel::AsciiCoordinates>((choice >> 2) % 4);
    table.east_column = (choice >> 4) % 10;
    table.north_column = choice % 10;
    table.delimiter = static_cast<zel::AsciiDelimiter>((choice >> 3) % 4);
    check_held(zel::load_ascii_file(input_path(), table, options), options.transform);
    return 0;
}
