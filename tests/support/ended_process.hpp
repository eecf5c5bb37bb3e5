#pragma once

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace vexo::testing {

// The id of a process that has just ended, as a killed run of the program leaves in its
// temporary file names. Nothing runs under it until the system hands the id out again.
inline pid_t endedProcessId() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return child;
}

} // namespace vexo::testing
