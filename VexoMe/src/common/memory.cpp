#include "vexome/common/memory.hpp"

#include <cstdlib> // defines __GLIBC__ where the C library is glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace vexo {

void keepFreedMemory() {
#if defined(__GLIBC__)
    // Large blocks come from the heap rather than from mappings of their own (which are
    // returned on every free), and the heap's top is not trimmed below a gigabyte.
    mallopt(M_MMAP_MAX, 0);
    mallopt(M_TRIM_THRESHOLD, 1024 * 1024 * 1024);
#endif
}

} // namespace vexo
