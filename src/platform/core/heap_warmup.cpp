#include "platform/core/heap_warmup.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform {

namespace {

constexpr std::size_t kPage = 4096;
constexpr std::size_t kStep = 1u << 20;  // between two looks at keepGoing
constexpr std::size_t kLargestHeapBlock = 32u << 20;

} // namespace

std::size_t WarmUpHeap(std::size_t bytes, const std::function<bool()>& keepGoing) {
    // One block, under the size from which blocks get pages of their own.
    bytes = std::min(bytes, kLargestHeapBlock - kStep);
#if defined(__GLIBC__)
    // Freed memory at the top of the heap is kept up to 64 MiB (by default
    // all but 128 KiB goes back to the system), and blocks up to 32 MiB come
    // from the heap, the most the C library's adaptive rule would allow,
    // rather than from pages of their own that each free returns.
    mallopt(M_TRIM_THRESHOLD, static_cast<int>(kLargestHeapBlock * 2));
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(kLargestHeapBlock));
#endif
    char* block = static_cast<char*>(std::malloc(bytes));
    if (!block) return 0;
    // Page by page: a page fault holds up nothing else the process does, as
    // a call making many pages resident at once would.
    std::size_t warmed = 0;
    while (warmed < bytes && keepGoing()) {
        const std::size_t to = std::min(warmed + kStep, bytes);
        for (volatile char* at = block + warmed; at < block + to; at += kPage) *at = 0;
        warmed = to;
    }
    std::free(block);
    return warmed;
}

} // namespace platform
