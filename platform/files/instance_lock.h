#pragma once

#include <filesystem>
#include <optional>

namespace zel::platform {

class InstanceLock;

// Why the lock was not taken: only HeldByAnother means another copy runs.
enum class LockFailure {
    HeldByAnother,  // another open of the lock file holds it
    CannotOpen,     // the lock file cannot be opened or created (permission, read-only, a folder)
    CannotLock,     // the file system refuses locks
};

struct LockAttempt;

// One running copy per device root: an exclusive lock on a file in the root, held while this
// object lives and dropped by the kernel if the process dies, so a crash never leaves a stale lock.
// The file also tells a second copy whom to ask to come to the front: the holder's process id.
class InstanceLock {
public:
    // The lock, or why it was not taken with the system's error number. Taking it empties the
    // file, so a process id found there is always the present holder's.
    static LockAttempt take(const std::filesystem::path& root);
    // The lock, or empty for any failure.
    static std::optional<InstanceLock> acquire(const std::filesystem::path& root);

    InstanceLock(InstanceLock&& other) noexcept;
    InstanceLock& operator=(InstanceLock&& other) noexcept;
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;
    ~InstanceLock();

    // Writes this process's id into the file. Only a process that watches the front request may
    // do so: the request's default action would end it.
    bool record_process_id();

    // The process id the holder recorded, if any.
    static std::optional<int> holder(const std::filesystem::path& root);
    // Sends the holder the front request, unless it recorded no id or is this process itself.
    // Errors are ignored: the holder may be gone already.
    static void ask_holder_to_front(const std::filesystem::path& root);

private:
    explicit InstanceLock(int fd) : m_fd(fd) {}
    int m_fd = -1;
};

struct LockAttempt {
    std::optional<InstanceLock> lock;
    LockFailure failure = LockFailure::HeldByAnother;  // when there is no lock
    int error = 0;                                      // errno of the failed call
};

inline constexpr const char* kInstanceLockName = ".zel.lock";

}  // namespace zel::platform
