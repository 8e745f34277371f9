/*
 * Finds the quad-tree leaves a ray passes by descending from the root's children and dropping each
 * subtree whose box the ray misses. The start methods store the ray that HitsBox reads, so it must
 * be set before Collect or HitsBox is called directly.
 */
#include "world/quad/world_ray_query.h"

#include <algorithm>
#include <cmath>

#include "world/quad/world_quad_node.h"

namespace {

constexpr float kParallel = 0.00001f;

float Axis(const C3dVector& v, int k) { return k == 0 ? v.x : (k == 1 ? v.y : v.z); }

} // namespace

void CWorldRayQuery::Start(const C3dVector& origin, const C3dVector& dir, const CWorldQuadNode& root) {
    StartWithLength(origin, dir, kUnbounded, root);
}

void CWorldRayQuery::StartWithLength(const C3dVector& origin, const C3dVector& dir, float length,
                                     const CWorldQuadNode& root) {
    m_origin = origin;
    m_dir = dir;
    m_length = length;
    for (const auto& child : root.m_children)
        if (child && HitsBox(child->m_min, child->m_max)) Collect(*child, 1);
}

void CWorldRayQuery::Collect(const CWorldQuadNode& node, int depth) {
    if (depth >= CWorldQuadNode::kLeafDepth) {
        m_leaves.push_back(&node);
        return;
    }
    for (const auto& child : node.m_children)
        if (child && HitsBox(child->m_min, child->m_max)) Collect(*child, depth + 1);
}

bool CWorldRayQuery::HitsBox(const C3dVector& boxMin, const C3dVector& boxMax) const {
    const C3dVector centre = (boxMin + boxMax) * 0.5f;
    const C3dVector half = boxMax - centre;
    float tmin = -kUnbounded, tmax = kUnbounded;
    for (int k = 0; k < 3; ++k) {
        const float d = Axis(m_dir, k);
        const float toCentre = Axis(centre, k) - Axis(m_origin, k);
        const float h = Axis(half, k);
        if (std::fabs(d) > kParallel) {
            // Distances count in multiples of m_dir: from x 0 with direction x 2, the slab 10..20
            // has centre 15 and half 5, which gives 5 and 10.
            const float t1 = (toCentre - h) / d, t2 = (toCentre + h) / d;
            tmin = std::max(tmin, std::min(t1, t2));
            tmax = std::min(tmax, std::max(t1, t2));
            // The slabs' intervals no longer overlap, or the box lies wholly behind the origin.
            if (tmax < tmin || tmax < 0) return false;
        } else if (std::fabs(toCentre) > kParallelSlab * h) {
            return false;
        }
    }
    // With the origin inside the box tmin is not positive, so the exit distance is compared
    // instead.
    return !(m_length < (tmin > 0 ? tmin : tmax));
}
