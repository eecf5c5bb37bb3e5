#pragma once

namespace vexo {

// A standard stream closed when the program starts would give its number to the next file the
// program opens, and printed lines would land in that file. Each closed one is held by
// /dev/null opened for reading only: input ends at once, and a write still fails, so that a
// closed standard output is reported as a failed one.
void holdClosedStandardStreams();

} // namespace vexo
