#pragma once
// Readies the heap while the program has nothing else to do.
//
// Every page of memory a program touches for the first time costs a fault.
// A window's first OpenGL context and its first shader build allocate tens
// of megabytes in small blocks, and a software driver's first frame more: a
// few thousand faults, milliseconds of start-up. Made resident while start-up
// waits anyway (for the driver to load), and kept by the heap, those pages
// are ready when the allocations come.
#include <cstddef>
#include <functional>

namespace platform {

// Makes up to `bytes` (at most 31 MiB) of heap memory resident, a MiB at a
// time for as long as `keepGoing` says there is time, and leaves it with the
// heap: from then on the heap keeps up to 64 MiB of freed memory instead of
// giving it back to the system, and serves blocks of up to 32 MiB itself
// (the most the C library's own adaptive rule would). Returns the bytes made
// resident. Under a sanitizer's allocator the memory is still touched, but
// what the heap keeps is the sanitizer's business.
std::size_t WarmUpHeap(std::size_t bytes, const std::function<bool()>& keepGoing);

} // namespace platform
