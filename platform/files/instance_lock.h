#pragma once

#include <filesystem>
#include <optional>

namespace zel::platform {

// One running copy per device root: an exclusive lock on a file in the root, held while this
// object lives and dropped by the kernel if the process dies, so a crash never leaves a stale lock.
// The file also tells a second copy whom to ask to come to the front: the holder's process id.
class InstanceLock {
public:
    // Empty when another holder has the lock (or the lock file cannot be opened at all). Taking it
    // empties the file, so a process id found there is always the present holder's.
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

inline constexpr const char* kInstanceLockName = ".zel.lock";

}  // namespace zel::platform
