/*
 * Launches cone-band rings and loose sparks, with the master's facing deciding how the slash and
 * the spark ring lie. The gated routines test m_frame first and still return true on frames where
 * they launch nothing. A primitive is filled in right after Launch, and the speeds and
 * accelerations stored then describe its later motion. Values derived from m_lifetime, such as the
 * braking and the fade frame, must be computed after the lifetime is final.
 */
#include "effects/classic/routines/ring_launchers.h"

#include "effects/classic/qvn_effect.h"
#include "effects/classic/qvn_effect_steps.h"
#include "effects/prim/effect_prim.h"

namespace qvn {

namespace {

// Shorter than the 60-frame life of a pulse, so pulses overlap: at frame 75 the rings from frames
// 25 and 50 are still there.
constexpr int kPulseEvery = 25;

// A spark of the ring's burst, thrown `start` + r(80) degrees from facing
// `a`: speed 0.6..1.49 slowing to half, a life of 6..29 frames, dark.
CEffectPrim& BurstSpark(CQvnEffect& effect, int kind, int a, int start)
{
    CEffectPrim& p = Launch(effect, kind);
    p.m_angle = float(a + start + Roll(80));
    p.m_pitch = float(Roll(100) - 50);
    Spark(p);
    p.m_speed = float(60 + Roll(90)) / 100;
    p.m_lifetime = 6 + Roll(24);
    // Needs the speed and the life drawn above: 0.9 over 10 frames gives -0.045 a frame, which
    // leaves 0.45 at the end.
    p.m_speedAccel = -p.m_speed / float(2 * p.m_lifetime);
    p.m_size = float(60 + Roll(100)) / 100;
    p.m_red = p.m_green = p.m_blue = 20;
    p.m_fadeOutFrame = 0;
    return p;
}

// A ring lying across facing `a`, its axis turned down.
CEffectPrim& AcrossFacing(CQvnEffect& effect, int a, int lifetime)
{
    CEffectPrim& p = Launch(effect, prim_kind::kConeBand);
    p.m_lifetime = lifetime;
    p.m_angle = float(a);
    p.m_pitch = -90;
    // Built from the two angles just stored, so a later change to either needs the matrix built
    // again.
    p.m_dirMatrix = PitchThenAngle(p.m_pitch, p.m_angle);
    return p;
}

} // namespace

bool RingAndSparks(CQvnEffect& effect, int)
{
    if (effect.m_frame != 0) return true;
    const int a = Facing(effect);
    CEffectPrim& ring = AcrossFacing(effect, a, 10);
    ring.m_ownerOffset = {0, -10, 0};
    ring.m_speed = 0.7f;
    ring.m_speedAccel = -ring.m_speed / float(2 * ring.m_lifetime);
    ring.m_ringParam1 = 10;
    ring.m_sizeLimit = 5;
    ring.m_height = 3.5f;
    ring.m_fadeOutFrame = ring.m_lifetime - ring.m_lifetime / 2;
    SetTexture(ring, "effect\\ring_blue.tga");
    // A start of -40 scatters these two within -40..39 degrees of the facing; the 140 used below
    // puts the other two at 140..219, on the opposite side.
    for (int i = 0; i < 2; ++i) {
        CEffectPrim& p = BurstSpark(effect, prim_kind::kFlyingSprite, a, -40);
        SetSprite(p, SpriteBase("particle1"));
    }
    for (int i = 0; i < 2; ++i) {
        CEffectPrim& p = BurstSpark(effect, prim_kind::kBouncingSprite, a, 140);
        p.m_dirMatrix = AngleOnly(p.m_angle);
        p.m_fallSpeed = -float(30 + Roll(90)) / 100;
        // Turns the upward speed into an equal downward one over the life: -0.6 over 12 frames
        // gives 0.1 a frame, zero at frame 6 and +0.6 at frame 12.
        p.m_fallAccel = -2 * p.m_fallSpeed / float(p.m_lifetime);
        SetSprite(p, SpriteBase("particle1"));
    }
    return true;
}

bool SonicBlowSlash(CQvnEffect& effect, int)
{
    if (effect.m_frame != 0) return true;
    SoundCue(effect, "effect\\assasin_sonicblow.wav");
    const int a = Facing(effect);
    CEffectPrim& p = AcrossFacing(effect, a, 12);
    // Turned uses the matrix AcrossFacing has already built, so the step of 2 follows the facing.
    p.m_velocity = Turned({0, -2, 0}, p.m_dirMatrix);
    p.m_offset = p.m_offset + p.m_velocity;  // the slash starts one step out
    // Whole-number division makes coarse steps: x comes out as 0..2 and y as -11..-1, so the slash
    // is always shifted upward.
    const int x = (1 + Roll(10)) / 4;
    const int y = (1 + Roll(20)) / 2 - 11;
    p.m_ownerOffset = {float(x), float(y), 0};
    p.m_speed = 0.4f;
    p.m_speedAccel = -p.m_speed / float(2 * p.m_lifetime);
    p.m_ringParam1 = 7;
    p.m_sizeLimit = 4;
    p.m_height = 3.5f;
    p.m_fadeOutFrame = p.m_lifetime - p.m_lifetime / 2;
    SetTexture(p, "effect\\magic_red.tga");
    return true;
}

bool YellowRingPulse(CQvnEffect& effect, int)
{
    if (effect.m_frame % kPulseEvery != 0) return true;
    CEffectPrim& p = Launch(effect, prim_kind::kConeBand);
    p.m_lifetime = 60;
    p.m_angleSpeed = 1.5f;
    p.m_angleAccel = 0.03f;
    p.m_ringParam1 = 10.5f;
    p.m_ringParam2 = p.m_ringParam3 = -0.12f;
    p.m_ringParam4 = p.m_ringParam5 = 0.003f;
    p.m_sizeLimit = p.m_height = 7.5f;
    p.m_alpha = 240;
    p.m_fadeOutFrame = p.m_lifetime - p.m_lifetime / 2;
    // Overrides the pulse values set above, so this block has to come after them.
    if (effect.m_frame == 0) {
        // The first ring stays, steady, as long as the effect.
        p.m_lifetime = effect.GetLifetime();
        p.m_ringParam2 = p.m_ringParam3 = p.m_ringParam4 = p.m_ringParam5 = 0;
        p.m_angleSpeed = 1.5f;
        p.m_ringParam1 = 11;
        p.m_sizeLimit = 7.5f;
        // Worked out again because the lifetime has changed: an effect of 600 frames gives 540,
        // leaving the last tenth for the fade.
        p.m_fadeOutFrame = p.m_lifetime - p.m_lifetime / 10;
    }
    SetTexture(p, "effect\\ring_yellow.tga");
    return true;
}

bool RingStack(CQvnEffect& effect, int variant)
{
    if (effect.m_frame != 0) return true;
    // Only the low byte counts, so 256 still picks the red texture.
    const char* texture = (variant & 0xff) != 0 ? "effect\\ring_white.tga" : "effect\\magic_red.tga";
    for (int n = 3; n >= 1; --n) {
        // As n falls the rings get wider and lower: m_ringParam1 runs 4, 5, 6 while the height
        // runs 27.5, 15.5, 7.5.
        const int b = 4 - n;
        CEffectPrim& p = Launch(effect, prim_kind::kConeBand);
        p.m_lifetime = effect.GetLifetime();
        p.m_angleSpeed = -3;
        p.m_ringParam1 = float(b + 3);
        p.m_sizeLimit = float(b) + 1.5f;
        p.m_height = float(2 * n * (n + 1) + 1) + 2.5f;
        p.m_rotationSpeed = -0.5f;
        // The gate above lets only frame 0 through, so this is 240 for all three rings.
        p.m_alpha = float(240 - 7 * effect.m_frame);
        SetTexture(p, texture);
    }
    return true;
}

void RisingRing(CQvnEffect& effect, float heightSpeed, int lifetime)
{
    CEffectPrim& p = Launch(effect, prim_kind::kConeBand);
    p.m_lifetime = lifetime;
    p.m_ringParam1 = p.m_sizeLimit = 4.5f;
    p.m_height = 10;
    p.m_heightSpeed = heightSpeed;
    p.m_heightAccel = 0.01f;
    p.m_alpha = 0;
    p.m_alphaMax = 90;
    // Full alpha takes about 20 frames and the fade frame is 10 before the end, so a lifetime
    // under 30 leaves no room to reach it.
    p.m_alphaSpeed = p.m_alphaMax / 20;
    p.m_fadeOutFrame = p.m_lifetime - 10;
    SetTexture(p, "effect\\alpha_down.tga");
}

bool RisingRingEveryFrame(CQvnEffect& effect, int)
{
    // With no gate and a life of 50 frames, about 50 rings overlap once the effect has run that
    // long.
    RisingRing(effect, 1.0f, 50);
    return true;
}

} // namespace qvn
