// Any bytes exported as a survey data file, through every step: the reader, the instrument's record
// decoder, the placer and the CSV writer. The export never crashes and ends in one of its own exit
// codes: 0 when the bytes were a whole survey, 2 when they were not.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "export/program/export_main.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

// One file, rewritten for every input (the export reads files), removed at exit.
struct InputFile {
    std::string path;
    InputFile() {
        char pattern[] = "/tmp/zel-fuzz-survey-XXXXXX";
        const int fd = ::mkstemp(pattern);
        if (fd < 0) std::abort();
        ::close(fd);
        path = pattern;
    }
    ~InputFile() { std::remove(path.c_str()); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const InputFile file;
    std::ofstream(file.path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    std::string program = "zel-export", max_age = "--max-fix-age", seconds = "2", path = file.path;
    char* argv[] = {program.data(), max_age.data(), seconds.data(), path.data()};
    std::ostringstream out, err;
    const int code = zel::export_main(4, argv, out, err);
    FUZZ_CHECK(code == 0 || code == 2);
    FUZZ_CHECK(code == 0 || !err.str().empty());
    return 0;
}
