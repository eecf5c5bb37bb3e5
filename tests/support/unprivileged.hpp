#pragma once

// Permission bits do not stop root, and the tests may well run as root: a case about a folder
// that cannot be written or read then runs as an unprivileged user in a child process. Run as
// any other user, the case runs here as it is.

#include <gtest/gtest.h>

#include <grp.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <system_error>

namespace vexo::testing {

// "nobody", which owns nothing on the machine.
inline constexpr uid_t unprivilegedUser = 65534;
inline constexpr gid_t unprivilegedGroup = 65534;

inline bool runningAsRoot() { return ::geteuid() == 0; }

// Safe between fork and exec: only system calls. False when any step fails.
inline bool dropToUnprivilegedUser() {
    return ::setgroups(0, nullptr) == 0 && ::setgid(unprivilegedGroup) == 0 && ::setuid(unprivilegedUser) == 0;
}

// When running as root, gives the folder and everything below it to the unprivileged user, so
// that a process dropped to it works there as its owner would; the folder's parents must let it
// pass (the system's temporary folder does). Links are given over themselves, never followed.
inline void handOverToUnprivilegedUser(const std::filesystem::path& folder) {
    if (!runningAsRoot()) return;
    const auto handOver = [](const std::filesystem::path& path) {
        if (::lchown(path.c_str(), unprivilegedUser, unprivilegedGroup) != 0)
            throw std::system_error(errno, std::generic_category(), "lchown " + path.string());
    };
    handOver(folder);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) handOver(entry.path());
}

// Runs `body` (expectations and all) as the unprivileged user in a child process when this one
// runs as root, with `folder` given over to that user first; right here otherwise. The child's
// failed expectations print as usual, and the case fails here when any did or the child did not
// end normally. The child ends without returning into the test program.
template <class Body>
void asUnprivilegedUser(const std::filesystem::path& folder, Body&& body) {
    if (!runningAsRoot()) {
        body();
        return;
    }
    handOverToUnprivilegedUser(folder);
    std::fflush(nullptr);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0) << "fork failed";
    if (child == 0) {
        int code = 0;
        if (!dropToUnprivilegedUser()) {
            std::fprintf(stderr, "could not become user %u\n", static_cast<unsigned>(unprivilegedUser));
            code = 3;
        } else {
            try {
                body();
                code = ::testing::Test::HasFailure() ? 1 : 0;
            } catch (const std::exception& error) {
                std::fprintf(stderr, "unexpected exception: %s\n", error.what());
                code = 2;
            } catch (...) {
                std::fprintf(stderr, "unexpected exception\n");
                code = 2;
            }
        }
        std::fflush(nullptr);
        ::_exit(code);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    const bool passed = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    EXPECT_TRUE(passed) << "the case run as user " << unprivilegedUser << " failed (wait status " << status << ")";
}

} // namespace vexo::testing
