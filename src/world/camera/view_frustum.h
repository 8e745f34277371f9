#pragma once
// The six planes of the camera's view in world space and the quad-tree
// leaves in view in the current frame, wholly or partly.
#include <list>

#include "shell/math/math3d.h"

class C3dObject;
class CWorldQuadNode;

class CViewFrustum {
public:
    // Answers of the box tests.
    enum Visibility { kOutside = 0, kInside = 1, kCrossing = 2 };
    struct Plane {
        float nx = 0, ny = 0, nz = 0, d = 0;
    };

    // The planes of a view whose side planes have slopes `slopeX` and
    // `slopeY` (x <= z / slopeX ...), near 10 and far 1500, brought into
    // world space through the view matrix.
    void Build(const C3dMatrix& view, float slopeX, float slopeY);
    // An axis-aligned box given by centre and half extents.
    Visibility TestBox(const C3dVector& centre, const C3dVector& half) const;
    // A placed model's oriented box.
    Visibility TestObject(const C3dObject& object) const;
    // Collects the leaves in view below the root's four children (the root
    // itself is not tested).
    void CollectLeaves(CWorldQuadNode& root);
    // Below a node wholly inside, every leaf is inside without a test.
    void Collect(CWorldQuadNode& node, int depth, bool inside);
    void Clear();

    std::list<CWorldQuadNode*> m_inside;
    std::list<CWorldQuadNode*> m_partial;
    Plane m_planes[6];
    C3dVector m_normals[6];

private:
    // The answer over all planes for a box of centre `c` whose projected
    // radius on a normal `radius` gives.
    template <class Radius> Visibility Classify(const C3dVector& c, Radius radius) const;
};
