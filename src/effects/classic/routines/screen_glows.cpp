/*
 * Draws glows and rays in screen space over the master. Each routine calls ProjectMaster on every
 * frame, ahead of any launch, so the screen position is current before something is placed by it.
 * Launches happen on one chosen frame, and the later frames only keep the position up to date, run
 * the animation or send the master a message. The rays and the widening ring are shared helpers
 * that take their timing from the caller.
 */
#include "effects/classic/routines/screen_glows.h"

#include "actors/render_object.h"
#include "effects/classic/qvn_effect.h"
#include "effects/classic/qvn_effect_steps.h"
#include "effects/prim/effect_prim.h"

namespace qvn {

namespace {

constexpr int kRayCount = 20;
constexpr int kBashFrame = 30;
// The burst tells its master at this frame that it has played.
constexpr int kBurstMessageFrame = 35;
constexpr int kBurstMessage = 63;
constexpr int kOverthrustLifetime = 9999;
// Glows and rays stand this far above the master's screen position.
constexpr float kAboveMaster = -40;

// The bases and ranges are whole numbers for Roll; spread and height speed are in tenths, so a
// spreadBase of 15 gives 1.5..3.9.
struct RayLook {
    int lifetime;
    int spreadBase, heightBase, heightRange, heightSpeedBase, heightSpeedRange;
    bool fades;
};
constexpr RayLook kBashRays{35, 15, 30, 60, 95, 35, false};
constexpr RayLook kBurstRays{40, 5, 20, 40, 20, 30, true};

// Twenty rays turning from random angles, slowing, stretching and fading in.
void Rays(CQvnEffect& effect, const RayLook& look)
{
    for (int i = 0; i < kRayCount; ++i) {
        CEffectPrim& p = Launch(effect, prim_kind::kScreenWedge);
        p.m_lifetime = look.lifetime;
        p.m_ownerOffset = {0, kAboveMaster, 0};
        p.m_alpha = 0;
        p.m_angle = float(Roll(360));
        p.m_angleSpeed = float(10 + Roll(60)) / 10;
        // Takes away two thirds of the turning speed over the life: 3 over 40 frames gives -0.05 a
        // frame and ends at 1.
        p.m_angleAccel = p.m_angleSpeed / float(p.m_lifetime) / -1.5f;
        p.m_spread = float(look.spreadBase + Roll(25)) / 10;
        p.m_height = float(look.heightBase + Roll(look.heightRange));
        p.m_heightSpeed = float(look.heightSpeedBase + Roll(look.heightSpeedRange)) / 10;
        p.m_alphaMax = 200;
        p.m_alphaSpeed = p.m_alphaMax / 10;
        // The burst's 40 frames give 40 - 13 = 27; rays that do not fade keep the value they were
        // launched with.
        if (look.fades) p.m_fadeOutFrame = p.m_lifetime - p.m_lifetime / 3;
        SetTexture(p, "EFFECT\\alpha_center.tga");
    }
}

// The stone curse's glow: a ring widening fast, then slowing.
void WideningGlow(CQvnEffect& effect, int lifetime)
{
    CEffectPrim& p = Launch(effect, prim_kind::kScreenRing);
    p.m_lifetime = lifetime;
    p.m_fadeOutFrame = 0;
    p.m_ownerOffset = {0, -20, 0};
    p.m_spread = 10;
    p.m_sizeLimit = 10;
    p.m_radiusSpeed = 7;
    // Over a lifetime of 40 this is -0.175 a frame, which brings the speed of 7 to zero just at
    // the end. A longer lifetime takes it below zero earlier.
    p.m_radiusAccel = -2 * p.m_radiusSpeed / float(p.m_lifetime + 40);
    SetTexture(p, "effect\\alpha_center.tga");
}

} // namespace

bool PeraskBash(CQvnEffect& effect, int)
{
    ProjectMaster(effect);
    if (effect.m_frame == kBashFrame) {
        SoundCue(effect, "effect\\EF_Perask.wav");
        SoundCue(effect, "effect\\EF_Bash.wav");
        CEffectPrim& glow = Launch(effect, prim_kind::kScreenRing);
        glow.m_lifetime = 40;
        glow.m_flags |= 1;
        glow.m_ownerOffset = {0, kAboveMaster, 0};
        glow.m_radius = 100;
        glow.m_alpha = 0;
        glow.m_alphaMax = 170;
        glow.m_alphaSpeed = glow.m_alphaMax / 6;
        glow.m_fadeOutFrame = glow.m_lifetime - glow.m_lifetime / 3;
        SetTexture(glow, "effect\\alpha_down.tga");
        Rays(effect, kBashRays);
    }
    // Runs on every frame, not just the launch frame, and its result is what the routine returns.
    return effect.ProcessStrAnimation(0, -80, 0);
}

bool StoneCurseGlow(CQvnEffect& effect, int)
{
    ProjectMaster(effect);
    if (effect.m_frame != 0) return true;
    SoundCue(effect, "effect\\EF_StoneCurse.wav");
    // The glow lasts as long as the effect, so the lifetime sets how hard it slows as well.
    WideningGlow(effect, effect.GetLifetime());
    return true;
}

bool OverthrustGlow(CQvnEffect& effect, int)
{
    if (effect.m_frame == 0) SoundCue(effect, "effect\\black_overthrust.wav");
    ProjectMaster(effect);
    if (effect.m_frame != 0) return true;
    // Keeps the effect going long after its glow, which gets its own 40 frames below.
    effect.SetLifetime(kOverthrustLifetime);
    SoundCue(effect, "effect\\EF_StoneCurse.wav");
    WideningGlow(effect, 40);
    return true;
}

bool RayBurst(CQvnEffect& effect, int)
{
    ProjectMaster(effect);
    if (effect.m_frame == 0) Rays(effect, kBurstRays);
    // Sent once, five frames before the rays' 40 end, and skipped when there is no master.
    if (effect.m_frame == kBurstMessageFrame && effect.m_master)
        effect.m_master->SendMsg(nullptr, kBurstMessage, 0, 0, 0, 0);
    return true;
}

} // namespace qvn
