#include "platform/files/instance_lock.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <string>
#include <utility>

#include "platform/signals/termination_signals.h"

namespace zel::platform {

LockAttempt InstanceLock::take(const std::filesystem::path& root) {
    const std::filesystem::path path = root / kInstanceLockName;
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return {std::nullopt, LockFailure::CannotOpen, errno};
    // flock belongs to the open file description, so a second open in this same process is
    // refused too: tests that start two programs in one root see what two processes see.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        return {std::nullopt, error == EWOULDBLOCK ? LockFailure::HeldByAnother : LockFailure::CannotLock, error};
    }
    // The id of an earlier holder must not be taken for ours.
    [[maybe_unused]] const int truncated = ::ftruncate(fd, 0);
    return {InstanceLock(fd)};
}

std::optional<InstanceLock> InstanceLock::acquire(const std::filesystem::path& root) { return take(root).lock; }

InstanceLock::InstanceLock(InstanceLock&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}

InstanceLock& InstanceLock::operator=(InstanceLock&& other) noexcept {
    if (this != &other) {
        if (m_fd >= 0) ::close(m_fd);
        m_fd = std::exchange(other.m_fd, -1);
    }
    return *this;
}

InstanceLock::~InstanceLock() {
    if (m_fd >= 0) ::close(m_fd);
}

bool InstanceLock::record_process_id() {
    if (m_fd < 0 || ::ftruncate(m_fd, 0) != 0) return false;
    // One write ending in a newline: a reader that finds no newline has caught it half done.
    const std::string text = std::to_string(::getpid()) + "\n";
    return ::pwrite(m_fd, text.data(), text.size(), 0) == static_cast<ssize_t>(text.size());
}

std::optional<int> InstanceLock::holder(const std::filesystem::path& root) {
    const int fd = ::open((root / kInstanceLockName).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    char text[32];
    const ssize_t n = ::pread(fd, text, sizeof text, 0);
    ::close(fd);
    if (n <= 0) return std::nullopt;
    int pid = 0;
    const char* end = text + n;
    const auto [next, ec] = std::from_chars(text, end, pid);
    if (ec != std::errc() || next == text || next == end || *next != '\n' || pid <= 0) return std::nullopt;
    return pid;
}

void InstanceLock::ask_holder_to_front(const std::filesystem::path& root) {
    const std::optional<int> pid = holder(root);
    if (!pid || *pid == ::getpid()) return;
    ::kill(*pid, kFrontRequestSignal);
}

}  // namespace zel::platform
