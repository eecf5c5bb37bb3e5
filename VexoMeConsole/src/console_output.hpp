#pragma once

#include <string_view>

namespace vexo {

// Every line the console prints goes through here: one line on standard output, flushed at
// once, so that a reader on the other end of a pipe sees it before the next command runs.
void printLine(std::string_view line);

} // namespace vexo
