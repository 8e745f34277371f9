#pragma once
// Memory that starts at zero, from the heap (calloc): a large block that is
// fresh from the system costs next to nothing until it is written, a reused
// one is cleared.
#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace platform {

// Throw std::bad_alloc when the memory cannot be had.
void* AllocateZeroed(std::size_t bytes);
// Takes back a block of AllocateZeroed; `bytes` is the size it was made with.
void FreeZeroed(void* block, std::size_t bytes) noexcept;

// A block of plain values made zero at its size and never resized (only
// replaced whole). Unlike a vector with the allocator below it never visits
// its values one by one to make or end them, which instrumented builds
// (coverage, sanitizers) keep as loops.
template <class T>
class ZeroedArray {
    static_assert(std::is_trivially_copyable_v<T>, "plain values only: none is made or ended");

public:
    ZeroedArray() = default;
    // Throws std::bad_alloc when the memory cannot be had or its size in
    // bytes does not fit a size_t.
    explicit ZeroedArray(std::size_t size) : m_data(static_cast<T*>(AllocateZeroed(Bytes(size)))), m_size(size) {}
    ~ZeroedArray() { FreeZeroed(m_data, m_size * sizeof(T)); }
    ZeroedArray(ZeroedArray&& other) noexcept
        : m_data(std::exchange(other.m_data, nullptr)), m_size(std::exchange(other.m_size, 0)) {}
    ZeroedArray& operator=(ZeroedArray&& other) noexcept {
        std::swap(m_data, other.m_data);
        std::swap(m_size, other.m_size);
        return *this;
    }

    T* data() noexcept { return m_data; }
    const T* data() const noexcept { return m_data; }
    std::size_t size() const noexcept { return m_size; }
    bool empty() const noexcept { return m_size == 0; }
    T* begin() noexcept { return m_data; }
    T* end() noexcept { return m_data + m_size; }
    const T* begin() const noexcept { return m_data; }
    const T* end() const noexcept { return m_data + m_size; }
    T& operator[](std::size_t i) noexcept { return m_data[i]; }
    const T& operator[](std::size_t i) const noexcept { return m_data[i]; }

private:
    static std::size_t Bytes(std::size_t size) {
        if (size > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_alloc();
        return size * sizeof(T);
    }

    T* m_data = nullptr;
    std::size_t m_size = 0;
};

using ZeroedBytes = ZeroedArray<unsigned char>;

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
