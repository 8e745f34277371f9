#include "platform/core/zeroed_memory.h"

#include <cstdlib>

namespace platform {

// calloc: the C library hands a large block it takes fresh from the system
// as pages that read zero without being written, and clears one it reuses.
// Once a large block was freed, the C library serves blocks of that size
// from the heap, so surfaces made and freed frame after frame cost no
// mapping and unmapping of pages.
void* AllocateZeroed(std::size_t bytes) {
    if (void* block = std::calloc(1, bytes == 0 ? 1 : bytes)) return block;
    throw std::bad_alloc();
}

void FreeZeroed(void* block, std::size_t) noexcept { std::free(block); }

} // namespace platform
