#include "platform/files/record_file.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace zel::platform {

namespace {

constexpr mode_t kFileMode = 0644;

// A reopen never creates: a survey file that vanished must not come back as a headerless one.
enum class Missing { Create, Fail };

int open_appending(const std::filesystem::path& path, Missing missing = Missing::Create) {
    const int create = missing == Missing::Create ? O_CREAT : 0;
    int fd;
    do {
        fd = ::open(path.c_str(), O_RDWR | create | O_APPEND | O_CLOEXEC, kFileMode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

}  // namespace

RecordFile::~RecordFile() { close(); }

CreateResult RecordFile::create(const std::filesystem::path& path) {
    const std::lock_guard lock(m_mutex);
    close_locked();
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_APPEND | O_CLOEXEC, kFileMode);
    if (fd < 0) return errno == EEXIST ? CreateResult::AlreadyExists : CreateResult::Failed;
    m_fd = fd;
    m_path = path;
    m_failure.clear();
    m_appended = 0;
    return CreateResult::Created;
}

bool RecordFile::open_for_append(const std::filesystem::path& path) {
    const std::lock_guard lock(m_mutex);
    close_locked();
    m_path = path;
    m_fd = open_appending(path);
    m_failure.clear();
    m_appended = 0;
    return m_fd >= 0;
}

bool RecordFile::reopen_for_append() {
    const std::lock_guard lock(m_mutex);
    if (m_path.empty()) return false;
    // The new descriptor is opened before the old one is closed: if the card refuses the open,
    // the run keeps writing through the old descriptor instead of losing every later record.
    const int reopened = open_appending(m_path, Missing::Fail);
    if (reopened < 0) {
        if (m_fd >= 0) ::fsync(m_fd);
        return false;
    }
    close_locked();
    m_fd = reopened;
    return true;
}

void RecordFile::close() {
    const std::lock_guard lock(m_mutex);
    close_locked();
}

void RecordFile::close_locked() {
    if (m_fd < 0) return;
    ::fsync(m_fd);
    ::close(m_fd);
    m_fd = -1;
}

bool RecordFile::is_open() const {
    const std::lock_guard lock(m_mutex);
    return m_fd >= 0;
}

std::filesystem::path RecordFile::path() const {
    const std::lock_guard lock(m_mutex);
    return m_path;
}

void RecordFile::on_failure(std::function<void()> callback) {
    const std::lock_guard lock(m_mutex);
    m_on_failure = std::move(callback);
}

std::error_code RecordFile::failure() const {
    const std::lock_guard lock(m_mutex);
    return m_failure;
}

void RecordFile::clear_failure() {
    const std::lock_guard lock(m_mutex);
    m_failure.clear();
}

std::uint64_t RecordFile::bytes_appended() const {
    const std::lock_guard lock(m_mutex);
    return m_appended;
}

std::optional<std::uint64_t> RecordFile::free_bytes() const {
    const std::lock_guard lock(m_mutex);
    struct statvfs s {};
    if (m_fd < 0 || ::fstatvfs(m_fd, &s) != 0) return std::nullopt;
    return static_cast<std::uint64_t>(s.f_bavail) * s.f_frsize;
}

bool RecordFile::append(std::span<const char> records) {
    const std::lock_guard lock(m_mutex);
    // One write for a whole family: a full card takes all of it or, once the part it took is cut
    // off again, none, so no reading is left without its trailer.
    return write_record(records);
}

// Called with the lock held.
bool RecordFile::write_record(std::span<const char> record) {
    if (m_fd < 0 || m_failure) return false;
    // A write cut short by a signal goes on with the rest; only a refusal ends it.
    std::size_t written = 0;
    int refusal = 0;
    while (written < record.size()) {
        const ssize_t n = ::write(m_fd, record.data() + written, record.size() - written);
        if (n > 0) {
            written += static_cast<std::size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            refusal = n < 0 ? errno : EIO;
            break;
        }
    }
    if (written == record.size()) {
        m_appended += written;
        return true;
    }
    m_failure = std::error_code(refusal, std::generic_category());
    if (m_on_failure) m_on_failure();
    if (written > 0) {
        // A full storage card took only part of it. Cut that part off again: a file of whole
        // records is still read correctly backwards from its end, a torn one is not.
        const off_t end = ::lseek(m_fd, 0, SEEK_END);
        if (end >= static_cast<off_t>(written)) (void)::ftruncate(m_fd, end - static_cast<off_t>(written));
    }
    return false;
}

}  // namespace zel::platform
