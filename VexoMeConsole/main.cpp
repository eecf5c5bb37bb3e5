#include <string>
#include <vector>

#include "console.hpp"
#include "standard_streams.hpp"
#include "vexome/common/files.hpp"

int main(int argc, char** argv) {
    vexo::holdClosedStandardStreams();
    // Before the console starts any thread: reading the mask sets it for a moment.
    vexo::fileCreationMask();
    vexo::VexoConsole console;
    return console.run(std::vector<std::string>(argv + 1, argv + argc));
}
