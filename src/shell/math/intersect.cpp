/*
 * Tests a ray against a triangle, solving for u, then v, then t, and against an oriented box,
 * narrowing one interval of ray parameters axis by axis, with no state kept between calls.
 */
#include "shell/math/intersect.h"

#include <algorithm>
#include <cmath>

int IntersectRayTriangle(const C3dRay& ray, const C3dVector& a, const C3dVector& b,
                         const C3dVector& c, float* u, float* v, float* t) {
    const C3dVector e1 = b - a;
    const C3dVector e2 = c - a;
    const C3dVector p = Cross(ray.direction, e2);
    const float det = Dot(e1, p);
    // A determinant near 0 means a ray parallel to the plane or a triangle without area; either
    // sign passes, so both sides can be hit.
    if (det > -0.00001f && det < 0.00001f) return 0;
    const float inv = 1.0f / det;
    const C3dVector s = ray.origin - a;
    *u = Dot(s, p) * inv;
    if (*u < 0 || *u > 1) return 0;
    const C3dVector q = Cross(s, e1);
    *v = Dot(ray.direction, q) * inv;
    if (*v < 0 || *u + *v > 1) return 0;
    *t = Dot(e2, q) * inv;
    return 1;
}

int IntersectRayOrientedBox(const C3dRay& ray, const C3dOrientedBox& box) {
    float tmin = -999999.0f, tmax = 999999.0f;
    const C3dVector toCentre = box.centre - ray.origin;
    for (int k = 0; k < 3; ++k) {
        const float h = box.halfExtent[k];
        const float e = Dot(box.axis[k], toCentre);
        const float g = Dot(box.axis[k], ray.direction);
        if (std::fabs(g) > 0.00001f) {
            float t1 = (e - h) / g, t2 = (e + h) / g;
            if (t1 > t2) std::swap(t1, t2);
            tmin = std::max(tmin, t1);
            tmax = std::min(tmax, t2);
            if (tmin > tmax || tmax < 0) return 0;
        } else if (e < -h || e > h) {
            return 0;
        }
    }
    // With e = 5, h = 1, g = 1 the slab is 4 to 6 and 4 is compared; from inside the box tmin is
    // not positive, so the exit distance is.
    const float hit = tmin > 0 ? tmin : tmax;
    return hit > ray.length ? 0 : 1;
}
