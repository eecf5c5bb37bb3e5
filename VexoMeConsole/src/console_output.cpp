#include "console_output.hpp"

#include <iostream>

namespace vexo {

void printLine(std::string_view line) {
    // The library writes through the same stream, so the lines keep their order.
    std::cout << line << '\n' << std::flush;
}

} // namespace vexo
