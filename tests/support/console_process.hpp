#pragma once

// Runs the console executable as a child process in the current working directory: the given
// program arguments, the given text on its standard input (closed afterwards), both output
// streams captured. A run that outlives its time limit is killed, so no test can hang on it.

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "support/unprivileged.hpp"

namespace vexo::testing {

struct ConsoleRun {
    int exitCode = -1;     // the process's exit code; -1 when it did not exit normally
    bool timedOut = false; // killed at the time limit
    bool killedAtLine = false; // killed when the line of ConsoleOptions::killAtLine appeared
    std::string out;       // standard output
    std::string err;       // standard error

    // Standard output split into lines (without their line feeds).
    std::vector<std::string> lines() const {
        std::vector<std::string> split;
        std::string line;
        std::istringstream stream(out);
        while (std::getline(stream, line)) split.push_back(line);
        return split;
    }
};

struct ConsoleOptions {
    std::string input;                        // written to standard input, which is then closed
    std::chrono::milliseconds timeout{30000}; // the child is killed after this long
    // Set: no file of the child may grow beyond this many bytes, as on a full disk. Unlike a
    // read-only folder this holds for root too.
    std::optional<rlim_t> fileSizeLimit;
    // Set: the child is killed with SIGKILL as soon as a line of its standard output begins so.
    std::optional<std::string> killAtLine;
    // Set: when the tests run as root, the child runs as the unprivileged user, whom permission
    // bits stop (see unprivileged.hpp); it exits with 126 when it cannot become that user.
    bool unprivileged = false;
    // Set: the child enters this mount namespace (MountNamespace::descriptor()) and then the
    // working directory again, as the namespace sees it.
    int mountNamespace = -1;
    // Set: the child runs with this file-mode creation mask.
    std::optional<mode_t> umask;
    // Set: the child's standard output is this file, opened for writing ("/dev/full"), and is
    // not captured; an empty text closes it instead.
    std::optional<std::string> standardOutput;
};

inline ConsoleRun runProgram(const std::string& program, const std::vector<std::string>& arguments,
                             const ConsoleOptions& options = {}) {
    ConsoleRun run;
    int in[2], out[2], err[2];
    if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0) return run;

    // Everything the child needs is made before fork: between fork and exec it only calls
    // functions that are safe in a child of a threaded process.
    std::vector<std::string> words{program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    std::error_code noFolder;
    const std::string folder = std::filesystem::current_path(noFolder).string();

    // Opened while the folders above it can still be passed: the unprivileged user may not pass
    // them (a build in a private folder), yet may run the program itself.
    const bool dropping = options.unprivileged && runningAsRoot();
    const int programFile = dropping ? open(program.c_str(), O_RDONLY | O_CLOEXEC) : -1;
    const int outputFile = options.standardOutput && !options.standardOutput->empty()
                               ? open(options.standardOutput->c_str(), O_WRONLY | O_CLOEXEC)
                               : -1;

    const pid_t child = fork();
    if (child == 0) {
        // Entering a mount namespace leaves the process at its root.
        if (options.mountNamespace >= 0 && (setns(options.mountNamespace, CLONE_NEWNS) != 0 || chdir(folder.c_str()) != 0))
            _exit(126);
        dup2(in[0], STDIN_FILENO);
        dup2(out[1], STDOUT_FILENO);
        dup2(err[1], STDERR_FILENO);
        for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) close(fd);
        if (options.standardOutput) {
            if (outputFile >= 0) dup2(outputFile, STDOUT_FILENO);
            else close(STDOUT_FILENO);
        }
        if (options.umask) ::umask(*options.umask);
        if (options.fileSizeLimit) {
            // A write past the limit then fails with EFBIG instead of ending the process.
            signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{*options.fileSizeLimit, *options.fileSizeLimit};
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        if (dropping) {
            if (programFile < 0 || !dropToUnprivilegedUser()) _exit(126);
            fexecve(programFile, argv.data(), environ);
            _exit(127);
        }
        execv(argv[0], argv.data());
        _exit(127);
    }
    if (programFile >= 0) close(programFile);
    if (outputFile >= 0) close(outputFile);
    close(in[0]);
    close(out[1]);
    close(err[1]);
    if (child < 0) {
        for (int fd : {in[1], out[0], err[0]}) close(fd);
        return run;
    }

    // A child that exits early must not kill the test with SIGPIPE.
    struct sigaction ignore {}, previous {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &ignore, &previous);

    fcntl(in[1], F_SETFL, O_NONBLOCK);
    std::string_view pending = options.input;
    int inFd = in[1];
    if (pending.empty()) {
        close(inFd);
        inFd = -1;
    }
    int outFd = out[0], errFd = err[0];
    const auto deadline = std::chrono::steady_clock::now() + options.timeout;
    char buffer[4096];
    while (outFd >= 0 || errFd >= 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            run.timedOut = true;
            kill(child, SIGKILL);
            break;
        }
        pollfd fds[3];
        nfds_t count = 0;
        if (outFd >= 0) fds[count++] = {outFd, POLLIN, 0};
        if (errFd >= 0) fds[count++] = {errFd, POLLIN, 0};
        if (inFd >= 0) fds[count++] = {inFd, POLLOUT, 0};
        if (poll(fds, count, static_cast<int>(left.count())) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        for (nfds_t i = 0; i < count; ++i) {
            if (fds[i].revents == 0) continue;
            if (fds[i].fd == inFd) {
                const ssize_t written = write(inFd, pending.data(), pending.size());
                if (written > 0) pending.remove_prefix(static_cast<std::size_t>(written));
                if (written < 0 && errno != EAGAIN) pending = {};
                if (pending.empty()) {
                    close(inFd);
                    inFd = -1;
                }
                continue;
            }
            const ssize_t got = read(fds[i].fd, buffer, sizeof buffer);
            if (got > 0) {
                (fds[i].fd == outFd ? run.out : run.err).append(buffer, static_cast<std::size_t>(got));
                if (fds[i].fd == outFd && options.killAtLine && !run.killedAtLine &&
                    ("\n" + run.out).find("\n" + *options.killAtLine) != std::string::npos) {
                    kill(child, SIGKILL);
                    run.killedAtLine = true;
                }
            } else if (got == 0 || errno != EINTR) {
                close(fds[i].fd);
                (fds[i].fd == outFd ? outFd : errFd) = -1;
            }
        }
    }
    for (int fd : {inFd, outFd, errFd})
        if (fd >= 0) close(fd);

    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    sigaction(SIGPIPE, &previous, nullptr);
    if (!run.timedOut && WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
    return run;
}

#ifdef VEXO_CONSOLE_PATH
// The console built with these tests.
inline ConsoleRun runConsole(const std::vector<std::string>& arguments, const ConsoleOptions& options = {}) {
    return runProgram(VEXO_CONSOLE_PATH, arguments, options);
}

// The console in interactive mode, fed these lines.
inline ConsoleRun runConsoleWithInput(std::string input, std::chrono::milliseconds timeout = std::chrono::milliseconds(30000)) {
    return runProgram(VEXO_CONSOLE_PATH, {}, ConsoleOptions{std::move(input), timeout});
}
#endif

} // namespace vexo::testing
