#include "vexome/common/output.hpp"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <utility>

#include "vexome/common/text.hpp"

namespace vexo {

namespace {

struct Output {
    std::mutex lock;
    OutputSink sink; // empty: standard output
    std::atomic<bool> standardOutputFailed{false};
};

Output& output() {
    static Output instance;
    return instance;
}

void writeStandardOutput(Output& out, std::string& line) {
    line += '\n';
    // Through stdio, so that the lines keep their place among other writers of the stream.
    std::clearerr(stdout);
    errno = 0;
    const bool written = std::fwrite(line.data(), 1, line.size(), stdout) == line.size() && std::fflush(stdout) == 0;
    const int error = errno != 0 ? errno : EIO;
    // Once: a full disk would otherwise repeat it for every line of a long collection.
    if (written || out.standardOutputFailed.exchange(true)) return;
    writeStandardError("Standard output: " + std::string(std::strerror(error)) + "\n");
}

} // namespace

void printLine(std::string_view line) {
    // Once, here, so that every printer is covered, whatever its text came from.
    std::string escaped;
    escaped.reserve(line.size() + 1);
    appendWithControlsEscaped(escaped, line);
    Output& out = output();
    std::lock_guard guard(out.lock);
    if (out.sink) out.sink(escaped);
    else writeStandardOutput(out, escaped);
}

bool standardOutputFailed() { return output().standardOutputFailed.load(); }

OutputSink replaceOutputSink(OutputSink sink) {
    Output& out = output();
    std::lock_guard guard(out.lock);
    return std::exchange(out.sink, std::move(sink));
}

} // namespace vexo
