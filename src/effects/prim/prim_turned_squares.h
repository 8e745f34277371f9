#pragma once
// The camera-turned squares at the points the layered kinds keep: the
// drawings that the drifting motes, embers, sparks and puffs share, and
// the facing square the rising motes and glow heads draw with.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "effects/prim/effect_prim.h"

namespace turned {

// A colour of a square.
struct Rgb {
    uint8_t red, green, blue;
};
// A float truncated to a whole number; one that is no number is 0 and one
// far out of range is held at the ends of an alpha's type.
inline int Whole(float v)
{
    if (!std::isfinite(v)) return 0;
    return int(std::clamp(v, -32768.0f, 32767.0f));
}

// An alpha below 0 is 0.
inline int16_t AtLeastZero(int alpha) { return int16_t(std::clamp(alpha, 0, 32767)); }

// The alpha of a mote at height y: 50, fading in over the first half unit
// above the ground line and out above 4 units (below 0 there).
inline int MoteAlpha(float y)
{
    if (y < -4) return Whole((4 + y) * 15 + 50);
    if (y > -0.5f) return Whole(-100 * y);
    return 50;
}

// The square turned to the camera: corners at 45, 135, 225 and 315
// degrees, the layer's half-diagonal from the centre, turned by the yaw
// and pitch the facing step left in layers 0 and 1.
struct FacingSquare {
    C3dVector corner[4];

    FacingSquare(const CEffectPrim& prim, float radius)
    {
        for (int i = 0; i < 4; ++i) {
            const int a = 45 + 90 * i;
            corner[i] = {radius * CosDeg(a), 0, radius * SinDeg(a)};
        }
        CEffectPrim::RotateCorners(corner[0], corner[1], corner[2], corner[3], prim.m_layer[0].m_mode,
                                   prim.m_layer[1].m_mode);
    }
    // The height of the square at `at`: the y of its first corner.
    float HeightAt(const C3dVector& at) const { return at.y + corner[0].y; }
    // The square at `at` (an offset from the primitive) into the buffer:
    // blend 0 adds, 1 blends; texture slot 0 over the whole image.
    void Add(CEffectPrim& prim, int* count, int16_t alpha, const C3dVector& at, const C3dMatrix& view,
             int16_t blend, Rgb rgb, bool front = false) const
    {
        prim.AddQuad(count, alpha, at + corner[0], at + corner[1], at + corner[2], at + corner[3], view, blend, 0,
                     false, rgb.red, rgb.green, rgb.blue, 0, 1, 0, 1, front);
    }
};

// One white square per layer at its first point (kind 94).
void RenderPointSquare(CEffectPrim& prim, const C3dMatrix& view);
// One square per layer at its first point, on or above the ground, tinted
// by m_bytes[0] (kind 96).
void RenderPointSquareTinted(CEffectPrim& prim, const C3dMatrix& view);
// A square at each of the four points, each with its own alpha byte
// (kind 130).
void RenderFourPointSquares(CEffectPrim& prim, const C3dMatrix& view);
// A square at each of the four points, fading above 1 unit (kind 27).
void RenderRisingSquares(CEffectPrim& prim, const C3dMatrix& view);
// Squares at the first three points, alphas m_param[12..14] (kinds 111,
// 115).
void RenderThreePointSquares(CEffectPrim& prim, const C3dMatrix& view);
// A square at each of the four points, alpha and colour by the style
// m_bytes[0] (kinds 29, 80).
void RenderStyledPointSquares(CEffectPrim& prim, const C3dMatrix& view);
// A square orbiting the primitive as the camera turns, launching an
// effect on an actor while it is young (kind 109).
void RenderLaunchingSquare(CEffectPrim& prim, const C3dMatrix& view);
// Per layer a square on the sphere of m_radius round m_vec[0], upright or,
// in style 2, flat and turned to the camera (kind 43).
void RenderOrbitSquare(CEffectPrim& prim, const C3dMatrix& view);

} // namespace turned
