/*
 * Hands out runs of vertices from a list of blocks, moving only forward until Clear rewinds to the
 * first block.
 */
#include "render/render_pools.h"

#include <algorithm>

VertexArena::VertexArena(size_t capacity) {
    Block b;
    b.data = std::make_unique<D3DTLVERTEX[]>(capacity);
    b.capacity = capacity;
    m_blocks.push_back(std::move(b));
}

D3DTLVERTEX* VertexArena::Alloc(size_t n) {
    if (n == 0) n = 1;  // a valid address even for nothing
    while (m_current < m_blocks.size() && m_blocks[m_current].capacity - m_blocks[m_current].used < n) ++m_current;
    // Blocks passed over stay unused until Clear: with 10 of 100 free, a request for 20 opens a
    // new block and a later 5 goes there too.
    if (m_current == m_blocks.size()) {
        Block b;
        b.capacity = std::max(n, m_blocks.empty() ? n : m_blocks.back().capacity);
        b.data = std::make_unique<D3DTLVERTEX[]>(b.capacity);
        m_blocks.push_back(std::move(b));
    }
    Block& b = m_blocks[m_current];
    D3DTLVERTEX* v = b.data.get() + b.used;
    // Blocks are reused after Clear, so old vertices must be reset.
    std::fill(v, v + n, D3DTLVERTEX{});
    b.used += n;
    m_size += n;
    return v;
}

void VertexArena::Clear() {
    for (Block& b : m_blocks) b.used = 0;
    m_current = 0;
    m_size = 0;
}

size_t VertexArena::Capacity() const {
    size_t c = 0;
    for (const Block& b : m_blocks) c += b.capacity;
    return c;
}
