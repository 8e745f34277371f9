#include "effects/classic/routines/trail_arcs.h"

#include "effects/classic/qvn_effect.h"
#include "effects/classic/qvn_effect_steps.h"
#include "effects/classic/routines/routine_frame.h"
#include "effects/prim/effect_prim.h"
#include "effects/prim/prim_kinds.h"

namespace {

using routine::RandBelow;

constexpr int kParticleLifetime = 60;
constexpr int kTrailRecords = 7;
constexpr int kBurstFrames = 5;
// The spin angles that bow the three paths to three sides.
constexpr int kSides[3] = {-90, 0, 90};

// Where a particle aims and how far it goes before it turns back.
struct Path {
    C3dVector anchor;
    float reach;
    float faceX, faceZ;
};

void LaunchArc(CQvnEffect& effect, int side, const Path& path, bool toTarget)
{
    CEffectPrim& p = qvn::Launch(effect, prim_kind::kCirclingSprite);
    p.m_lifetime = kParticleLifetime;
    const float life = float(p.m_lifetime);
    p.m_ownerOffset = path.anchor;
    p.m_radius = path.reach;
    p.m_facing = AngleToPoint(p.m_pos.x, p.m_pos.z, path.faceX, path.faceZ);
    p.m_angle = -p.m_facing;
    p.m_speed = 2 * p.m_radius / life;
    // The backward speed runs from 2 to -2, the side offset out and back.
    p.m_fallSpeed = 2;
    p.m_fallAccel = -2 * p.m_fallSpeed / life;
    p.m_pitchSpeed = -2;
    p.m_pitchAccel = -2 * p.m_pitchSpeed / life;
    p.m_rotation = float(side);
    p.m_dirMatrix = qvn::AngleOnly(p.m_angle);
    p.m_drift = qvn::Turned({0, 0, 1}, p.m_dirMatrix);
    p.m_spinAxis = p.m_drift;
    if (toTarget) {
        p.m_red = 160 + RandBelow(81);
        p.m_green = 160 + RandBelow(81);
        p.m_blue = 255;
        p.m_size = 1.5f + 0.1f * float(RandBelow(6));
    } else {
        p.m_red = 160 + RandBelow(81);
        p.m_green = 255;
        p.m_blue = 160 + RandBelow(81);
        p.m_size = 1.0f + 0.1f * float(RandBelow(6));
    }
    routine::SetSpriteFiles(p, qvn::SpriteBase("particle1"));
    p.m_segmentCount = kTrailRecords;
    p.FillSegmentHistory();
}

} // namespace

void LaunchTrailArcsToTarget(CQvnEffect& effect)
{
    if (effect.m_frame != 0) return;
    const C3dVector& at = effect.m_pos;
    const C3dVector& target = effect.m_targetPos;
    const C3dVector middle{(at.x + target.x) / 2, at.y, (at.z + target.z) / 2};
    // Faced away from the target (toward its mirror through the effect): the
    // particles move backward along their heading.
    const Path path{{target.x - at.x, -10, target.z - at.z}, routine::GroundDistance(at, middle), 2 * at.x - target.x,
                    2 * at.z - target.z};
    for (int side : kSides) LaunchArc(effect, side, path, true);
}

void LaunchTrailBurst(CQvnEffect& effect)
{
    if (effect.m_frame < 0 || effect.m_frame >= kBurstFrames) return;
    const C3dVector& at = effect.m_pos;
    for (int side : kSides) {
        const float x = at.x + float(RandBelow(7) - 3);
        const float z = at.z + float(RandBelow(7) - 3);
        LaunchArc(effect, side, {{0, -10, 0}, 0, x, z}, false);
    }
}
