#pragma once
// Blocks of one size kept for reuse: for objects made many at a time and
// freed together (a tree's nodes), so that the next batch takes the blocks
// of the last one. A kept block is out of bounds to the address checker of
// sanitized builds until it is taken again.
#include <cstddef>
#include <mutex>
#include <vector>

namespace platform {

class SpareBlocks {
public:
    // Blocks of `blockSize` bytes, at most `maxKept` of them kept.
    SpareBlocks(std::size_t blockSize, std::size_t maxKept);
    // Frees the kept blocks.
    ~SpareBlocks();
    SpareBlocks(const SpareBlocks&) = delete;
    SpareBlocks& operator=(const SpareBlocks&) = delete;

    // A kept block, or a new one (throws std::bad_alloc when none can be had).
    // A size other than the blocks' (an object of a derived class) is
    // allocated as usual.
    void* Take(std::size_t size);
    // Keeps a block of the blocks' size when there is room, frees it
    // otherwise.
    void Keep(void* block, std::size_t size) noexcept;
    std::size_t BlockSize() const { return m_blockSize; }

private:
    const std::size_t m_blockSize;
    std::mutex m_lock;
    std::vector<void*> m_kept;  // capacity: the most kept
};

} // namespace platform
