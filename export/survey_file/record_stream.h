#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// A file read forwards through one buffer of fixed size, record by record: a file of any size
// costs the same memory. Records are cut by length only, since binary reading records may hold
// any byte, a line feed or a NUL among them.
namespace zel {

class RecordStream {
public:
    enum class Status {
        Whole,   // the record is all there
        End,     // the file ended where the record would start
        Torn,    // the file ended inside the record
        Failed,  // the system refused a read
    };

    // Nothing open when the file cannot be opened; error() tells why.
    explicit RecordStream(const std::filesystem::path& path);

    bool is_open() const { return m_file != nullptr; }
    const std::string& error() const { return m_error; }

    // Up to count bytes from the current position, left to be read again; fewer at the end.
    std::string_view peek(std::size_t count);
    void skip(std::size_t count);

    // The next record of length bytes; its view lasts until the next call.
    Status next(std::size_t length, std::string_view& record);

    // Offset of the next byte to be read.
    std::uint64_t position() const { return m_offset + m_begin; }

private:
    // Makes count bytes available from m_begin unless the file ends first.
    void fill(std::size_t count);

    struct Closer {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    std::unique_ptr<std::FILE, Closer> m_file;
    std::string m_error;
    std::vector<char> m_buffer;
    std::size_t m_begin = 0;
    std::size_t m_end = 0;
    std::uint64_t m_offset = 0;  // file offset of m_buffer[0]
    bool m_failed = false;
};

}  // namespace zel
