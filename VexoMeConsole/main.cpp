#include <string>
#include <vector>

#include "console.hpp"
#include "vexome/common/memory.hpp"

int main(int argc, char** argv) {
    vexo::keepFreedMemory();
    vexo::VexoConsole console;
    return console.run(std::vector<std::string>(argv + 1, argv + argc));
}
