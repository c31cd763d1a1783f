/*
 * Reads a file forwards in fixed-length records through one buffer. fill slides the unread bytes
 * to the front and tops the buffer up with fread. peek, skip and next all call fill before they
 * take bytes; taking bytes moves m_begin on, and m_offset holds the file offset of the buffer's
 * start.
 */
#include "export/survey_file/record_stream.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace zel {

namespace {

// Large enough that a read costs one system call per few thousand records.
constexpr std::size_t kBufferBytes = 64 * 1024;

}  // namespace

RecordStream::RecordStream(const std::filesystem::path& path) : m_buffer(kBufferBytes) {
    std::error_code error;
    // A folder is refused before fopen, with its own error text.
    if (std::filesystem::is_directory(path, error)) {
        m_error = "is a folder";
        return;
    }
    m_file.reset(std::fopen(path.c_str(), "rb"));
    if (!m_file) m_error = std::strerror(errno);
}

void RecordStream::fill(std::size_t count) {
    if (m_end - m_begin >= count || !m_file || m_failed) return;
    // Whatever is left moves to the front, so a record never straddles the buffer's end.
    std::copy(m_buffer.begin() + static_cast<std::ptrdiff_t>(m_begin),
              m_buffer.begin() + static_cast<std::ptrdiff_t>(m_end), m_buffer.begin());
    m_offset += m_begin;
    m_end -= m_begin;
    m_begin = 0;
    // A request larger than the buffer grows it, and it never shrinks.
    if (m_buffer.size() < count) m_buffer.resize(count);
    while (m_end < count) {
        const std::size_t read = std::fread(m_buffer.data() + m_end, 1, m_buffer.size() - m_end, m_file.get());
        m_end += read;
        // fread returning 0 means the file ended or a read failed. Only a failure marks the stream
        // failed, and fill does nothing after that.
        if (read > 0) continue;
        if (std::ferror(m_file.get())) {
            m_failed = true;
            m_error = std::strerror(errno);
        }
        return;
    }
}

std::string_view RecordStream::peek(std::size_t count) {
    fill(count);
    return {m_buffer.data() + m_begin, std::min(count, m_end - m_begin)};
}

void RecordStream::skip(std::size_t count) {
    fill(count);
    m_begin += std::min(count, m_end - m_begin);
}

RecordStream::Status RecordStream::next(std::size_t length, std::string_view& record) {
    fill(length);
    const std::size_t available = m_end - m_begin;
    if (available < length) {
        if (m_failed) return Status::Failed;
        // Example: 10 bytes left for a 32-byte record gives Torn; 0 bytes left gives End.
        return available == 0 ? Status::End : Status::Torn;
    }
    record = {m_buffer.data() + m_begin, length};
    m_begin += length;
    return Status::Whole;
}

}  // namespace zel
