#pragma once
// Per-frame storage of the renderer: pools of primitive records handed out
// from the front and all returned at once, and the vertex arena.
#include "render/render_prim.h"

#include <deque>
#include <memory>
#include <vector>

// Records never move once made (addresses stay valid while the pool grows).
template <typename T>
class RenderPool {
public:
    explicit RenderPool(size_t initial) : m_items(initial) {}
    // The next free record, as its last user left it; a new default record
    // when every record is in use this frame.
    T* Take() {
        if (m_next < m_items.size()) return &m_items[m_next++];
        m_items.emplace_back();
        m_next = m_items.size();
        return &m_items.back();
    }
    void Reset() { m_next = 0; }
    size_t Size() const { return m_items.size(); }
    size_t InUse() const { return m_next; }

private:
    std::deque<T> m_items;
    size_t m_next = 0;
};

// Vertices for one frame. The arena grows in blocks and never moves what it
// handed out, so pointers into it stay valid until the frame is cleared.
class VertexArena {
public:
    explicit VertexArena(size_t capacity);
    // n default vertices, contiguous.
    D3DTLVERTEX* Alloc(size_t n);
    // Empties the arena; the blocks (its capacity) are kept.
    void Clear();
    size_t Size() const { return m_size; }
    size_t Capacity() const;

private:
    struct Block {
        std::unique_ptr<D3DTLVERTEX[]> data;
        size_t capacity = 0;
        size_t used = 0;
    };
    std::vector<Block> m_blocks;
    size_t m_current = 0;
    size_t m_size = 0;
};
