#include "standard_streams.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <initializer_list>

namespace vexo {

void holdClosedStandardStreams() {
    for (const int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (::fcntl(stream, F_GETFD) != -1) continue;
        // The lowest free number is the closed stream's, as every lower one is open by now.
        const int held = ::open("/dev/null", O_RDONLY);
        if (held >= 0 && held != stream) ::close(held);
    }
}

} // namespace vexo
