#pragma once
// Whole-degree angles as the primitive kinds look them up in the tables.
#include <algorithm>
#include <cmath>

#include "shell/math/math3d.h"

namespace prim {

// A float angle truncated to a whole degree for a table lookup; kept within
// one turn (the tables wrap there anyway) so that a long-spinning angle, or
// one that is no number, never overflows the conversion.
inline int DegreesInTurn(float degrees)
{
    if (!std::isfinite(degrees)) return 0;
    return int(std::fmod(degrees, 360.0f));
}

inline float SinOf(float degrees) { return SinDeg(DegreesInTurn(degrees)); }
inline float CosOf(float degrees) { return CosDeg(DegreesInTurn(degrees)); }

// The step of a ring, band or sphere: at least one degree, so that every
// walk round the circle ends (one that is no number walks nowhere).
inline float StepDegrees(float spread) { return std::max(spread, 1.0f); }

// Rotation about X by `pitch`, then about Y by `angle` (whole degrees).
inline C3dMatrix PitchThenYaw(float pitch, float angle)
{
    C3dMatrix m;
    m.MakeRotateX(DegToRad(DegreesInTurn(pitch)));
    m.RotateY(DegToRad(DegreesInTurn(angle)));
    return m;
}

} // namespace prim
