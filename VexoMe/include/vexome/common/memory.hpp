#pragma once

namespace vexo {

// Keeps memory the process frees for its own reuse instead of handing it back to the system
// at once. Bulk commands read and rewrite the same large tables again and again; giving their
// pages back after each one makes every next read pay for fresh pages again, which costs more
// than the parsing itself. Does nothing where the C library offers no such setting.
void keepFreedMemory();

} // namespace vexo
