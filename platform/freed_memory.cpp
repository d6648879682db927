#include "platform/freed_memory.h"

#include <malloc.h>

namespace veluma {

namespace {

// Set while the program's static objects are made, before any thread starts
// or any picture is allocated.
[[maybe_unused]] const bool g_largeBlocksMapped = [] {
    return mallopt(M_MMAP_THRESHOLD, int(kMappedBlockBytes)) == 1;
}();

} // namespace

void returnFreedMemory() {
    malloc_trim(0);
}

} // namespace veluma
