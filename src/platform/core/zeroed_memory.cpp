#include "platform/core/zeroed_memory.h"

#include <sys/mman.h>

#include <cstdlib>

namespace platform {

namespace {

// From this size on a block is pages of its own. Under the address sanitizer
// every block comes from the heap, where the sanitizer watches it.
#if defined(__SANITIZE_ADDRESS__)
#define QV_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QV_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(QV_ADDRESS_SANITIZER)
constexpr std::size_t kPagesFrom = static_cast<std::size_t>(-1);
#else
constexpr std::size_t kPagesFrom = 64 * 1024;
#endif

} // namespace

void* AllocateZeroed(std::size_t bytes) {
    if (bytes == 0) bytes = 1;
    if (bytes >= kPagesFrom) {
        void* block = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (block == MAP_FAILED) throw std::bad_alloc();
        return block;
    }
    if (void* block = std::calloc(1, bytes)) return block;
    throw std::bad_alloc();
}

void FreeZeroed(void* block, std::size_t bytes) noexcept {
    if (!block) return;
    if (bytes == 0) bytes = 1;
    if (bytes >= kPagesFrom)
        munmap(block, bytes);
    else
        std::free(block);
}

} // namespace platform
