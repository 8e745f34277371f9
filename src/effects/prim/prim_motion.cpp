/*
 * Gives travelling primitives their direction, anchor point, target test and speed changes. A
 * matrix from TurnYThenX yields a velocity through Forward, while Anchor reads m_basePos or
 * refreshes it from the owner. Without an owner, both the refreshed anchor and the target test
 * fall back on the origin.
 */
#include "effects/prim/prim_motion.h"

#include <cmath>

#include "effects/prim/effect_prim.h"
#include "effects/prim/prim_angles.h"
#include "effects/prim/prim_neighbours.h"
#include "effects/prim/prim_owner.h"

namespace prim {

float TableRadians(float degrees) { return DegToRad(DegreesInTurn(degrees)); }

// The row vector (0, 0, speed) times the matrix leaves just its third row, scaled.
C3dVector Forward(const C3dMatrix& m, float speed) { return {m.m[6] * speed, m.m[7] * speed, m.m[8] * speed}; }

C3dMatrix TurnYThenX(float yaw, float pitch)
{
    C3dMatrix turn;
    turn.MakeRotateY(TableRadians(yaw));
    turn.RotateX(TableRadians(pitch));
    return turn;
}

void ApplyChange(float next, float& value)
{
    if (next != CEffectPrim::kUnset) value = next;
}

// Each axis is tested alone, so a change can set y and leave x and z.
void ApplyChange(const C3dVector& next, C3dVector& value)
{
    ApplyChange(next.x, value.x);
    ApplyChange(next.y, value.y);
    ApplyChange(next.z, value.z);
}

void ApplySpeedChanges(CEffectPrim& prim)
{
    ApplyChange(prim.m_nextWidthSpeed, prim.m_widthSpeed);
    ApplyChange(prim.m_nextHeightSpeed, prim.m_heightSpeed);
    ApplyChange(prim.m_nextSpeed, prim.m_speed);
    ApplyChange(prim.m_nextWidthAccel, prim.m_widthAccel);
    ApplyChange(prim.m_nextHeightAccel, prim.m_heightAccel);
    ApplyChange(prim.m_nextSpeedAccel, prim.m_speedAccel);
}

// Zero is tested first because age % 0 is undefined.
bool IsMultiple(int age, int interval) { return interval == 0 ? age == 0 : age % interval == 0; }

C3dVector OwnerPos(const CEffectPrim& prim) { return prim.m_owner ? prim.m_owner->m_pos : C3dVector{}; }

C3dVector Anchor(CEffectPrim& prim, bool anchored)
{
    // Storing this sum would add the offset again each frame: base 10 with offset 2 must stay 12,
    // not drift to 14.
    if (anchored) return prim.m_basePos + prim.m_ownerOffset;
    prim.m_basePos = OwnerPos(prim) + prim.m_ownerOffset;
    return prim.m_basePos;
}

bool NearOwnerTarget(const CEffectPrim& prim, float reach)
{
    const C3dVector target = prim.m_owner ? prim.m_owner->m_targetPos : C3dVector{};
    const float dx = prim.m_pos.x - target.x, dz = prim.m_pos.z - target.z;
    return std::sqrt(dx * dx + dz * dz) <= reach;
}

int QueueTriangle(CEffectPrim& prim, int index, const C3dVector points[3], const float uv[3][2],
                  const C3dMatrix& view, uint32_t color, CTexture* texture, RenderBlend srcBlend,
                  RenderBlend destBlend, unsigned flags)
{
    const CEffectPrim::Corner corners[3] = {
        {points[0], uv[0][0], uv[0][1], color},
        {points[1], uv[1][0], uv[1][1], color},
        {points[2], uv[2][0], uv[2][1], color},
    };
    // The append moves index on through the pointer, but index is a by-value copy, so callers must
    // take the returned one.
    prim.AppendTriangles(&index, corners, {&view, texture, srcBlend, destBlend, flags, false});
    return index;
}

} // namespace prim
