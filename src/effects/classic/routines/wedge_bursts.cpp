#include "effects/classic/routines/wedge_bursts.h"

#include "actors/render_object.h"
#include "effects/classic/qvn_effect.h"
#include "effects/classic/qvn_effect_steps.h"
#include "effects/classic/reduced_effects.h"
#include "effects/prim/effect_prim.h"

namespace qvn {

namespace {

constexpr const char* kBashWave = "effect\\EF_Bash.wav";
constexpr const char* kFadeDown = "effect\\alpha_down.tga";

// A light wedge 40 above the anchor, sweeping round it from a random
// angle and slowing; the caller gives its height, alpha and fade.
CEffectPrim& Wedge(CQvnEffect& effect, int lifetime)
{
    CEffectPrim& p = Launch(effect, prim_kind::kScreenWedge);
    p.m_lifetime = lifetime;
    p.m_ownerOffset.y = -40;
    p.m_angle = float(Roll(360));
    p.m_angleSpeed = float(10 + Roll(60)) / 10;
    p.m_angleAccel = p.m_angleSpeed / float(lifetime) / -1.5f;
    p.m_spread = float(5 + Roll(25)) / 10;
    return p;
}

// The wedge that fades in to `alphaMax` over ten frames and out from two
// thirds of its life.
void FadingWedge(CQvnEffect& effect, int lifetime, float height, float heightSpeed, float alphaMax)
{
    CEffectPrim& p = Wedge(effect, lifetime);
    p.m_height = height;
    p.m_heightSpeed = heightSpeed;
    p.m_alpha = 0;
    p.m_alphaMax = alphaMax;
    p.m_alphaSpeed = p.m_alphaMax / 10;
    p.m_fadeOutFrame = p.m_lifetime - p.m_lifetime / 3;
    SetTexture(p, "EFFECT\\alpha_center.tga");
}

// The soft flash on the screen, 40 above the master, fading in over six
// frames and out over its last ten.
CEffectPrim& ScreenFlash(CQvnEffect& effect, int lifetime, float radius, float alphaMax)
{
    CEffectPrim& p = Launch(effect, prim_kind::kScreenRing);
    p.m_lifetime = lifetime;
    p.m_flags |= 1;
    p.m_ownerOffset.y = -40;
    p.m_radius = radius;
    p.m_alpha = 0;
    p.m_alphaMax = alphaMax;
    p.m_alphaSpeed = p.m_alphaMax / 6;
    p.m_fadeOutFrame = p.m_lifetime - 10;
    SetTexture(p, kFadeDown);
    return p;
}

} // namespace

bool Bash(CQvnEffect& effect, int)
{
    if (g_reducedEffects == 1) return true;
    ProjectMaster(effect);
    if (effect.m_frame != 0) return true;
    SoundCue(effect, kBashWave);
    ScreenFlash(effect, 40, 100, 170);
    for (int i = 0; i < 20; ++i) {
        const float height = float(20 + Roll(40));
        FadingWedge(effect, 40, height, float(20 + Roll(30)) / 10, 200);
    }
    return true;
}

bool DelayedBash(CQvnEffect& effect, int)
{
    if (effect.m_frame == 37) SoundCue(effect, kBashWave);
    ProjectMaster(effect);
    if (effect.m_frame == 0) {
        CEffectPrim& flash = ScreenFlash(effect, 20, 370, 130);
        flash.m_radiusSpeed = -flash.m_radius / 20;
        // The wedges fall in from high up onto the master's ground place.
        const C3dVector at = effect.m_master ? C3dVector{effect.m_master->m_position[0], 0, effect.m_master->m_position[2]}
                                             : effect.m_pos;
        for (int i = 0; i < 5; ++i) {
            const float height = float(350 + Roll(30));
            FadingWedge(effect, 20, height, -float(150 + Roll(30)) / 10, 150);
            CEffectPrim& p = *effect.m_lastPrim;
            p.m_randInterval = -1;
            p.m_velocity = {at.x, at.z, 0};
        }
    }
    FollowMaster(effect);
    if (effect.m_frame != 50) return true;
    // A closing ring on the ground, its growth slowing at age 15.
    CEffectPrim& ring = Launch(effect, prim_kind::kSinglePanel);
    ring.m_lifetime = 30;
    ring.m_rotation = 90;
    ring.m_widthSpeed = ring.m_heightSpeed = 1.5f;
    ring.m_ownerOffset.y = -7;
    ring.m_widthAccel = ring.m_widthSpeed / 10;
    ring.m_heightAccel = ring.m_heightSpeed / 10;
    ring.m_alpha = 150;
    ring.m_fadeOutFrame = ring.m_lifetime - 10;
    ring.m_changeFrame = 15;
    ring.m_nextWidthSpeed = ring.m_nextHeightSpeed = 0.5f;
    ring.m_nextWidthAccel = ring.m_nextHeightAccel = -0.033333335f;
    ring.FillSegmentHistory();
    SetTexture(ring, "effect\\ring_liner.tga");
    return true;
}

bool AdrenalineRush(CQvnEffect& effect, int)
{
    if (effect.m_frame == 0) {
        effect.m_lifetime = 300;
        SoundCue(effect, "effect\\black_adrenalinerush_a.wav");
    } else if (effect.m_frame == 30) {
        SoundCue(effect, "effect\\black_adrenalinerush_b.wav");
    }
    ProjectMaster(effect);
    if (effect.m_frame != 0) return true;
    // Wedges that rise, then at age 40 stop growing and sweep on steadily
    // (their alpha at its defaults).
    for (int i = 0; i < 20; ++i) {
        CEffectPrim& p = Wedge(effect, 80);
        p.m_height = 0;
        p.m_heightSpeed = float(50 + Roll(20)) / 13;
        p.m_changeFrame = 40;
        p.m_nextSpeed = float(15 + Roll(10)) / 10;
        p.m_nextSpeedAccel = 0;
        p.m_nextHeightSpeed = 0;
        SetTexture(p, "EFFECT\\alpha_center.tga");
    }
    // Four motes circling up from the four quarters.
    for (int angle : {0, 90, 180, 270}) {
        CEffectPrim& p = Launch(effect, prim_kind::kSpiralSprite);
        p.m_lifetime = 100;
        p.m_radius = 7;
        p.m_fallSpeed = -0.1f;
        p.m_fallAccel = -0.002f;
        p.m_angle = float(angle);
        p.m_angleAccel = 0.2f;
        p.m_angleSpeed = 0.3f;
        p.m_size = 1.2f;
        p.m_dirMatrix = AngleOnly(p.m_angle);
        p.m_fadeOutFrame = p.m_lifetime - p.m_lifetime / 10;
        SetSprite(p, SpriteBase("particle1"));
    }
    return true;
}

bool Flasher(CQvnEffect& effect, int)
{
    if (effect.m_frame == 0) SoundCue(effect, "effect\\hunter_flasher.wav");
    ProjectMaster(effect);
    if (effect.m_frame != 0) return true;
    // The flash faces the camera (0x40) and is added to the scene.
    CEffectPrim& flash = Launch(effect, prim_kind::kSinglePanel);
    flash.m_lifetime = 70;
    flash.m_flags = 65;
    flash.m_renderFlags |= 2;
    flash.m_ownerOffset.y = -10;
    flash.m_width = flash.m_height = 20;
    flash.m_alpha = 0;
    flash.m_alphaMax = 200;
    flash.m_alphaSpeed = flash.m_alphaMax / 6;
    // At age 40 the alpha drops to 120 under 200; the key of age 100 lies
    // past the flash's life.
    flash.m_useAlphaKeys = 1;
    flash.m_keyFrames = {40, 100};
    flash.m_keyValues = {120, 0};
    flash.m_keyValues2 = {200, 80};
    flash.m_fadeOutFrame = flash.m_lifetime - 10;
    SetTexture(flash, "effect\\thunder_center.bmp");
    for (int i = 0; i < 20; ++i) {
        const float height = float(20 + Roll(40));
        FadingWedge(effect, 70, height, float(50 + Roll(30)) / 10, 200);
    }
    return true;
}

} // namespace qvn
