#pragma once
// Ray tests used for picking.
#include "shell/math/math3d.h"

struct C3dRay {
    C3dVector origin;
    C3dVector direction;
    float length = 0;  // read by the box test only
};

struct C3dOrientedBox {
    float halfExtent[3] = {0, 0, 0};
    C3dVector centre;
    C3dVector axis[3];  // unit axes
};

// 1 on a hit with the barycentric u, v and the ray parameter t stored; hits
// behind the origin count (t < 0). u and v are stored as soon as computed.
int IntersectRayTriangle(const C3dRay& ray, const C3dVector& a, const C3dVector& b,
                         const C3dVector& c, float* u, float* v, float* t);
// Slab test: 1 when the box is hit no farther than the ray's length.
int IntersectRayOrientedBox(const C3dRay& ray, const C3dOrientedBox& box);
