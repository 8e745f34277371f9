/*
 * Launches rings, beams, spheres and orbs round the master on chosen frames and, except for the
 * orbs, steps the effect's clip. The two auras share one runner and the two concentration effects
 * another, with constants choosing colours, frames and sounds. One-time work is keyed to exact
 * frame numbers, so it happens only if the routine is called on that very frame. Some routines end
 * when the clip does, while others ignore its answer and count frames.
 */
#include "effects/classic/routines/beam_auras.h"

#include "actors/render_object.h"
#include "effects/classic/qvn_effect.h"
#include "effects/classic/qvn_effect_steps.h"
#include "effects/classic/routines/hit_routines.h"
#include "effects/classic/routines/ring_launchers.h"
#include "effects/classic/routines/routine_frame.h"
#include "effects/prim/effect_prim.h"
#include "effects/prim/prim_neighbours.h"

namespace qvn {

namespace {

constexpr int kShortShake = 1;
// The master's messages at the aura's start (with its colour) and end.
constexpr int kAuraStart = 127, kAuraEnd = 128;
constexpr int kAuraEndFrame = 151;
// The beams: every 4th frame above 12 and below 110.
constexpr int kBeamEvery = 4, kBeamAfter = 12, kBeamBefore = 110;
constexpr int kLoopLastFrame = 299;
// Sorted by the mean depth of the first two vertices.
constexpr int kSortByFirstEdge = 0x200;
constexpr const char* kConcentrationWave = "effect\\yv_sogezudukamap.wav";
// The big blast's picture (its name in the client's code page).
constexpr const char* kBlastTexture = "effect\\\xb4\xeb\xc6\xf8\xb9\xdf.tga";

// The start colour travels to the master in the start message, and the beam colour tints the
// beams.
struct Aura {
    int startRed, startGreen, startBlue;
    int beamRed, beamGreen, beamBlue;
    bool soundAtShake;
};
constexpr Aura kRedAura{250, 120, 120, 240, 0, 0, true};
constexpr Aura kYellowAura{250, 250, 200, 240, 240, 120, false};

// One beam standing up round the master, drifting up as it fades in.
void Beam(CQvnEffect& effect, const Aura& aura)
{
    CEffectPrim& p = Launch(effect, prim_kind::kCrossPanels);
    p.m_lifetime = 40;
    // The matrix serves twice: first as a random turn that places the beam at least 2 units out,
    // then overwritten with the pitch the primitive keeps. The offset has to be computed between
    // the two.
    p.m_dirMatrix = AngleOnly(float(Roll(360)));
    p.m_ownerOffset = Turned({0, 0, float(2 + Roll(7))}, p.m_dirMatrix);
    p.m_dirMatrix = PitchOnly(90);
    p.m_speed = float(20 + Roll(50)) / 60;
    p.m_width = float(30 + Roll(60)) / 10;
    p.m_height = 0.2f;
    p.m_red = aura.beamRed;
    p.m_green = aura.beamGreen;
    p.m_blue = aura.beamBlue;
    p.m_alpha = 0;
    p.m_alphaMax = 180;
    // The rise is 180 / 20 = 9 a frame over 20 frames, and the fade-out starts at 40 - 20 = 20, so
    // the beam has no steady stretch between them.
    p.m_alphaSpeed = p.m_alphaMax / 20;
    p.m_fadeOutFrame = p.m_lifetime - 20;
    SetTexture(p, "effect\\ac_center2.tga");
    p.m_layer[0].m_active = 0;
}

bool RunAura(CQvnEffect& effect, const Aura& aura)
{
    const int frame = effect.m_frame;
    if (frame == 0) {
        effect.m_master->SendMsg(nullptr, kAuraStart, aura.startRed, aura.startGreen, aura.startBlue, 0);
        RisingRing(effect, 1.0f, 50);
    }
    if (frame == 18) {
        shell::Need<IClassicEffectGame>().SendModeMsg(IClassicEffectGame::kShakeCamera, kShortShake, 0, 0);
        if (aura.soundAtShake) UnpositionedSoundCue(kConcentrationWave);
    }
    FollowMaster(effect);
    // Both bounds are exclusive, so the beams come at 16, 20 and so on up to 108, 24 in all.
    if (frame > kBeamAfter && frame < kBeamBefore && frame % kBeamEvery == 0) Beam(effect, aura);
    // The clip's answer is dropped on purpose of timing: the frame count below decides when the
    // aura ends.
    effect.ProcessStrAnimation(0, -80, 0);
    if (frame < kAuraEndFrame) return true;
    // Returning false in the same call ends the effect, which keeps this end message from being
    // sent again on the next frame.
    effect.m_master->SendMsg(nullptr, kAuraEnd, 0, 0, 0, 0);
    return false;
}

bool RunConcentration(CQvnEffect& effect, int atFrame, float heightSpeed, int lifetime)
{
    FollowMaster(effect);
    if (effect.m_frame == atFrame) {
        UnpositionedSoundCue(kConcentrationWave);
        RisingRing(effect, heightSpeed, lifetime);
    }
    // The clip decides the end, so it has to be still running at the chosen frame for the ring and
    // sound to come at all.
    return effect.ProcessStrAnimation(0, -80, 0);
}

void BlastRing(CQvnEffect& effect)
{
    CEffectPrim& p = Launch(effect, prim_kind::kFlyingRing);
    p.m_lifetime = 20;
    p.m_renderFlags |= kSortByFirstEdge;
    p.m_alphaMax = 180;
    p.m_pitch = 90;
    p.m_radiusSpeed = 1.75f;
    // Dividing by twice the lifetime takes off only half the speed: 1.75 / 40 a frame over 20
    // frames leaves 0.875, so the ring is still growing when it goes.
    p.m_radiusAccel = -p.m_radiusSpeed / float(2 * p.m_lifetime);
    p.m_sizeLimit = 5;
    p.m_alpha = 0;
    p.m_alphaSpeed = p.m_alphaMax / 15;
    p.m_fadeOutFrame = p.m_lifetime - 15;
    p.FillSegmentHistory();
    SetTexture(p, "effect\\ring_yellow.tga");
}

void Blast(CQvnEffect& effect)
{
    CEffectPrim& p = Launch(effect, prim_kind::kSphere);
    p.m_lifetime = 20;
    p.m_radiusSpeed = 1.35f;
    p.m_radiusAccel = -p.m_radiusSpeed / float(2 * p.m_lifetime);
    p.m_angleSpeed = 3;
    p.m_alpha = 0;
    p.m_alphaMax = 240;
    p.m_alphaSpeed = p.m_alphaMax / 7;
    // The fade-out starts at frame 20 - 15 = 5, early in the sphere's life.
    p.m_fadeOutFrame = p.m_lifetime - 15;
    SetTexture(p, kBlastTexture);
}

} // namespace

bool MagnumBreakLoop(CQvnEffect& effect, int)
{
    // The first pair lives 20 frames from frame 7, so it is still showing when the second starts
    // at 20.
    if (effect.m_frame == 7 || effect.m_frame == 20) {
        SoundCue(effect, "effect\\EF_MagnumBreak.wav");
        BlastRing(effect);
        Blast(effect);
    }
    // Tested before the clip is stepped, so frame 300 ends the effect without another step. Until
    // then the clip's own answer is ignored.
    if (effect.m_frame > kLoopLastFrame) return false;
    effect.ProcessStrAnimation(0, -80, 0);
    return true;
}

bool LensShake(CQvnEffect& effect, int)
{
    if (effect.m_frame == 0) HitLensRing(effect, 1);
    if (effect.m_frame == 3 || effect.m_frame == 7 || effect.m_frame == 9)
        shell::Need<IClassicEffectGame>().SendModeMsg(IClassicEffectGame::kShakeCamera, kShortShake, 0, 0);
    return effect.ProcessStrAnimation(0, -80, 0);
}

bool Concentration(CQvnEffect& effect, int) { return RunConcentration(effect, 0, 2.0f, 50); }

bool ConcentrationLate(CQvnEffect& effect, int) { return RunConcentration(effect, 30, 1.9f, 30); }

bool RedAura(CQvnEffect& effect, int) { return RunAura(effect, kRedAura); }

bool YellowAura(CQvnEffect& effect, int) { return RunAura(effect, kYellowAura); }

bool KitatSunez(CQvnEffect& effect, int)
{
    FollowMaster(effect);
    // After frame 0 the routine just keeps following, and it leaves the end of the effect to
    // others.
    if (effect.m_frame != 0) return true;
    for (int k = 0; k < 4; ++k) {
        CEffectPrim& p = Launch(effect, prim_kind::kPulsingOrbitPoint);
        p.m_renderFlags = routine::kBlendedRenderFlags;
        p.m_lifetime = effect.m_lifetime;
        PrimLayer& layer = p.m_layer[0];
        layer.m_active = 1;
        // The clearing has to come before values 6 and 7 are set, as it covers both. Value 6 then
        // becomes 0, 90, 180 or 270 for the four orbs.
        for (int i = 0; i <= 10; ++i) layer.m_param[i] = 0;
        layer.m_param[6] = float(90 * k);
        layer.m_param[7] = -8;
        layer.m_radius = 8;
        layer.m_bytes[0] = 1;
        layer.m_alpha = 0;
        layer.m_count = 0;
        p.m_texFrameCount = 1;
        SetTexture(p, "effect\\xv_kitat_sunez.tga");
    }
    return true;
}

} // namespace qvn
