/*
 * Maps system paths into a host directory and carries out file operations with POSIX calls and
 * std::filesystem. Every operation first passes its path through host_path, which drops empty, "."
 * and ".." components. Reads go through read_all with a size cap. Writes go to a temporary
 * "name.new" that is synced, closed and then renamed over the target.
 */
#include "platform/files/device_files.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <system_error>

namespace zel::platform {
namespace {

// Loops because write may take fewer bytes than asked. EINTR is retried, and an error or a zero
// count fails.
bool write_all(int fd, std::span<const char> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Reads until end of file, an error, or one byte beyond max_bytes (to tell "exactly max" from
// "more than max").
ReadOutcome read_all(int fd, std::size_t max_bytes, std::vector<char>& bytes) {
    char chunk[4096];
    for (;;) {
        ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        // Bytes read before the error stay in bytes.
        if (n < 0) return ReadOutcome::ReadError;
        if (n == 0) return ReadOutcome::Complete;
        // A chunk larger than the room left is cut to fit. With a max of 5000, a 5000-byte file
        // reads 4096 and then 904 bytes and completes, while a 5001-byte file gets a second chunk
        // of 905, keeps 904 of it and reports TooLarge.
        std::size_t room = max_bytes - bytes.size();
        if (static_cast<std::size_t>(n) > room) {
            bytes.insert(bytes.end(), chunk, chunk + room);
            return ReadOutcome::TooLarge;
        }
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
}

}  // namespace

DeviceFiles::DeviceFiles(std::filesystem::path root) : m_root(std::move(root)) {}

std::filesystem::path DeviceFiles::host_path(std::string_view system_path) const {
    std::filesystem::path result = m_root;
    while (!system_path.empty()) {
        // Either separator splits the path, so "Storage\BRUINI\Z601CX.INI" becomes
        // root/Storage/BRUINI/Z601CX.INI, and a leading "\" only yields an empty part.
        std::size_t cut = system_path.find_first_of("\\/");
        std::string_view part = system_path.substr(0, cut);
        if (!part.empty() && part != "." && part != "..") result /= std::string(part);
        if (cut == std::string_view::npos) break;
        system_path.remove_prefix(cut + 1);
    }
    return result;
}

std::error_code DeviceFiles::ensure_root() const {
    std::error_code ec;
    std::filesystem::create_directories(m_root, ec);
    // create_directories reports nothing for a file standing where the folder should be.
    if (!ec && !std::filesystem::is_directory(m_root)) ec = std::make_error_code(std::errc::not_a_directory);
    return ec;
}

FolderCreation DeviceFiles::create_folder(std::string_view system_path) const {
    std::error_code ec;
    bool created = std::filesystem::create_directories(host_path(system_path), ec);
    // An error gives Failed; otherwise false from create_directories means nothing new was made.
    if (ec) return FolderCreation::Failed;
    return created ? FolderCreation::Created : FolderCreation::Exists;
}

bool DeviceFiles::remove_folder(std::string_view system_path) const {
    // rmdir fails on a folder that is not empty.
    return ::rmdir(host_path(system_path).c_str()) == 0;
}

bool DeviceFiles::delete_file(std::string_view system_path) const {
    return ::unlink(host_path(system_path).c_str()) == 0;
}

bool DeviceFiles::file_exists(std::string_view system_path) const {
    struct stat st {};
    return ::stat(host_path(system_path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::error_code DeviceFiles::file_obstacle(std::string_view system_path) const {
    const std::filesystem::path path = host_path(system_path);
    struct stat st {};
    // A failed stat, including one where nothing stands at the path, counts as a free path.
    if (::stat(path.c_str(), &st) != 0) return {};
    if (S_ISDIR(st.st_mode)) return std::make_error_code(std::errc::is_a_directory);
    if (!S_ISREG(st.st_mode)) return std::make_error_code(std::errc::invalid_argument);
    // The errno from access is kept, for example permission denied.
    if (::access(path.c_str(), R_OK | W_OK) != 0) return {errno, std::generic_category()};
    return {};
}

FileContents DeviceFiles::read_file(std::string_view system_path, std::size_t max_bytes) const {
    FileContents contents;
    int fd = ::open(host_path(system_path).c_str(), O_RDONLY | O_CLOEXEC);
    // A failed open leaves the default outcome, CannotOpen.
    if (fd < 0) return contents;
    contents.outcome = read_all(fd, max_bytes, contents.bytes);
    ::close(fd);
    return contents;
}

bool DeviceFiles::write_file(std::string_view system_path, std::span<const char> bytes) const {
    std::filesystem::path target = host_path(system_path);
    std::filesystem::path temporary = target;
    temporary += ".new";
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    // The fsync puts the new contents on disk before they take the target's name.
    bool ok = write_all(fd, bytes) && ::fsync(fd) == 0;
    // close runs first and so runs even after a failed write, and its own error also fails the
    // write.
    ok = (::close(fd) == 0) && ok;
    if (ok) ok = ::rename(temporary.c_str(), target.c_str()) == 0;
    // Any failure removes the temporary. The target keeps its old contents because the rename did
    // not happen.
    if (!ok) ::unlink(temporary.c_str());
    return ok;
}

}  // namespace zel::platform
