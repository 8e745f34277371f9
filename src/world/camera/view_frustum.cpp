/*
 * Turns the camera's view volume into six world-space planes and sorts quad-tree leaves by how
 * they lie against them. Build must run before the box tests, which share one plane loop and
 * differ only in how they project a box onto a normal. Collect walks down the tree, testing
 * children until a node is wholly inside, and appends leaves to two lists that stay filled until
 * Clear.
 */
#include "world/camera/view_frustum.h"

#include <cmath>

#include "world/c3d_object.h"
#include "world/quad/world_quad_node.h"

namespace {

constexpr float kNear = 10.0f;
constexpr float kFar = 1500.0f;

} // namespace

void CViewFrustum::Build(const C3dMatrix& view, float slopeX, float slopeY) {
    // Normals point into the view, so a visible point gives a value of 0 or more on all six
    // planes.
    const Plane camera[6] = {{-slopeX, 0, 1, 0}, {slopeX, 0, 1, 0}, {0, -slopeY, 1, 0},
                             {0, slopeY, 1, 0},  {0, 0, 1, -kNear}, {0, 0, -1, kFar}};
    const float* v = view.m;
    for (int k = 0; k < 6; ++k) {
        const Plane& p = camera[k];
        Plane& w = m_planes[k];
        w.nx = v[0] * p.nx + v[1] * p.ny + v[2] * p.nz;
        w.ny = v[3] * p.nx + v[4] * p.ny + v[5] * p.nz;
        w.nz = v[6] * p.nx + v[7] * p.ny + v[8] * p.nz;
        // Near plane example: a box of radius 5 at depth 4 gives s = 4 - 10 = -6, below -5, so it
        // is outside; depth 12 gives 2, crossing.
        w.d = v[9] * p.nx + v[10] * p.ny + v[11] * p.nz + p.d;
        m_normals[k] = {w.nx, w.ny, w.nz};
    }
}

template <class Radius> CViewFrustum::Visibility CViewFrustum::Classify(const C3dVector& c, Radius radius) const {
    bool crossing = false;
    for (int k = 0; k < 6; ++k) {
        const Plane& p = m_planes[k];
        // Side normals are not unit length, but s and r carry the same scale, so comparing them
        // still holds.
        const float r = radius(m_normals[k]);
        const float s = p.nx * c.x + p.ny * c.y + p.nz * c.z + p.d;
        if (s < -r) return kOutside;
        if (s <= r) crossing = true;
    }
    return crossing ? kCrossing : kInside;
}

CViewFrustum::Visibility CViewFrustum::TestBox(const C3dVector& centre, const C3dVector& half) const {
    return Classify(centre, [&half](const C3dVector& n) {
        return std::fabs(n.x * half.x) + std::fabs(n.y * half.y) + std::fabs(n.z * half.z);
    });
}

CViewFrustum::Visibility CViewFrustum::TestObject(const C3dObject& object) const {
    return Classify(object.m_obbCenter, [&object](const C3dVector& n) {
        return std::fabs(Dot(n, object.m_obbAxes[0])) * object.m_obbHalf.x +
               std::fabs(Dot(n, object.m_obbAxes[1])) * object.m_obbHalf.y +
               std::fabs(Dot(n, object.m_obbAxes[2])) * object.m_obbHalf.z;
    });
}

void CViewFrustum::CollectLeaves(CWorldQuadNode& root) { Collect(root, 0, false); }

void CViewFrustum::Collect(CWorldQuadNode& node, int depth, bool inside) {
    if (depth >= CWorldQuadNode::kLeafDepth) {
        (inside ? m_inside : m_partial).push_back(&node);
        return;
    }
    for (auto& child : node.m_children) {
        if (!child) continue;
        if (inside) {
            Collect(*child, depth + 1, true);
            continue;
        }
        const Visibility answer = TestBox(child->m_center, child->m_half);
        if (answer != kOutside) Collect(*child, depth + 1, answer == kInside);
    }
}

void CViewFrustum::Clear() {
    m_inside.clear();
    m_partial.clear();
}
