#pragma once
// The flat squares the ground square kinds draw round their primitive: a
// half-diagonal that breathes with an angle, four corners a quarter turn
// apart at one height, and the order in which a layer keeps them.
#include "effects/prim/effect_prim.h"
#include "shell/math/math3d.h"

namespace prim {

// Between 0.8 and 1.0 of `radius` as `pulse` (whole degrees) turns: the
// least at 270, the most at 90.
inline float BreathingHalfDiagonal(float radius, int pulse)
{
    return 0.8f * radius + 0.1f * radius * (SinDeg(pulse) + 1);
}

// The corners at angles a, a + 90, a + 180 and a + 270, `r` from the
// centre, at height y.
inline void FlatSquareCorners(int a, float r, float y, C3dVector corner[4])
{
    for (int i = 0; i < 4; ++i) {
        const int at = a + 90 * i;
        corner[i] = {r * CosDeg(at), y, r * SinDeg(at)};
    }
}

// The layer keeps its square's first corner in m_vec[2], then m_vec[0],
// m_vec[1] and m_vec[3].
inline void KeepSquareCorners(PrimLayer& layer, const C3dVector corner[4])
{
    layer.m_vec[2] = corner[0];
    layer.m_vec[0] = corner[1];
    layer.m_vec[1] = corner[2];
    layer.m_vec[3] = corner[3];
}

} // namespace prim
