// The boxes of a placed model: its world and oriented boxes for the quad
// tree and the camera's culling, the node boxes, and the collision boxes
// with their point queries.
#include <algorithm>
#include <cmath>
#include <utility>

#include "files/formats/rsm_res.h"
#include "shell/math/intersect.h"
#include "world/c3d_object.h"
#include "world/model/model_box.h"

namespace {

constexpr float kBoxStart = 100000.0f;
// How far past a face a pushed point ends, in box units.
constexpr float kPushMargin = 0.5f;
// The box surface as corner triples; seen from above (y down) the top
// faces wind so that the edge test below is positive inside them.
constexpr int kBoxTriangles[12][3] = {{0, 1, 2}, {2, 3, 0}, {5, 4, 7}, {7, 6, 5}, {1, 5, 6}, {6, 2, 1},
                                      {4, 0, 3}, {3, 7, 4}, {4, 5, 1}, {1, 0, 4}, {3, 2, 6}, {6, 7, 3}};

float Radians(float degrees) { return degrees / 180.0f * kPi; }

C3dVector Min(const C3dVector& a, const C3dVector& b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
}
C3dVector Max(const C3dVector& a, const C3dVector& b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
}

// The box of the eight corners of (low, high) under `m`.
void TransformedBox(const C3dVector& low, const C3dVector& high, const C3dMatrix& m, C3dVector& outMin,
                    C3dVector& outMax) {
    outMin = {kBoxStart, kBoxStart, kBoxStart};
    outMax = {-kBoxStart, -kBoxStart, -kBoxStart};
    for (int k = 0; k < 8; ++k) {
        const C3dVector corner{(k & 1) ? high.x : low.x, (k & 2) ? high.y : low.y, (k & 4) ? high.z : low.z};
        C3dVector p;
        p.Transform(corner, m);
        outMin = Min(outMin, p);
        outMax = Max(outMax, p);
    }
}

C3dVector Apply(const C3dVector& p, const C3dMatrix& m) {
    C3dVector out;
    out.Transform(p, m);
    return out;
}

bool Inside(const C3dVector& b, const C3dVector& half) {
    return -half.x <= b.x && b.x <= half.x && -half.y <= b.y && b.y <= half.y && -half.z <= b.z && b.z <= half.z;
}

// The edge test of the height query: positive when p lies to the inner
// side of the edge from `from` to `to` in the x-z plane.
float EdgeSide(const C3dVector& from, const C3dVector& to, float px, float pz) {
    return (to.z - from.z) * (px - from.x) - (to.x - from.x) * (pz - from.z);
}

// The point of the edge a-b at depth z (the nearer end when the edge does
// not change in z).
C3dVector EdgeAtZ(const C3dVector& a, const C3dVector& b, float z) {
    const float dz = b.z - a.z;
    if (dz == 0) return a;
    const float t = (z - a.z) / dz;
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, z};
}

// The triangle's height at (x, z): along the scan line at z between its two
// crossing edges, then linearly in x between them.
float HeightInTriangle(C3dVector a, C3dVector b, C3dVector c, float x, float z) {
    if (b.z < a.z) std::swap(a, b);
    if (c.z < a.z) std::swap(a, c);
    if (c.z < b.z) std::swap(b, c);
    const C3dVector& low = a;
    const C3dVector& mid = b;
    const C3dVector& high = c;
    const C3dVector longEdge = EdgeAtZ(low, high, z);
    const C3dVector shortEdge = z < mid.z ? EdgeAtZ(low, mid, z) : EdgeAtZ(mid, high, z);
    const float dx = shortEdge.x - longEdge.x;
    if (dx == 0) return longEdge.y;
    return longEdge.y + (shortEdge.y - longEdge.y) * (x - longEdge.x) / dx;
}

} // namespace

C3dVector MODEL_BOX::BoxCorner(const C3dVector& half, int k) {
    const bool highX = k == 1 || k == 2 || k == 5 || k == 6;
    const bool highY = k == 2 || k == 3 || k == 6 || k == 7;
    return {highX ? half.x : -half.x, highY ? half.y : -half.y, k >= 4 ? half.z : -half.z};
}

MODEL_BOX::MODEL_BOX(const C3dVolumeBox& source)
    : half(source.size), pos(source.position), rot(source.rotation), topOnly(uint32_t(source.flag)) {}

void C3dNode::UpdateNodeBounds(const C3dMatrix& parent, const C3dMatrix& world) {
    C3dMatrix m;
    C3dMatrix::Multiply(m, m_local, parent);
    C3dVector low{kBoxStart, kBoxStart, kBoxStart}, high{-kBoxStart, -kBoxStart, -kBoxStart};
    if (m_mesh) {
        for (const C3dVector& vertex : m_mesh->m_vertices) {
            const C3dVector p = Apply(vertex, m);
            low = Min(low, p);
            high = Max(high, p);
        }
    }
    TransformedBox(low, high, world, m_boxMin, m_boxMax);
    for (auto& child : m_children) child->UpdateNodeBounds(m, world);
}

void C3dObject::UpdateBounds() {
    if (!m_root) return;
    C3dVector low{kBoxStart, kBoxStart, kBoxStart}, high{-kBoxStart, -kBoxStart, -kBoxStart};
    m_root->ExpandBounds(low, high, C3dMatrix::Identity());
    m_offset = {-(low.x + high.x) / 2, -high.y, -(low.z + high.z) / 2};
    UpdateMatrix();
    m_root->UpdateNodeBounds(C3dMatrix::Identity(), m_world);
    TransformedBox(low, high, m_world, m_boxMin, m_boxMax);

    m_obbCenter = Apply((low + high) * 0.5f, m_world);
    const C3dVector size = high - low;
    m_obbHalf = {std::fabs(m_scale.x * size.x) / 2, std::fabs(m_scale.y * size.y) / 2,
                 std::fabs(m_scale.z * size.z) / 2};
    C3dMatrix orientation;
    orientation.MakeScale(m_scale.x, m_scale.y, m_scale.z);
    orientation.RotateY(Radians(m_rot.y));
    orientation.RotateX(Radians(m_rot.x));
    orientation.RotateZ(Radians(m_rot.z));
    for (int row = 0; row < 3; ++row) {
        const float* r = orientation.m + row * 3;
        m_obbAxes[row] = {r[0], r[1], r[2]};
        m_obbAxes[row].Normalize();
    }

    for (MODEL_BOX& box : m_boxes) {
        box.matrix.MakeRotateX(Radians(box.rot.x));
        box.matrix.RotateY(Radians(box.rot.y));
        box.matrix.RotateZ(Radians(box.rot.z));
        box.matrix.Translate(box.pos);
        box.inverse.SetInverse(box.matrix);
        C3dMatrix toWorld;
        C3dMatrix::Multiply(toWorld, box.matrix, m_world);
        for (int k = 0; k < 8; ++k) box.corner[k] = Apply(MODEL_BOX::BoxCorner(box.half, k), toWorld);
    }
    m_dirty = 1;
}

int C3dObject::ContainsPoint(const C3dVector& point) {
    if (m_dirty) UpdateMatrix();
    const C3dVector q = Apply(point, m_invWorld);
    for (const MODEL_BOX& box : m_boxes)
        if (Inside(Apply(q, box.inverse), box.half)) return 1;
    return 0;
}

void C3dObject::PushOutOfBoxes(C3dVector& point) {
    if (m_dirty) UpdateMatrix();
    const C3dVector q = Apply(point, m_invWorld);
    for (const MODEL_BOX& box : m_boxes) {
        C3dVector b = Apply(q, box.inverse);
        if (!Inside(b, box.half)) continue;
        if (box.topOnly) {
            b.y = -box.half.y - kPushMargin;
        } else if (int(box.half.x - std::fabs(b.x)) < int(box.half.z - std::fabs(b.z))) {
            b.x = b.x < 0 ? -box.half.x - kPushMargin : box.half.x + kPushMargin;
        } else {
            b.z = b.z < 0 ? -box.half.z - kPushMargin : box.half.z + kPushMargin;
        }
        const C3dVector pushed = Apply(Apply(b, box.matrix), m_world);
        if (box.topOnly)
            point.y = pushed.y;
        else
            point = pushed;
        return;
    }
}

void C3dObject::GetHeightAt(const C3dVector& point, float& height) {
    if (m_dirty) UpdateMatrix();
    const bool flip = ((m_scale.x < 0) + (m_scale.y < 0) + (m_scale.z < 0)) % 2 == 1;
    for (const MODEL_BOX& box : m_boxes) {
        for (const auto& triangle : kBoxTriangles) {
            const C3dVector& a = box.corner[triangle[0]];
            const C3dVector& b = box.corner[flip ? triangle[2] : triangle[1]];
            const C3dVector& c = box.corner[flip ? triangle[1] : triangle[2]];
            if (EdgeSide(a, b, point.x, point.z) <= 0 || EdgeSide(b, c, point.x, point.z) <= 0 ||
                EdgeSide(c, a, point.x, point.z) <= 0)
                continue;
            const float h = HeightInTriangle(a, b, c, point.x, point.z);
            if (h > point.y - 1 && h < height) height = h;
        }
    }
}

C3dOrientedBox C3dObject::GetOrientedBox() const {
    C3dOrientedBox box;
    box.halfExtent[0] = m_obbHalf.x;
    box.halfExtent[1] = m_obbHalf.y;
    box.halfExtent[2] = m_obbHalf.z;
    box.centre = m_obbCenter;
    for (int k = 0; k < 3; ++k) box.axis[k] = m_obbAxes[k];
    return box;
}

void C3dObject::SetSeeThroughIfHit(const C3dRay& ray) {
    if (!m_mayFade || !m_root) return;
    C3dRay forward = ray;
    forward.length = 999999.0f;  // anywhere in front of the origin
    if (IntersectRayOrientedBox(forward, GetOrientedBox())) m_root->SetSeeThroughAll();
}
