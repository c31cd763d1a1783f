#include "platform/serial/port_access.h"

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <vector>

namespace zel::platform {

namespace {

std::optional<std::string> owning_group(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return std::nullopt;
    std::vector<char> buffer(16384);
    group entry{};
    group* found = nullptr;
    if (getgrgid_r(info.st_gid, &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr)
        return std::nullopt;
    return std::string(found->gr_name);
}

}  // namespace

std::string permission_advice(const std::string& path, int error) {
    if (error != EACCES && error != EPERM) return {};
    // Serial devices are opened by their group on Debian and its kin ("dialout"); the user joins
    // it once and logs in again for it to count.
    const std::optional<std::string> group = owning_group(path);
    const std::string name = group.value_or("dialout");
    std::string text = "Permission denied: " + path + "\r\n";
    text += group ? "It belongs to the group " + name + "."
                  : std::string("Its group is usually dialout on Debian.");
    return text + "\r\nAdd this user to it (sudo usermod -aG " + name + " $USER), then log in again.";
}

}  // namespace zel::platform
