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

// A block of bytes made zero at its size and never resized. Unlike a vector
// with the allocator below it never visits its bytes one by one to make or
// end them, which instrumented builds (coverage, sanitizers) keep as loops.
class ZeroedBytes {
public:
    explicit ZeroedBytes(std::size_t size) : m_data(static_cast<unsigned char*>(AllocateZeroed(size))), m_size(size) {}
    ~ZeroedBytes() { FreeZeroed(m_data, m_size); }
    ZeroedBytes(const ZeroedBytes&) = delete;
    ZeroedBytes& operator=(const ZeroedBytes&) = delete;

    unsigned char* data() noexcept { return m_data; }
    const unsigned char* data() const noexcept { return m_data; }
    std::size_t size() const noexcept { return m_size; }
    unsigned char* begin() noexcept { return m_data; }
    unsigned char* end() noexcept { return m_data + m_size; }
    const unsigned char* begin() const noexcept { return m_data; }
    const unsigned char* end() const noexcept { return m_data + m_size; }
    unsigned char& operator[](std::size_t i) noexcept { return m_data[i]; }
    const unsigned char& operator[](std::size_t i) const noexcept { return m_data[i]; }

private:
    unsigned char* m_data;
    std::size_t m_size;
};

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
