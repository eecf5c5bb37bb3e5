/*
 * Passes the arguments after the program name to a console, whose result is the exit status.
 */
#include <string>
#include <vector>

#include "console.hpp"
#include "standard_streams.hpp"

int main(int argc, char** argv) {
    vexo::holdClosedStandardStreams();
    vexo::VexoConsole console;
    return console.run(std::vector<std::string>(argv + 1, argv + argc));
}
