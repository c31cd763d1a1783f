#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace zel {

// Where a load stands, for a progress indication: both loaders read their file twice.
enum class LoadPass { Counting, Reading };

struct LoadProgress {
    LoadPass pass = LoadPass::Counting;
    std::uint64_t bytes_done = 0;
    std::uint64_t bytes_total = 0;
};

// Called on the loading thread every so many bytes, so that a window thread that loads a large
// file can keep its screen alive.
using ProgressCallback = std::function<void(const LoadProgress&)>;

enum class ReadStatus { Ok, End, Failed };

// A file read front to back in large blocks, by lines or by fixed-length records, any number of
// times. Memory stays bounded whatever the file holds: a line longer than the caller's limit
// keeps only its beginning.
class FilePasses {
public:
    // Nothing when the file cannot be opened for reading.
    static std::unique_ptr<FilePasses> open(const std::filesystem::path& path, ProgressCallback progress);

    // Back to the start for the next pass.
    bool start_pass(LoadPass pass);

    // The next line without its line feed and without a carriage return before it; the last line
    // of a file may lack the line feed. At most max_length characters are kept.
    ReadStatus read_line(std::string& line, std::size_t max_length);
    // Exactly record.size() bytes; End when fewer remain (a short last record is no record).
    ReadStatus read_record(std::span<char> record);
    // Up to out.size() bytes from the current position; the count read, 0 at the end.
    std::size_t read_some(std::span<char> out);
    bool failed() const { return m_failed; }

private:
    FilePasses(std::FILE* file, std::uint64_t size, ProgressCallback progress);
    bool fill();
    void report();

    struct Closer {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    std::unique_ptr<std::FILE, Closer> m_file;
    ProgressCallback m_progress;
    LoadProgress m_state;
    std::uint64_t m_next_report = 0;
    std::vector<char> m_buffer;
    std::size_t m_begin = 0;
    std::size_t m_end = 0;
    bool m_eof = false;
    bool m_failed = false;
};

}  // namespace zel
