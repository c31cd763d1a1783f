#pragma once

// Another program run by a test: started with its arguments, its standard error kept in a file,
// and killed when the test ends without having waited for it.

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "tests/support/spawned_process.h"
#include "tests/support/temp_dir.h"

namespace zel::test {

// A spawned program as a test sees it, with what it wrote to standard error at hand.
class ChildProcess : public SpawnedProcess {
public:
    using SpawnedProcess::SpawnedProcess;
    std::string error_text() const { return file_bytes(stderr_file()); }
};

// Whether the process has the file open: one of its descriptors leads to it.
inline bool holds_open(pid_t pid, const std::filesystem::path& file) {
    std::error_code e;
    const std::filesystem::path target = std::filesystem::canonical(file, e);
    if (e) return false;
    const std::filesystem::path fds = "/proc/" + std::to_string(pid) + "/fd";
    for (const auto& fd : std::filesystem::directory_iterator(fds, e)) {
        if (std::filesystem::read_symlink(fd.path(), e) == target) return true;
    }
    return false;
}

// Waits until `condition` holds, up to the limit; true when it did.
template <class Condition>
bool eventually(Condition condition, std::chrono::milliseconds limit = std::chrono::seconds(5)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

}  // namespace zel::test
