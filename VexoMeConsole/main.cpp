#include <string>
#include <vector>

#include "console.hpp"

int main(int argc, char** argv) {
    vexo::VexoConsole console;
    return console.run(std::vector<std::string>(argv + 1, argv + argc));
}
