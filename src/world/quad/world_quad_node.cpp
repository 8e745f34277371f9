/*
 * Splits the world's ground plane into a quadtree whose leaves list the models that touch them and
 * whose nodes carry bounds for height and position. The root needs its x and z bounds before
 * Subdivide, which derives the others from them; SetGround and SetAttr then turn each node's
 * bounds into tile and cell rectangles. Changes set dirty flags up to the root, and
 * UpdateHeightRange follows those flags down to the leaves, measures heights there and spreads
 * them back up through the parents.
 */
#include "world/quad/world_quad_node.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "files/formats/gat_res.h"
#include "world/c3d_object.h"
#include "world/ground/ground.h"
#include "world/quad/obb_overlap.h"
#include "files/formats/world_bound_node.h"
#include "platform/core/spare_blocks.h"

namespace {

// The attribute cell under a world coordinate: floor(v / size) plus half
// the grid's cells (integer halves).
int32_t AttrCell(float v, int32_t cellSize, int32_t cells) {
    // floor keeps negative coordinates in the right cell: with v = -12, size 5 and 400 cells, -2.4
    // becomes -3 and the cell is 197, where truncation would give 198.
    return int32_t(std::floor(v / float(cellSize))) + cells / 2;
}

const std::vector<C3dObject*> kNoModels;

// Freed nodes kept for the next tree, up to a few maps' trees (a tree has
// 1,365 nodes).
platform::SpareBlocks& SpareNodes() {
    // 1,365 is 1 + 4 + 16 + 64 + 256 + 1024, a full tree of six levels, so this number depends on
    // the leaf depth.
    static auto* spares = new platform::SpareBlocks(sizeof(CWorldQuadNode), 4 * 1365);
    return *spares;  // kept to the end of the process
}

} // namespace

// make_unique for this class goes through this operator, so building a tree reuses the blocks of
// nodes deleted earlier.
void* CWorldQuadNode::operator new(std::size_t size) { return SpareNodes().Take(size); }

void CWorldQuadNode::operator delete(void* block, std::size_t size) noexcept { SpareNodes().Keep(block, size); }

void CWorldQuadNode::Init() {
    m_parent = nullptr;
    for (auto& child : m_children) child.reset();
    m_min = m_max = m_center = m_half = {};
    m_models.clear();
    m_dirty = 1;
}

void CWorldQuadNode::Destroy() {
    for (auto& child : m_children) child.reset();
    m_models.clear();
    m_models.shrink_to_fit();
}

void CWorldQuadNode::Subdivide(int depth) {
    m_center = {(m_min.x + m_max.x) / 2, 0, (m_min.z + m_max.z) / 2};
    // The height is left open until UpdateHeightRange measures it, so at first the height does not
    // keep a model out of a node.
    m_min.y = -kOpenHeight;
    m_max.y = kOpenHeight;
    if (depth >= kLeafDepth) return;
    for (int i = 0; i < 4; ++i) {
        auto child = std::make_unique<CWorldQuadNode>();
        child->m_parent = this;
        // The child's bounds must be set before its own Subdivide, which splits them further.
        QuadChildBounds(i, m_min, m_max, m_center, child->m_min, child->m_max);
        child->Subdivide(depth + 1);
        m_children[size_t(i)] = std::move(child);
    }
}

void CWorldQuadNode::MarkDirtyUp() {
    // UpdateHeightRange enters only dirty children, so a changed leaf is reached only if its whole
    // chain of parents is marked.
    for (CWorldQuadNode* node = this; node; node = node->m_parent) node->m_dirty = 1;
}

void CWorldQuadNode::InsertModel(C3dObject* model, int depth) {
    if (depth >= kLeafDepth) {
        // The pointer is not owned, and UpdateHeightRange reads through it, so a model must be
        // removed from the tree before it is destroyed.
        m_models.push_back(model);
        MarkDirtyUp();
        return;
    }
    const C3dOrientedBox box = model->GetOrientedBox();
    // A model that spans several children goes into each of them and may end up in many leaves.
    // The test includes the child's current height range.
    for (auto& child : m_children)
        if (child && ObbOverlapsBox(box, child->m_min, child->m_max)) child->InsertModel(model, depth + 1);
}

void CWorldQuadNode::RemoveModel(C3dObject* model, int depth) {
    if (depth < kLeafDepth) {
        // Every leaf is visited rather than only those under the model's box, so removal also
        // works after the model has moved.
        for (auto& child : m_children)
            if (child) child->RemoveModel(model, depth + 1);
        return;
    }
    const auto end = std::remove(m_models.begin(), m_models.end(), model);
    if (end == m_models.end()) return;
    m_models.erase(end, m_models.end());
    MarkDirtyUp();
}

void CWorldQuadNode::SetGround(const C3dGround* ground, int depth) {
    m_dirty = 1;
    m_ground = ground;
    // With a null ground the old tile rectangle stays, but it is not read while m_ground is null.
    if (ground) {
        ground->WorldToTile(m_min.x, m_min.z, m_tileRect[0], m_tileRect[1]);
        ground->WorldToTile(m_max.x, m_max.z, m_tileRect[2], m_tileRect[3]);
    }
    if (depth >= kLeafDepth) return;
    for (auto& child : m_children)
        if (child) child->SetGround(ground, depth + 1);
}

void CWorldQuadNode::SetAttr(const C3dAttr* attr, int depth) {
    m_dirty = 1;
    m_attr = attr;
    if (attr) {
        m_cellRect[0] = AttrCell(m_min.x, attr->m_zoom, attr->m_width);
        m_cellRect[1] = AttrCell(m_min.z, attr->m_zoom, attr->m_height);
        m_cellRect[2] = AttrCell(m_max.x, attr->m_zoom, attr->m_width);
        m_cellRect[3] = AttrCell(m_max.z, attr->m_zoom, attr->m_height);
    }
    if (depth >= kLeafDepth) return;
    for (auto& child : m_children)
        if (child) child->SetAttr(attr, depth + 1);
}

int CWorldQuadNode::ChildIndexAt(float x, float z) const {
    // Bit 0 is the x side and bit 1 the z side; a point on the centre line counts to the higher
    // side. With the centre at (0, 0), the point (-5, 10) gives 2. The numbering has to agree with
    // QuadChildBounds.
    return (x >= m_center.x ? 1 : 0) + (z >= m_center.z ? 2 : 0);
}

const std::vector<C3dObject*>& CWorldQuadNode::FindLeafModels(float x, float z, int depth) const {
    const CWorldQuadNode* node = this;
    // Only the centres are compared, so a point outside the tree still ends in a leaf at its
    // border.
    for (int d = depth; d < kLeafDepth; ++d) {
        node = node->m_children[size_t(node->ChildIndexAt(x, z))].get();
        if (!node) return kNoModels;
    }
    return node->m_models;
}

void CWorldQuadNode::CopyBounds(int depth, const CWorldBoundNode& stored) {
    m_max = stored.m_max;
    m_min = stored.m_min;
    m_half = stored.m_third;
    m_center = stored.m_centre;
    // The stored bounds count as up to date. SetGround and SetAttr mark nodes dirty again, so
    // calling them afterwards lets the next update measure anew.
    m_dirty = 0;
    if (depth >= kLeafDepth) return;
    for (size_t i = 0; i < 4; ++i)
        if (m_children[i] && stored.m_children[i]) m_children[i]->CopyBounds(depth + 1, *stored.m_children[i]);
}

void CWorldQuadNode::UpdateHeightRange(int depth) {
    m_dirty = 0;
    if (depth < kLeafDepth) {
        for (auto& child : m_children)
            if (child && child->m_dirty == 1) child->UpdateHeightRange(depth + 1);
        return;
    }
    // The ranges start inverted, so that real heights replace them in the min and max below.
    float g0 = kOpenHeight, g1 = -kOpenHeight, a0 = kOpenHeight, a1 = -kOpenHeight;
    if (m_ground) m_ground->GetRectHeightRange(m_tileRect[0], m_tileRect[1], m_tileRect[2], m_tileRect[3], g0, g1);
    if (m_attr) m_attr->GetHeightRange(CAttrCellRect{m_cellRect[0], m_cellRect[1], m_cellRect[2], m_cellRect[3]}, a0, a1);
    float minY = std::min(g0, a0), maxY = std::max(g1, a1);
    for (const C3dObject* model : m_models) {
        minY = std::min(minY, model->m_boxMin.y);
        maxY = std::max(maxY, model->m_boxMax.y);
    }
    m_min.y = minY;
    m_max.y = maxY;
    SpreadHeightUp(minY, maxY);
}

void CWorldQuadNode::SpreadHeightUp(float minY, float maxY) {
    for (CWorldQuadNode* node = this; node; node = node->m_parent) {
        // Parents are only widened here: a leaf whose range shrinks does not pull them in.
        node->m_min.y = std::min(node->m_min.y, minY);
        node->m_max.y = std::max(node->m_max.y, maxY);
        node->m_center.y = (node->m_min.y + node->m_max.y) * 0.5f;
        // Needs the centre computed just above, since the half extent is measured from it.
        node->m_half = node->m_max - node->m_center;
    }
}
