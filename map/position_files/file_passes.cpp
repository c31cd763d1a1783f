/*
 * Reads one file front to back in 64 KiB blocks, over any number of passes, and hands out lines or
 * fixed-length records from one reusable buffer. open() checks and opens the file, and
 * start_pass() rewinds it and resets the counters. read_line(), read_record() and read_some() all
 * draw bytes through fill(), which counts them and calls report(). A read error sets m_failed,
 * which stays set: every later start_pass() fails, and read_line() and read_record() return
 * Failed.
 */
#include "map/position_files/file_passes.h"

#include <algorithm>
#include <cstring>
#include <system_error>

namespace zel {

namespace {

constexpr std::size_t kBlockSize = 1 << 16;
constexpr std::uint64_t kReportEvery = 1 << 20;

}  // namespace

std::unique_ptr<FilePasses> FilePasses::open(const std::filesystem::path& path, ProgressCallback progress) {
    std::error_code error;
    // A directory or a missing path gives nothing; when only the size query fails, the open goes
    // ahead with bytes_total 0.
    if (!std::filesystem::is_regular_file(path, error)) return nullptr;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return nullptr;
    return std::unique_ptr<FilePasses>(new FilePasses(file, error ? 0 : size, std::move(progress)));
}

FilePasses::FilePasses(std::FILE* file, std::uint64_t size, ProgressCallback progress)
    : m_file(file), m_progress(std::move(progress)), m_buffer(kBlockSize) {
    m_state.bytes_total = size;
}

bool FilePasses::start_pass(LoadPass pass) {
    if (m_failed || std::fseek(m_file.get(), 0, SEEK_SET) != 0) {
        m_failed = true;
        return false;
    }
    // Clears the end-of-file and error flags left by the previous pass so that fread reads again.
    std::clearerr(m_file.get());
    m_begin = m_end = 0;
    m_eof = false;
    m_state.pass = pass;
    m_state.bytes_done = 0;
    // With m_next_report at 0, report() sends a 0-byte progress at once, so every pass announces
    // itself.
    m_next_report = 0;
    report();
    return true;
}

void FilePasses::report() {
    if (!m_progress || m_state.bytes_done < m_next_report) return;
    // Reports at most once per MiB, so with 64 KiB blocks about every sixteenth fill reports.
    m_next_report = m_state.bytes_done + kReportEvery;
    m_progress(m_state);
}

bool FilePasses::fill() {
    if (m_begin < m_end) return true;
    if (m_eof || m_failed) return false;
    const std::size_t got = std::fread(m_buffer.data(), 1, m_buffer.size(), m_file.get());
    // A short read means end of file or an error, and either way no further fread is tried this
    // pass.
    if (got < m_buffer.size()) {
        if (std::ferror(m_file.get())) m_failed = true;
        m_eof = true;
    }
    m_begin = 0;
    m_end = got;
    m_state.bytes_done += got;
    report();
    return got > 0;
}

ReadStatus FilePasses::read_line(std::string& line, std::size_t max_length) {
    line.clear();
    bool any = false;
    std::size_t length = 0;  // of the whole line, kept or not
    char last = '\0';
    while (fill()) {
        any = true;
        const char* start = m_buffer.data() + m_begin;
        const char* stop = m_buffer.data() + m_end;
        const char* lf = static_cast<const char*>(std::memchr(start, '\n', static_cast<std::size_t>(stop - start)));
        const char* piece_end = lf != nullptr ? lf : stop;
        const std::size_t piece = static_cast<std::size_t>(piece_end - start);
        if (piece > 0) last = piece_end[-1];
        length += piece;
        // Appends only what still fits: with max_length 4096, 4000 characters kept and a 200-byte
        // piece, 96 are added while length grows by 200.
        line.append(start, std::min(max_length - std::min(max_length, line.size()), piece));
        m_begin = static_cast<std::size_t>((lf != nullptr ? lf + 1 : stop) - m_buffer.data());
        if (lf != nullptr) break;
    }
    if (m_failed) return ReadStatus::Failed;
    if (!any) return ReadStatus::End;
    // Only a carriage return right before the line feed is part of the line end.
    if (last == '\r' && length <= max_length) line.pop_back();
    return ReadStatus::Ok;
}

std::size_t FilePasses::read_some(std::span<char> out) {
    std::size_t done = 0;
    while (done < out.size() && fill()) {
        const std::size_t n = std::min(out.size() - done, m_end - m_begin);
        std::memcpy(out.data() + done, m_buffer.data() + m_begin, n);
        m_begin += n;
        done += n;
    }
    return done;
}

ReadStatus FilePasses::read_record(std::span<char> record) {
    const std::size_t got = read_some(record);
    if (m_failed) return ReadStatus::Failed;
    return got == record.size() ? ReadStatus::Ok : ReadStatus::End;
}

}  // namespace zel
