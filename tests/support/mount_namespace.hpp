#pragma once

// A private mount namespace, held open by a small child process for the life of the object:
// mounts made in it (a small tmpfs standing for a full disk, a read-only bind) are seen by the
// processes started inside it (ConsoleOptions::mountNamespace) and by no one else, and vanish
// with it. The test itself reaches the namespace's files through seen().
//
// Making one needs root or CAP_SYS_ADMIN; unavailable() says why when the machine cannot.

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>

namespace vexo::testing {

class MountNamespace {
public:
    // Runs in the holder once the namespace is private: an errno, or 0 when it is ready. It runs in
    // a child of a threaded process, so it makes system calls only (no allocation).
    using SetUp = std::function<int()>;

    explicit MountNamespace(SetUp setUp = {}) {
        int ready[2], hold[2];
        if (pipe2(ready, O_CLOEXEC) != 0) {
            unavailable_ = std::string("pipe: ") + std::strerror(errno);
            return;
        }
        if (pipe2(hold, O_CLOEXEC) != 0) {
            unavailable_ = std::string("pipe: ") + std::strerror(errno);
            close(ready[0]);
            close(ready[1]);
            return;
        }
        holder_ = fork();
        if (holder_ == 0) {
            close(ready[0]);
            close(hold[1]);
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            int error = 0;
            if (unshare(CLONE_NEWNS) != 0) error = errno;
            else if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) error = errno;
            else if (setUp) error = setUp();
            (void)!write(ready[1], &error, sizeof error);
            // Holds the namespace until the test closes its end of the pipe.
            char byte;
            while (read(hold[0], &byte, 1) < 0 && errno == EINTR) {
            }
            _exit(0);
        }
        close(ready[1]);
        close(hold[0]);
        hold_ = hold[1];
        int error = 0;
        if (holder_ < 0) unavailable_ = std::string("fork: ") + std::strerror(errno);
        else if (read(ready[0], &error, sizeof error) != static_cast<ssize_t>(sizeof error))
            unavailable_ = "the holder of the mount namespace ended early";
        else if (error != 0)
            unavailable_ = std::string("no private mount namespace with a mount of its own (needs root or CAP_SYS_ADMIN): ") +
                           std::strerror(error);
        close(ready[0]);
        if (unavailable_.empty()) {
            namespace_ = open(("/proc/" + std::to_string(holder_) + "/ns/mnt").c_str(), O_RDONLY | O_CLOEXEC);
            if (namespace_ < 0) unavailable_ = std::string("open of the namespace: ") + std::strerror(errno);
        }
    }

    ~MountNamespace() {
        if (namespace_ >= 0) close(namespace_);
        if (hold_ >= 0) close(hold_);
        if (holder_ > 0) {
            int status = 0;
            while (waitpid(holder_, &status, 0) < 0 && errno == EINTR) {
            }
        }
    }
    MountNamespace(const MountNamespace&) = delete;
    MountNamespace& operator=(const MountNamespace&) = delete;

    // Empty when the namespace is ready; otherwise why it is not (a reason to skip the test).
    const std::string& unavailable() const { return unavailable_; }
    // To be entered with setns(2); -1 when unavailable.
    int descriptor() const { return namespace_; }
    // Where this process sees an absolute path as the namespace sees it.
    std::filesystem::path seen(const std::filesystem::path& absolute) const {
        return std::filesystem::path("/proc/" + std::to_string(holder_) + "/root") / absolute.relative_path();
    }

private:
    pid_t holder_ = -1;
    int hold_ = -1;
    int namespace_ = -1;
    std::string unavailable_;
};

// A set-up that mounts a tmpfs of that many bytes over the folder.
inline MountNamespace::SetUp tmpfsOver(const std::filesystem::path& folder, std::size_t bytes) {
    return [target = folder.string(), options = "size=" + std::to_string(bytes)] {
        return mount("tmpfs", target.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0 ? 0 : errno;
    };
}

// Writes the file until its file system is full, then gives back `left` bytes (whole pages);
// false when the file cannot be written at all.
inline bool fillUp(const std::filesystem::path& file, std::size_t left = 0) {
    const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    static const char zeros[4096] = {};
    off_t size = 0;
    int stoppedBy = 0;
    // A tmpfs of a few hundred KiB is full after a few hundred writes; the cap ends it anyway.
    for (int pages = 0; pages < (1 << 20); ++pages) {
        const ssize_t written = write(fd, zeros, sizeof zeros);
        if (written <= 0) {
            stoppedBy = errno;
            break;
        }
        size += written;
    }
    const bool gaveBack = ftruncate(fd, size > static_cast<off_t>(left) ? size - static_cast<off_t>(left) : 0) == 0;
    close(fd);
    return gaveBack && stoppedBy == ENOSPC;
}

} // namespace vexo::testing
