/*
 * A mutex-guarded stack of freed blocks: Keep pushes, Take pops the newest, and the heap is called
 * outside the lock when the stack can't serve.
 */
#include "platform/core/spare_blocks.h"

#include <new>

#include "platform/core/address_marks.h"

namespace platform {

SpareBlocks::SpareBlocks(std::size_t blockSize, std::size_t maxKept) : m_blockSize(blockSize) {
    m_kept.reserve(maxKept);
}

SpareBlocks::~SpareBlocks() {
    for (void* block : m_kept) ::operator delete(block);
}

void* SpareBlocks::Take(std::size_t size) {
    if (size != m_blockSize) return ::operator new(size);
    {
        std::lock_guard<std::mutex> guard(m_lock);
        if (!m_kept.empty()) {
            void* block = m_kept.back();
            m_kept.pop_back();
            // Unmarked before it leaves, or the caller's first write would be reported in
            // sanitized builds.
            MarkInBounds(block, m_blockSize);
            return block;
        }
    }
    return ::operator new(m_blockSize);
}

void SpareBlocks::Keep(void* block, std::size_t size) noexcept {
    if (!block) return;
    if (size == m_blockSize) {
        std::lock_guard<std::mutex> guard(m_lock);
        // Never past the capacity reserved at the start: keeping allocates nothing.
        if (m_kept.size() < m_kept.capacity()) {
            m_kept.push_back(block);
            // Marked while still locked: once it is released, another thread's Take could already
            // own the block.
            MarkOutOfBounds(block, m_blockSize);
            return;
        }
    }
    ::operator delete(block);
}

} // namespace platform
