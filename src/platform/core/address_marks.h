#pragma once
// Marks for the address checker of sanitized builds: memory a program keeps
// for later use but must not touch meanwhile is marked out of bounds, and
// marked usable again when it is taken. Without the checker they do nothing.
#include <cstddef>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QV_ADDRESS_MARKS 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) && !defined(QV_ADDRESS_MARKS)
#define QV_ADDRESS_MARKS 1
#endif

#if defined(QV_ADDRESS_MARKS)
#include <sanitizer/asan_interface.h>
#endif

namespace platform {

inline void MarkOutOfBounds(const void* block, std::size_t bytes) {
#if defined(QV_ADDRESS_MARKS)
    __asan_poison_memory_region(block, bytes);
#else
    (void)block;
    (void)bytes;
#endif
}

inline void MarkInBounds(const void* block, std::size_t bytes) {
#if defined(QV_ADDRESS_MARKS)
    __asan_unpoison_memory_region(block, bytes);
#else
    (void)block;
    (void)bytes;
#endif
}

} // namespace platform
