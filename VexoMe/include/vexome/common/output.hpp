#pragma once

#include <functional>
#include <string_view>

namespace vexo {

// Where printed lines go: one call per line, without its line end.
using OutputSink = std::function<void(std::string_view line)>;

// Every message the library (and the console) prints goes through here, one line a call. Its
// control characters are escaped first (withControlsEscaped, text.hpp), so a line feed inside
// it never starts another line. By default the line and its line feed are written to standard
// output in one write and flushed at once, so that lines of concurrent callers do not
// interleave and a reader on the other end of a pipe sees each one before the next command
// runs. Calls are serialized, whatever the sink, and the sink gets the escaped line.
void printLine(std::string_view line);

// Whether a line could not be written to standard output. The first such failure is reported
// once on standard error ("Standard output: " and the reason); later lines are still tried.
bool standardOutputFailed();

// Sends every later line to `sink` (an empty one restores standard output) and returns the sink
// in place before. A sink must not print itself.
OutputSink replaceOutputSink(OutputSink sink);

} // namespace vexo
