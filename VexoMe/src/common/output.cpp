#include "vexome/common/output.hpp"

#include <cstdio>
#include <mutex>
#include <string>
#include <utility>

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

void writeStandardOutput(std::string_view line) {
    std::string text;
    text.reserve(line.size() + 1);
    text += line;
    text += '\n';
    // Through stdio, so that the lines keep their place among other writers of the stream.
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

} // namespace

void printLine(std::string_view line) {
    Output& out = output();
    std::lock_guard guard(out.lock);
    if (out.sink) out.sink(line);
    else writeStandardOutput(line);
}

OutputSink replaceOutputSink(OutputSink sink) {
    Output& out = output();
    std::lock_guard guard(out.lock);
    return std::exchange(out.sink, std::move(sink));
}

} // namespace vexo
