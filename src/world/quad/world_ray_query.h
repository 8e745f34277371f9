#pragma once
// The leaves of the world quad tree that a ray passes, for picking the cell
// under the mouse and for finding what stands between the camera and the
// user's character.
#include <list>

#include "shell/math/math3d.h"

class CWorldQuadNode;

class CWorldRayQuery {
public:
    static constexpr float kUnbounded = 999999.0f;
    // The share of a box's extent a ray parallel to one of its slabs must
    // pass within to hit it (the outer 30 % miss).
    static constexpr float kParallelSlab = 0.7f;

    // Collects the leaves below the root's children that the ray hits,
    // with no length limit.
    void Start(const C3dVector& origin, const C3dVector& dir, const CWorldQuadNode& root);
    // The same; hits farther along the ray than `length` are ignored.
    void StartWithLength(const C3dVector& origin, const C3dVector& dir, float length, const CWorldQuadNode& root);
    void Collect(const CWorldQuadNode& node, int depth);
    // The slab test against the box (minimum, maximum).
    bool HitsBox(const C3dVector& boxMin, const C3dVector& boxMax) const;

    std::list<const CWorldQuadNode*> m_leaves;  // in visiting order
    C3dVector m_origin{};
    C3dVector m_dir{};  // not normalised
    float m_length = kUnbounded;
};
