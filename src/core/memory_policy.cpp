#include "core/memory_policy.h"

#include <cstdlib> // tells whether the C library is glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace zepo {

void keepFreedMemory()
{
#if defined(__GLIBC__)
    // Large blocks from the heap rather than their own mappings (which are unmapped on free), the
    // heap top kept up to 512 MB and grown 64 MB at a time.
    mallopt(M_MMAP_MAX, 0);
    mallopt(M_TRIM_THRESHOLD, 512 * 1024 * 1024);
    mallopt(M_TOP_PAD, 64 * 1024 * 1024);
#endif
}

} // namespace zepo
