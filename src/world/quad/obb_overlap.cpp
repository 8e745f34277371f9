/*
 * Projects both boxes onto up to fifteen axes and reports an overlap when none of them shows a
 * gap; the first gap found ends the test.
 */
#include "world/quad/obb_overlap.h"

#include <cmath>

#include "shell/math/intersect.h"

namespace {

constexpr float kSeparation = 1e-6f;

bool SeparatedOn(const C3dVector& axis, const C3dVector& d, const C3dVector& half, const C3dOrientedBox& box) {
    // An axis-aligned box reaches this far from its centre along the axis; the absolute values
    // pick its farthest corner.
    const float radiusA = half.x * std::fabs(axis.x) + half.y * std::fabs(axis.y) + half.z * std::fabs(axis.z);
    float radiusB = 0;
    for (int k = 0; k < 3; ++k) radiusB += box.halfExtent[k] * std::fabs(Dot(axis, box.axis[k]));
    // Parallel edges give a zero cross product: both sides become 0, which is not above the
    // threshold, so such an axis never separates the boxes.
    return std::fabs(Dot(d, axis)) - (radiusA + radiusB) > kSeparation;
}

} // namespace

bool ObbOverlapsBox(const C3dOrientedBox& box, const C3dVector& boxMin, const C3dVector& boxMax) {
    const C3dVector centre = (boxMin + boxMax) * 0.5f;
    const C3dVector half = boxMax - centre;
    const C3dVector d = box.centre - centre;
    const C3dVector world[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (const C3dVector& axis : world)
        if (SeparatedOn(axis, d, half, box)) return false;
    for (const C3dVector& axis : box.axis)
        if (SeparatedOn(axis, d, half, box)) return false;
    for (const C3dVector& w : world)
        for (const C3dVector& u : box.axis)
            if (SeparatedOn(Cross(w, u), d, half, box)) return false;
    return true;
}
