/*
 * Builds and reads a quadtree of bounds over the x-z plane. Build makes the nodes by halving each
 * area down to kLeafDepth, and Read fills a tree from a file, parent before children. Node memory
 * comes from a shared pool of spare blocks, so a freed tree's blocks can serve the next one.
 */
#include "files/formats/world_bound_node.h"

#include <new>

#include "files/formats/field_cursor.h"
#include "platform/core/spare_blocks.h"

namespace {

bool ReadVector(FieldCursor& file, C3dVector& v) { return file.F32(v.x) && file.F32(v.y) && file.F32(v.z); }

// Freed nodes kept for the next tree, up to a few trees.
platform::SpareBlocks& SpareNodes() {
    // Never deleted, so nodes freed during program exit still find the pool.
    static auto* spares = new platform::SpareBlocks(sizeof(CWorldBoundNode), 4 * CWorldBoundNode::kTreeNodes);
    return *spares;  // kept to the end of the process
}

} // namespace

void* CWorldBoundNode::operator new(std::size_t size) { return SpareNodes().Take(size); }

void CWorldBoundNode::operator delete(void* block, std::size_t size) noexcept { SpareNodes().Keep(block, size); }

void QuadChildBounds(int child, const C3dVector& min, const C3dVector& max, const C3dVector& centre,
                     C3dVector& childMin, C3dVector& childMax) {
    // Bit 0 picks the x half, bit 1 the z half. With x and z from 0 to 100, child 1 gets x 50 to
    // 100 and z 0 to 50. Heights are left untouched.
    const bool highX = (child & 1) != 0, highZ = (child & 2) != 0;
    childMin.x = highX ? centre.x : min.x;
    childMax.x = highX ? max.x : centre.x;
    childMin.z = highZ ? centre.z : min.z;
    childMax.z = highZ ? max.z : centre.z;
}

void CWorldBoundNode::Build(int depth) {
    m_centre = {(m_min.x + m_max.x) / 2, 0, (m_min.z + m_max.z) / 2};
    // Minimum above maximum marks a height range that holds nothing yet.
    m_max.y = -999999.0f;
    m_min.y = 999999.0f;
    if (depth >= kLeafDepth) return;
    for (int i = 0; i < 4; ++i) {
        auto child = std::make_unique<CWorldBoundNode>();
        child->m_parent = this;
        QuadChildBounds(i, m_min, m_max, m_centre, child->m_min, child->m_max);
        child->Build(depth + 1);
        m_children[size_t(i)] = std::move(child);
    }
}

bool CWorldBoundNode::Read(FieldCursor& file, int depth) {
    if (!ReadVector(file, m_min) || !ReadVector(file, m_max) || !ReadVector(file, m_third) ||
        !ReadVector(file, m_centre))
        return false;
    if (depth >= kLeafDepth) return true;
    for (auto& child : m_children) {
        // Children from Build or an earlier Read are reused and overwritten. A read that fails
        // midway leaves the tree partly updated.
        if (!child) {
            child = std::make_unique<CWorldBoundNode>();
            child->m_parent = this;
        }
        if (!child->Read(file, depth + 1)) return false;
    }
    return true;
}
