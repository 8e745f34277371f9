/*
 * Gives effects their per-step base behaviour and the scene lookups it rests on. Step follows the
 * owner, decides whether the effect is too far from the view centre, and only if it is near enough
 * processes and ages it. RenderIfVisible reads the flag that Step stored, so Step has to run first
 * for that flag to be current.
 */
#include "effects/effect.h"

#include <cmath>
#include <cstdlib>

#include "effects/effect_mgr.h"
#include "effects/effect_scene.h"
#include "effects/particles/particle.h"
#include "platform/core/project_rand.h"

bool FindEffectOwner(int id, C3dVector* position)
{
    if (id == 0) return false;
    C3dVector found;
    if (!shell::Need<IEffectScene>().FindObject(id, found)) return false;
    if (position) *position = found;
    return true;
}

C3dVector GetViewCenter() { return shell::Need<IEffectScene>().ViewCenter(); }

float CameraLatitudeDeg()
{
    EffectCamera camera;
    if (!shell::Need<IEffectScene>().GetCamera(camera) || !std::isfinite(camera.latitude)) return 0.0f;
    return camera.latitude;
}

float RandomRange(float a, float b)
{
    if (a == b) return a;
    // Works in tenths, with both ends included when a is below b: 1.0 and 1.5 give lo 10 and span
    // 6, so a remainder of 5 returns 1.5.
    const int lo = int(a * 10.0f);
    const int hi = int(b * 10.0f);
    const int span = std::abs(hi - lo) + 1;
    return float(lo + qv::Rand() % span) * 0.1f;
}

float AngleDeg(float x, float z)
{
    const float length = FloatSqrt(x * x + z * z);
    if (!(length > 0)) return 0.0f;
    float cosine = x / length;
    // Rounding can push the ratio just past 1, where acos would return NaN.
    if (cosine > 1.0f) cosine = 1.0f;
    if (cosine < -1.0f) cosine = -1.0f;
    const float degrees = std::acos(cosine) * 180.0f / kPi;
    // The arc cosine covers only 0 to 180, so a negative z takes the mirrored angle: x 0 and z -1
    // give 90, returned as 270.
    return z < 0 ? 360.0f - degrees : degrees;
}

bool CEffect::CheckCulled()
{
    m_isCulled = !IsNearViewCenter();
    return m_isCulled;
}

void CEffect::SetTarget(int targetId)
{
    C3dVector position;
    if (!FindEffectOwner(targetId, &position)) return;
    m_targetId = targetId;
    m_targetPos = position;
}

void CEffect::Step(int ownerId)
{
    C3dVector position;
    // A failed lookup keeps the last known position. A culled step ends before OnProcess, so the
    // age stands still while out of range.
    if (FindEffectOwner(ownerId, &position)) m_pos = position;
    if (CheckCulled()) return;
    OnProcess();
    ++m_age;
}

bool CEffect::CheckRemove()
{
    if (IsOwnerValid()) return false;
    if (CEffectMgr* manager = CEffectMgr::GetInstance()) manager->QueueDelete(this, true);
    return true;
}

void CEffect::RenderIfVisible()
{
    if (!m_isCulled) Render();
}

bool CEffect::IsNearViewCenter() const
{
    const C3dVector center = GetViewCenter();
    const float dx = m_pos.x - center.x, dy = m_pos.y - center.y, dz = m_pos.z - center.z;
    // The comparison is strict, so an effect at exactly kViewRange is culled.
    return FloatSqrt(dx * dx + dy * dy + dz * dz) < kViewRange;
}

bool CEffect::IsOwnerPresent() const { return m_ownerId == 0 || FindEffectOwner(m_ownerId); }

void CEffect::ApplyToolFields(CParticle& particle) const
{
    constexpr int kBlendDestAlpha = 7;
    particle.m_renderFlags = 5;
    particle.m_pos = m_pos;
    particle.m_scale = m_toolSize;
    particle.m_angle = float(m_toolAngle);
    particle.m_alpha = m_toolAlpha;
    particle.m_srcBlend = CParticle::kBlendSrcAlpha;
    particle.m_destBlend = kBlendDestAlpha;
    CParticle::SetUnitQuad(particle.m_vertex);
    particle.m_age = 0;
}
