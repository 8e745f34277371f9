#pragma once
// Small steps the travelling primitive kinds share: the forward velocity of
// a direction matrix, whole-degree turns, the ground reach of the owner's
// target, the trail's colour wrap, and the single triangles of the shapes
// that are not quads.
#include <cstdint>

#include "render/render_prim.h"
#include "shell/math/math3d.h"

class CEffectPrim;
class CTexture;

namespace prim {

// Radians of the angle's whole degrees within a turn (DegToRad's table).
float TableRadians(float degrees);
// (0, 0, speed) taken through the matrix's rotation.
C3dVector Forward(const C3dMatrix& m, float speed);
// Rotation about Y by `yaw`, then about X by `pitch` (degrees).
C3dMatrix TurnYThenX(float yaw, float pitch);
// A change field taken when it is set (not CEffectPrim::kUnset).
void ApplyChange(float next, float& value);
void ApplyChange(const C3dVector& next, C3dVector& value);
// The width, height and forward speeds and accelerations of a change frame.
void ApplySpeedChanges(CEffectPrim& prim);
// True when `age` is a multiple of `interval` (only age 0 is a multiple
// of 0).
bool IsMultiple(int age, int interval);
// The owner's position (the origin without one).
C3dVector OwnerPos(const CEffectPrim& prim);
// The point a travelling primitive moves from this frame: a following one
// stores the owner's position plus its owner offset as m_basePos; an
// anchored one adds the offset to the m_basePos of its launch, unstored.
C3dVector Anchor(CEffectPrim& prim, bool anchored);
// Within `reach` of the owner's target point on the ground plane (x, z).
bool NearOwnerTarget(const CEffectPrim& prim, float reach);

// One triangle into record `index` of the primitive through the capped
// append, each point projected through `view` with its texture coordinate.
// Returns the next free index.
int QueueTriangle(CEffectPrim& prim, int index, const C3dVector points[3], const float uv[3][2],
                  const C3dMatrix& view, uint32_t color, CTexture* texture, RenderBlend srcBlend,
                  RenderBlend destBlend, unsigned flags);

} // namespace prim
