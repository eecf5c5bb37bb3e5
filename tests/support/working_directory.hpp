/*
 * Saves the current directory, enters a randomly named new folder, and on destruction returns and
 * deletes that folder with its contents. The working directory is process-wide, so other threads'
 * relative paths move too.
 */
#pragma once

#include <filesystem>
#include <random>
#include <string>

namespace vexo::testing {

// A fresh temporary folder made the working directory for the life of the object.
class TemporaryWorkingDirectory {
public:
    TemporaryWorkingDirectory() : previous_(std::filesystem::current_path()) {
        std::random_device random;
        path_ = std::filesystem::temp_directory_path() / ("vexo-test-" + std::to_string(random()) + std::to_string(random()));
        std::filesystem::create_directories(path_);
        std::filesystem::current_path(path_);
    }
    ~TemporaryWorkingDirectory() {
        // Error codes keep these calls from throwing out of the destructor; stepping back first
        // means the folder is no longer current when removed.
        std::error_code ignored;
        std::filesystem::current_path(previous_, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    TemporaryWorkingDirectory(const TemporaryWorkingDirectory&) = delete;
    TemporaryWorkingDirectory& operator=(const TemporaryWorkingDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path previous_;
    std::filesystem::path path_;
};

} // namespace vexo::testing
