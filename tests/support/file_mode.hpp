#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace vexo::testing {

// The permission bits of the file at the path, links followed; 0xFFFF when there is none.
inline unsigned permissionBits(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return 0xFFFF;
    return info.st_mode & 0777;
}

// This process's umask as the kernel reports it, read without setting it; empty where the
// kernel does not report it.
inline std::optional<mode_t> reportedUmask() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.starts_with("Umask:")) return static_cast<mode_t>(std::stoul(line.substr(6), nullptr, 8));
    return std::nullopt;
}

} // namespace vexo::testing
