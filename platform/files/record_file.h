#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <span>
#include <system_error>

namespace zel::platform {

enum class CreateResult {
    Created,
    AlreadyExists,  // the name is taken; the caller asks for another
    Failed,
};

// The open data file of a run: fixed-length records appended at its end.
//
// A record, or a whole record family, is written with one write(), and every append holds one
// lock for it, so a record written from a reader thread never lands inside
// another record or between the records of a family written by the window thread. While no file
// is open, appends do nothing and report false; callers may ignore that, as a closed data file
// is a normal state of a run.
//
// A write that storage refuses (a full card, a card pulled, a file-size limit) is never retried
// piecemeal: a later, smaller record might fit and leave a silent gap. The first refusal is kept,
// every append after it is refused too, and the failure callback runs once so that the program
// can tell the operator. Only clear_failure() lets appends through again.
class RecordFile {
public:
    RecordFile() = default;
    ~RecordFile();
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;

    // Creates a new file for reading and writing; an existing file is never touched.
    CreateResult create(const std::filesystem::path& path);
    // Opens the file for appending, creating it if it is missing.
    bool open_for_append(const std::filesystem::path& path);
    // Puts everything written so far on storage, closes the file and opens it again for
    // appending. Appends from other threads wait for the reopen rather than being lost. When the
    // file cannot be opened again it stays open as it was (synced) and the answer is false.
    bool reopen_for_append();
    // Puts everything written on storage and closes the file.
    void close();

    bool is_open() const;
    std::filesystem::path path() const;

    // Runs on the thread whose write was refused, with the lock held: it may only post.
    void on_failure(std::function<void()> callback);
    // The first refusal since the file was created or opened; empty while every write succeeded.
    std::error_code failure() const;
    void clear_failure();
    // Bytes appended since the file was created or opened.
    std::uint64_t bytes_appended() const;
    // What the file's storage still takes, for this user; empty without a file.
    std::optional<std::uint64_t> free_bytes() const;

    // A record, or a record family written in order with nothing between its records: all of it
    // or, when storage takes only part, none of it.
    bool append(std::span<const char> records);

private:
    bool write_record(std::span<const char> record);
    void close_locked();

    mutable std::mutex m_mutex;
    int m_fd = -1;
    std::filesystem::path m_path;
    std::error_code m_failure;
    std::function<void()> m_on_failure;
    std::uint64_t m_appended = 0;
};

}  // namespace zel::platform
