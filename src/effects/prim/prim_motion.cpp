#include "effects/prim/prim_motion.h"

#include <cmath>

#include "effects/prim/effect_prim.h"
#include "effects/prim/prim_neighbours.h"
#include "effects/prim/prim_owner.h"

namespace prim {

int WholeDegrees(float degrees)
{
    // Angles only ever wrap, so any far value reduces the same way.
    if (!std::isfinite(degrees) || std::fabs(degrees) >= 2.0e9f) return 0;
    return int(degrees);
}

float TableRadians(float degrees) { return DegToRad(WholeDegrees(degrees)); }

C3dVector Forward(const C3dMatrix& m, float speed) { return {m.m[6] * speed, m.m[7] * speed, m.m[8] * speed}; }

C3dMatrix TurnYThenX(float yaw, float pitch)
{
    C3dMatrix turn;
    turn.MakeRotateY(TableRadians(yaw));
    turn.RotateX(TableRadians(pitch));
    return turn;
}

C3dMatrix TurnXThenY(float pitch, float yaw)
{
    C3dMatrix turn;
    turn.MakeRotateX(TableRadians(pitch));
    turn.RotateY(TableRadians(yaw));
    return turn;
}

bool IsMultiple(int age, int interval) { return interval == 0 ? age == 0 : age % interval == 0; }

C3dVector OwnerPos(const CEffectPrim& prim) { return prim.m_owner ? prim.m_owner->m_pos : C3dVector{}; }

C3dVector Anchor(CEffectPrim& prim, bool anchored)
{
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
    if (index < 0 || index >= CEffectPrim::kQuadRecordLimit) return index;
    IPrimRenderer& renderer = shell::Need<IPrimRenderer>();
    PrimTriangle& triangle = prim.m_tri[index];
    for (int v = 0; v < 3; ++v) {
        D3DTLVERTEX& vertex = triangle.vertices[v];
        renderer.ProjectVertex(points[v], view, &vertex);
        vertex.specular = 0xFF000000u;
        vertex.diffuse = color;
        vertex.tu = uv[v][0];
        vertex.tv = uv[v][1];
    }
    triangle.texture = texture;
    triangle.srcBlend = srcBlend;
    triangle.destBlend = destBlend;
    renderer.AddTriangle(&triangle, flags);
    return index + 1;
}

} // namespace prim
