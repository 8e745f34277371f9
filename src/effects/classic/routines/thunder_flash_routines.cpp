#include "effects/classic/routines/thunder_flash_routines.h"

#include <initializer_list>
#include <string_view>

#include "effects/classic/qvn_effect.h"
#include "effects/classic/qvn_effect_steps.h"
#include "effects/classic/routines/routine_frame.h"
#include "effects/prim/effect_prim.h"

namespace qvn {

namespace {

// 0x40: the panel faces the camera; 0x400: it travels along its heading and
// stops on reaching the target; 0x100: it keeps the velocity it was given.
constexpr uint32_t kFacesCamera = 0x40, kToTarget = 0x400, kKeepsVelocity = 0x100;
constexpr int kOnTop = 0x200;
constexpr int kCrackleEvery = 20, kBlastFrame = 10;
constexpr int kSeekLifetime = 20;

// A camera-facing panel a little above the anchor, `lifetime` frames.
CEffectPrim& FlatFlash(CQvnEffect& effect, int lifetime)
{
    CEffectPrim& p = Launch(effect, prim_kind::kSinglePanel);
    p.m_flags |= kFacesCamera;
    p.m_renderFlags |= 2;
    p.m_ownerOffset.y = -5;
    p.m_lifetime = lifetime;
    return p;
}

// The texture frames in order, looping, `delay` frames a texture.
void Animate(CEffectPrim& p, int delay, std::initializer_list<std::string_view> names)
{
    p.m_loopFrames = 1;
    p.m_frameDelay = delay;
    routine::SetPrimTextures(p, names);
}

// Flies to the effect's target point within the seek lifetime, at the
// flash's height above the ground.
void SeekAtFlashHeight(const CQvnEffect& effect, CEffectPrim& p)
{
    SeekTarget(effect, p, kSeekLifetime);
    p.m_ownerOffset = {0, -5, 0};
}

} // namespace

bool ThunderBlast(CQvnEffect& effect, int arg)
{
    FollowMaster(effect);
    const bool firecracker = arg == 1;
    if (effect.m_frame % kCrackleEvery == 0) {
        CEffectPrim& p = FlatFlash(effect, 10);
        p.m_renderFlags |= kOnTop;
        p.m_widthSpeed = p.m_heightSpeed = 2.5f;
        p.m_changeFrame = 10;
        p.m_nextWidthSpeed = p.m_nextHeightSpeed = 0;
        p.m_nextWidthAccel = p.m_nextHeightAccel = 0;
        p.m_fadeOutFrame = 1;
        SetTexture(p, firecracker ? "effect\\pokjuk_d.bmp" : "effect\\thunder_pang.bmp");
    }
    if (effect.m_frame == kBlastFrame) {
        CEffectPrim& p = FlatFlash(effect, 300);
        p.m_renderFlags |= kOnTop;
        p.m_width = p.m_height = 7.5f;
        if (firecracker)
            Animate(p, 1, {"effect\\twirl_soft.bmp", "effect\\thunder_ball_b.bmp", "effect\\twirl_soft.bmp",
                           "effect\\thunder_ball_c.bmp", "effect\\twirl_soft.bmp"});
        else
            Animate(p, 1, {"effect\\thunder_plazma_blast_a.bmp", "effect\\thunder_plazma_blast_b.bmp",
                           "effect\\thunder_ball_d.bmp", "effect\\thunder_ball_e.bmp", "effect\\thunder_ball_f.bmp"});
    }
    return true;
}

bool ShockWaveTrap(CQvnEffect& effect, int)
{
    if (effect.m_frame != 0) return true;
    SoundCue(effect, "effect\\hunter_shockwavetrap.wav");
    CEffectPrim& disc = FlatFlash(effect, kSeekLifetime);
    disc.m_flags |= kToTarget;
    disc.m_width = disc.m_height = 3.5f;
    SeekAtFlashHeight(effect, disc);
    disc.m_alpha = 170;
    SetTexture(disc, "effect\\thunder_center.bmp");

    CEffectPrim& ball = FlatFlash(effect, kSeekLifetime);
    ball.m_flags = kFacesCamera | kToTarget;
    ball.m_width = ball.m_height = 4.5f;
    SeekAtFlashHeight(effect, ball);
    Animate(ball, 1, {"effect\\thunder_ball_a.bmp", "effect\\thunder_ball_b.bmp", "effect\\thunder_ball_c.bmp",
                      "effect\\thunder_ball_d.bmp", "effect\\thunder_ball_e.bmp", "effect\\thunder_ball_f.bmp"});
    return true;
}

bool WaterSplash(CQvnEffect& effect, int)
{
    if (effect.m_frame != 0) return true;
    SoundCue(effect, "effect\\wizard_waterball_chulung.wav");
    CEffectPrim& p = FlatFlash(effect, effect.m_lifetime);
    p.m_flags = kFacesCamera | kKeepsVelocity;
    p.m_width = p.m_height = 3.5f;
    // It rises 25 units over its life; a life of none does not move it.
    p.m_velocity.y = p.m_lifetime > 0 ? -25.0f / float(p.m_lifetime) : 0;
    Animate(p, 5, {"effect\\water_out_a.bmp", "effect\\water_out_b.bmp", "effect\\water_out_c.bmp"});
    return true;
}

} // namespace qvn
