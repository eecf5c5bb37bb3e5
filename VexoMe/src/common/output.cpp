#include "vexome/common/output.hpp"

#include <cstdio>
#include <mutex>
#include <string>
#include <utility>

#include "vexome/common/text.hpp"

namespace vexo {

namespace {

struct Output {
    std::mutex lock;
    OutputSink sink; // empty: standard output
};

Output& output() {
    static Output instance;
    return instance;
}

void writeStandardOutput(std::string& line) {
    line += '\n';
    // Through stdio, so that the lines keep their place among other writers of the stream.
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fflush(stdout);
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
    else writeStandardOutput(escaped);
}

OutputSink replaceOutputSink(OutputSink sink) {
    Output& out = output();
    std::lock_guard guard(out.lock);
    return std::exchange(out.sink, std::move(sink));
}

} // namespace vexo
