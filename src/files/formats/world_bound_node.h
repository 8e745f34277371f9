#pragma once
// The bounds of the world quad tree as a world file stores them, read once
// by the world file reader; the world copies them into its own tree
// (CWorldQuadNode::CopyBounds) by meaning: maximum, minimum, half extents
// and centre.
#include <array>
#include <cstddef>
#include <memory>

#include "shell/math/math3d.h"

class FieldCursor;

// The x and z bounds of child `child` (0 low x and low z, 1 high x and low
// z, 2 low x and high z, 3 both high) of a quad-tree node split at `centre`;
// the y bounds are left alone.
void QuadChildBounds(int child, const C3dVector& min, const C3dVector& max, const C3dVector& centre,
                     C3dVector& childMin, C3dVector& childMax);

class CWorldBoundNode {
public:
    // Leaves are at this depth below the root (depth 0).
    static constexpr int kLeafDepth = 5;
    // Nodes of a whole tree: 1 + 4 + 16 + 64 + 256 + 1024.
    static constexpr int kTreeNodes = 1365;
    // Bytes of one stored node: twelve floats.
    static constexpr int kStoredBytes = 48;

    // Centre in x and z between the corners (y 0), maximum y -999999 and
    // minimum y 999999; above the leaf depth, four children that split the
    // node at the centre in x and z (child 0 low x and low z, 1 high x and
    // low z, 2 low x and high z, 3 high x and high z), built at depth + 1.
    void Build(int depth);
    // Twelve floats: minimum corner, maximum corner, the third vector and the
    // centre; then, above the leaf depth, the four children in order at
    // depth + 1. Children missing at that point are created. False when the
    // bytes run short (what was read stays).
    bool Read(FieldCursor& file, int depth);
    // A tree is made whole for every world file read and freed with it:
    // freed nodes are kept for the next file's tree.
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size) noexcept;

    CWorldBoundNode* m_parent = nullptr;
    std::array<std::unique_ptr<CWorldBoundNode>, 4> m_children;
    C3dVector m_max;
    C3dVector m_min;
    C3dVector m_centre;
    // The third stored vector: the node's half extents.
    C3dVector m_third;
};
