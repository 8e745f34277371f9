#pragma once
// Memory that starts at zero, from the heap (calloc): a large block that is
// fresh from the system costs next to nothing until it is written, a reused
// one is cleared.
#include <cstddef>
#include <new>
#include <utility>

namespace platform {

// Throw std::bad_alloc when the memory cannot be had.
void* AllocateZeroed(std::size_t bytes);
// Takes back a block of AllocateZeroed; `bytes` is the size it was made with.
void FreeZeroed(void* block, std::size_t bytes) noexcept;

// An allocator for containers of plain values that start at zero. A
// container value-initializes its elements (vector(n), resize(n)) by leaving
// them as allocated, zero, which is only right for memory it has not used
// before: it is meant for blocks made at their size and never grown.
template <class T>
struct ZeroedAllocator {
    using value_type = T;
    ZeroedAllocator() = default;
    template <class U>
    ZeroedAllocator(const ZeroedAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(AllocateZeroed(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { FreeZeroed(p, n * sizeof(T)); }
    template <class U>
    void construct(U*) noexcept {}  // zero already
    template <class U, class... A>
    void construct(U* p, A&&... a) {
        ::new (static_cast<void*>(p)) U(std::forward<A>(a)...);
    }
    template <class U>
    bool operator==(const ZeroedAllocator<U>&) const noexcept { return true; }
};

} // namespace platform
