/*
 * Launches the flashes, sparks and streaks of a hit, a theft or a coin drop. Most routines do all
 * their launching on frame 0 and let the primitives run by themselves; a few launch again on later
 * frames. Those that need a direction read the master's facing once per launch and hand the same
 * angle to the flash and spark helpers, so both agree. Routines that call ProjectMaster do so
 * before their frame test, because it has to run on every frame and not just on the launching one.
 * Accelerations, shrink rates and fade frames are derived from the lifetime, which is therefore
 * set first.
 */
#include "effects/classic/routines/hit_routines.h"

#include "effects/classic/qvn_effect.h"
#include "effects/classic/qvn_effect_steps.h"
#include "effects/classic/reduced_effects.h"
#include "effects/prim/effect_prim.h"

namespace qvn {

namespace {

// The flash ring lying across the master's facing `a`, slowing to half
// speed; the caller sets its size, fade and texture.
CEffectPrim& Flash(CQvnEffect& effect, int a, int lifetime)
{
    CEffectPrim& p = Launch(effect, prim_kind::kConeBand);
    p.m_lifetime = lifetime;
    p.m_angle = float(a);
    p.m_pitch = -90;
    // The matrix is built from the pitch and angle just stored, so a caller that changes either
    // afterwards has to rebuild it.
    p.m_dirMatrix = PitchThenAngle(p.m_pitch, p.m_angle);
    p.m_ownerOffset = {0, -10, 0};
    p.m_speed = 0.7f;
    // With a life of 10 this is -0.035 a frame, which takes 0.35 off the starting 0.7. The
    // lifetime is a divisor and must not be zero; the callers here pass 10 or 15.
    p.m_speedAccel = -p.m_speed / float(2 * p.m_lifetime);
    return p;
}

// A spark thrown ahead of facing `a`: speed (base + r(range)) / 100, a life
// of 6..29 frames, slowing to half speed; shrinking to nothing when asked.
void ForwardSpark(CQvnEffect& effect, int a, int speedBase, int speedRange, bool shrinks)
{
    CEffectPrim& p = Launch(effect, prim_kind::kFlyingSprite);
    // The heading spreads from 40 degrees on one side of the facing to 39 on the other, and the
    // pitch from -50 to 49. Both are set before Spark is called on the primitive.
    p.m_angle = float(a - 40 + Roll(80));
    p.m_pitch = float(Roll(100) - 50);
    Spark(p);
    p.m_speed = float(speedBase + Roll(speedRange)) / 100;
    p.m_lifetime = 6 + Roll(24);
    p.m_speedAccel = -p.m_speed / float(2 * p.m_lifetime);
    p.m_size = float(60 + Roll(100)) / 100;
    // The size reaches zero just as the life ends. The lifetime is at least 6, so the division is
    // always defined.
    if (shrinks) p.m_sizeSpeed = -p.m_size / float(p.m_lifetime);
    // A fade frame of 0 makes the spark fade from its first frame on instead of holding its
    // brightness.
    p.m_fadeOutFrame = 0;
    SetSprite(p, SpriteBase("particle1"));
}

// A spark thrown behind facing `a`, first rising, then falling.
void BackwardSpark(CQvnEffect& effect, int a, bool shrinks)
{
    CEffectPrim& p = Launch(effect, prim_kind::kBouncingSprite);
    // 140 to 219 degrees from the facing is a fan of about 40 degrees either side of straight
    // back.
    p.m_angle = float(a + 140 + Roll(80));
    p.m_pitch = float(Roll(100) - 50);
    Spark(p);
    // Set after Spark so that this matrix, with the angle alone, is the one that stays. The up and
    // down motion comes from m_fallSpeed and not from a tilted heading.
    p.m_dirMatrix = AngleOnly(p.m_angle);
    p.m_lifetime = 6 + Roll(24);
    p.m_speed = float(60 + Roll(90)) / 100;
    p.m_speedAccel = -p.m_speed / float(2 * p.m_lifetime);
    p.m_fallSpeed = -float(30 + Roll(90)) / 100;
    // Twice the speed over the life turns the motion round exactly: -0.6 over 20 frames gains 0.06
    // a frame, stands still at frame 10 and falls at 0.6 by frame 20, back at its starting height.
    p.m_fallAccel = -2 * p.m_fallSpeed / float(p.m_lifetime);
    p.m_size = float(60 + Roll(100)) / 100;
    if (shrinks) p.m_sizeSpeed = -p.m_size / float(p.m_lifetime);
    p.m_fadeOutFrame = 0;
    SetSprite(p, SpriteBase("particle1"));
}

// The lens flash of the hit bursts: a 15-frame flash fading from two
// thirds, growing by `heightSpeed` and `heightAccel`.
void LensFlash(CQvnEffect& effect, int a, float ring, float limit, float heightSpeed, float heightAccel)
{
    CEffectPrim& p = Flash(effect, a, 15);
    p.m_ringParam1 = ring;
    p.m_sizeLimit = limit;
    p.m_heightSpeed = heightSpeed;
    p.m_heightAccel = heightAccel;
    p.m_fadeOutFrame = p.m_lifetime - p.m_lifetime / 3;
    SetTexture(p, "effect\\lens2.tga");
}

// The look of one crossed streak pair. A size is its base plus a roll below its range, so the
// large cross is 20 to 24 wide and 30 to 39 high, the small one 10 to 14 wide and 15 to 19 high.
struct CrossLook {
    const char* wave;
    int widthBase, widthRange, heightBase, heightRange;
    float heightSpeed;
};
constexpr CrossLook kLargeCross{"effect\\EF_hit5.wav", 20, 5, 30, 10, 2.5f};
constexpr CrossLook kSmallCross{"effect\\EF_hit6.wav", 10, 5, 15, 5, 1.7f};

bool HitCross(CQvnEffect& effect, const CrossLook& look)
{
    ProjectMaster(effect);
    if (effect.m_frame != 0) return true;
    SoundCue(effect, look.wave);
    // One random angle is rolled for both streaks, outside the loop, so the cross is turned
    // differently each time but its arms stay 90 degrees apart.
    const int b = Roll(360);
    for (int i = 0; i < 2; ++i) {
        CEffectPrim& p = Launch(effect, prim_kind::kScreenSprite);
        p.m_lifetime = 17;
        p.m_ownerOffset.y = -20;
        p.m_rotation = float(b + 90 * i);
        p.m_rotationSpeed = -5;
        // The negative divisor gives an acceleration against the spin, about 0.196 a frame, so the
        // turn slows from -5 to about -1.67 degrees a frame over the 17 frames.
        p.m_rotationAccel = p.m_rotationSpeed / float(p.m_lifetime) / -1.5f;
        p.m_width = float(look.widthBase + Roll(look.widthRange));
        // Each streak narrows to nothing over its life while its height keeps growing, so it ends
        // as a long thin line. The fade starts at 17 - 8 = 9.
        p.m_widthSpeed = -p.m_width / float(p.m_lifetime);
        p.m_height = float(look.heightBase + Roll(look.heightRange));
        p.m_heightSpeed = look.heightSpeed;
        p.m_heightAccel = 0.5f;
        p.m_fadeOutFrame = p.m_lifetime - p.m_lifetime / 2;
        SetTexture(p, "effect\\lens2.tga");
        p.m_layer[0].m_active = 0;
    }
    return true;
}

} // namespace

bool HitSparks(CQvnEffect& effect, int)
{
    if (effect.m_frame != 0) return true;
    const int a = Facing(effect);
    CEffectPrim& flash = Flash(effect, a, 10);
    flash.m_ringParam1 = 10;
    flash.m_sizeLimit = 5;
    flash.m_height = 3.5f;
    flash.m_fadeOutFrame = flash.m_lifetime - flash.m_lifetime / 2;
    SetTexture(flash, "effect\\ring_blue.tga");
    // Reduced effects keep the flash ring and leave out the sparks.
    if (g_reducedEffects == 1) return true;
    for (int i = 0; i < 2; ++i) ForwardSpark(effect, a, 60, 90, false);
    for (int i = 0; i < 2; ++i) BackwardSpark(effect, a, false);
    return true;
}

// On frame 0 eight streaks are laid round a point 20 above the anchor, one every 45 degrees, with
// up to 15 degrees of scatter in their heading. Even ones use the first lens texture, odd ones the
// second.
bool HitLensRing(CQvnEffect& effect, int)
{
    ProjectMaster(effect);
    if (effect.m_frame != 0) return true;
    SoundCue(effect, "effect\\EF_hit2.wav");
    for (int i = 0; i < 8; ++i) {
        const int g = 45 * i;
        CEffectPrim& p = Launch(effect, prim_kind::kScreenSprite);
        p.m_flags = 1;
        p.m_lifetime = 10 + Roll(20);
        p.m_angle = float(g - 15 + Roll(30));
        p.m_rotation = p.m_angle;
        p.m_speed = float(5 + Roll(45)) / 10;
        p.m_speedAccel = -p.m_speed / float(2 * p.m_lifetime);
        p.m_width = float(5 + Roll(15));
        p.m_height = float(20 + Roll(20));
        p.m_widthSpeed = -p.m_width / float(p.m_lifetime);
        p.m_heightSpeed = 1.5f;
        p.m_heightAccel = 0.25f;
        const float c = float(Roll(5));
        // The start point uses the exact angle g and not the scattered one. It lies 0 to 4 from
        // the centre: g = 0 gives (0, -c - 20), straight above it, and g = 90 gives (c, -20), to
        // its side.
        p.m_ownerOffset = {SinDeg(g) * c, -CosDeg(g) * c - 20, 0};
        p.m_alpha = 0;
        p.m_alphaSpeed = p.m_alphaMax / 8;
        p.m_layer[0].m_active = 0;
        SetTexture(p, i % 2 == 0 ? "effect\\lens1.tga" : "effect\\lens2.tga");
    }
    return true;
}

bool LensRingPulses(CQvnEffect& effect, int arg)
{
    const int f = effect.m_frame;
    if (f < 20 || f > 60 || f % 10 != 0) return true;
    FollowMaster(effect);
    SoundCue(effect, "effect\\EF_EmberPulse.wav");
    return HitLensRing(effect, arg);
}

bool HitFlashBurst(CQvnEffect& effect, int)
{
    if (effect.m_frame != 0) return true;
    SoundCue(effect, "effect\\EF_hit3.wav");
    const int a = Facing(effect);
    // Two flashes from the same facing overlap: a narrow one that grows quickly and a wider one
    // that starts growing at half that speed.
    LensFlash(effect, a, 1.5f, 1.5f, 0.5f, 0.2f);
    LensFlash(effect, a, 4.0f, 1.5f, 0.25f, 0.2f);
    for (int i = 0; i < 8; ++i) ForwardSpark(effect, a, 80, 120, true);
    return true;
}

bool HitFlashSmall(CQvnEffect& effect, int)
{
    ProjectMaster(effect);
    if (effect.m_frame != 0) return true;
    SoundCue(effect, "effect\\EF_hit4.wav");
    const int a = Facing(effect);
    LensFlash(effect, a, 4.0f, 0.5f, 0.25f, 0.15f);
    for (int i = 0; i < 5; ++i) ForwardSpark(effect, a, 60, 90, true);
    return true;
}

bool HitCrossLarge(CQvnEffect& effect, int) { return HitCross(effect, kLargeCross); }

bool HitCrossSmall(CQvnEffect& effect, int) { return HitCross(effect, kSmallCross); }

// Two bands turn against each other at 10 degrees a frame for 55 frames. The first sinks slowly
// while the second shoots up and drops back.
bool DoubleBlueRing(CQvnEffect& effect, int)
{
    if (effect.m_frame != 0) return true;
    CEffectPrim& first = Launch(effect, prim_kind::kConeBand);
    first.m_lifetime = 55;
    first.m_speedAccel = -0.00007f;
    first.m_angleSpeed = -10;
    first.m_ringParam1 = 6;
    first.m_ringParam3 = 0.08f;
    first.m_sizeLimit = 5;
    first.m_height = 6.5f;
    // The height goes from 6.5 to 6.5 - 0.1 * 55 = 1.0, so it stays positive to the end.
    first.m_heightSpeed = -0.1f;
    first.m_alpha = 5;
    first.m_alphaMax = 245;
    // From 5 the alpha reaches its top of 245 after 24 frames, well before the fade-out at 55 - 11
    // = 44.
    first.m_alphaSpeed = 10;
    first.m_fadeOutFrame = first.m_lifetime - first.m_lifetime / 5;
    SetTexture(first, "effect\\ring_blue.tga");

    CEffectPrim& second = Launch(effect, prim_kind::kConeBand);
    second.m_lifetime = 55;
    second.m_spread = 45;
    second.m_angleSpeed = 10;
    second.m_ringParam1 = 4.5f;
    second.m_sizeLimit = 4.5f;
    second.m_heightSpeed = 2.5f;
    // The growth stops halfway, at about frame 27, with roughly 34 added to the height, and is
    // undone by frame 55. The fade starts at 55 - 18 = 37, while the band is already shrinking.
    second.m_heightAccel = -2 * second.m_heightSpeed / float(second.m_lifetime);
    second.m_alpha = 160;
    second.m_fadeOutFrame = second.m_lifetime - second.m_lifetime / 3;
    SetTexture(second, "effect\\ring_blue.tga");
    return true;
}

bool SpinningRings(CQvnEffect& effect, int)
{
    const int f = effect.m_frame;
    if (f != 0 && f != 5) return true;
    const int a = Facing(effect);
    CEffectPrim& ring = Launch(effect, prim_kind::kConeBand);
    // Taking f off the lifetime makes both rings end on frame 20 of the effect. The second one
    // starts 100 degrees further round and a little dimmer, with alpha 205 against 240.
    ring.m_lifetime = 20 - f;
    ring.m_angle = float(a + 20 * f);
    ring.m_dirMatrix = PitchThenAngle(0, ring.m_angle);
    ring.m_ringParam1 = 8;
    ring.m_ringParam2 = 0.5f;
    ring.m_ringParam3 = 0.5f;
    ring.m_ringParam4 = -0.03f;
    ring.m_ringParam5 = -0.03f;
    ring.m_sizeLimit = 3;
    ring.m_height = 3.5f;
    ring.m_alpha = float(240 - 7 * f);
    ring.m_fadeOutFrame = ring.m_lifetime - ring.m_lifetime / 2;
    SetTexture(ring, "effect\\ring_blue.tga");
    if (f != 0) return true;

    CEffectPrim& glow = Launch(effect, prim_kind::kFlyingRing);
    glow.m_lifetime = 50;
    glow.m_renderFlags |= 0x200;
    glow.m_pitch = 90;
    glow.m_radius = 8;
    glow.m_radiusSpeed = 0.7f;
    // This brings the widening to a stop after 30 frames, 5 before the glow begins to fade.
    glow.m_radiusAccel = -glow.m_radiusSpeed / 30;
    glow.m_sizeLimit = 5;
    glow.m_changeFrame = 20;
    glow.m_nextSpeedAccel = 0;
    glow.m_nextSpeed = 0.08f;
    glow.m_alpha = 45;
    glow.m_fadeOutFrame = 35;
    glow.FillSegmentHistory();
    SetTexture(glow, "effect\\ring_yellow.tga");
    return true;
}

bool RepeatedSlash(CQvnEffect& effect, int)
{
    const int f = effect.m_frame;
    // m_option is the number of slashes, 20 frames apart: 3 gives frames 0, 20 and 40. Zero or
    // less launches nothing.
    if (f % 20 != 0 || f >= 20 * effect.m_option) return true;
    // The facing is read again for each slash, so a master that turns in between is followed.
    const int a = Facing(effect);
    CEffectPrim& slash = Flash(effect, a, 15);
    // Each slash is 2 larger than the last in both values: 11 and 6, then 13 and 8, then 15 and
    // 10.
    slash.m_ringParam1 = 11 + 0.1f * float(f);
    slash.m_sizeLimit = 6 + 0.1f * float(f);
    slash.m_height = 2.5f;
    slash.m_fadeOutFrame = slash.m_lifetime - slash.m_lifetime / 2;
    SetTexture(slash, "effect\\ring_yellow.tga");
    // The first slash has only its ring; sparks to the front and back come with the later ones.
    if (f < 1) return true;
    for (int i = 0; i < 4; ++i) ForwardSpark(effect, a, 60, 90, true);
    for (int i = 0; i < 4; ++i) BackwardSpark(effect, a, true);
    return true;
}

bool Steal(CQvnEffect& effect, int)
{
    if (effect.m_frame != 0) return true;
    SoundCue(effect, "effect\\EF_Steal.wav");
    for (int i = 0; i < 10; ++i) {
        CEffectPrim& p = Launch(effect, prim_kind::kBouncingSprite);
        p.m_angle = float(Roll(360));
        p.m_pitch = float(Roll(100) - 50);
        Spark(p);
        p.m_segmentCount = 1;
        p.m_dirMatrix = AngleOnly(p.m_angle);
        // The sparkles take the effect's whole lifetime, and the slowing, the arc and the
        // shrinking are all divided by it, so it must not be zero. They rise, return to their
        // starting height and shrink to nothing just as it runs out.
        p.m_lifetime = effect.m_lifetime;
        p.m_speed = float(50 + Roll(50)) / 100;
        p.m_speedAccel = -p.m_speed / float(2 * p.m_lifetime);
        p.m_fallSpeed = -float(60 + Roll(90)) / 100;
        p.m_fallAccel = -2 * p.m_fallSpeed / float(p.m_lifetime);
        p.m_size = float(100 + Roll(100)) / 100;
        p.m_sizeSpeed = -p.m_size / float(p.m_lifetime);
        p.m_fadeOutFrame = p.m_lifetime - p.m_lifetime / 3;
        SetSprite(p, SpriteBase("particle7"));
    }
    return true;
}

bool CoinScatter(CQvnEffect& effect, int)
{
    // The coins come once, on frame 20, and are left out with reduced effects. The animation below
    // still plays in that case.
    if (effect.m_frame == 20 && g_reducedEffects != 1) {
        for (int i = 0; i < 5; ++i) {
            CEffectPrim& p = Launch(effect, prim_kind::kBouncingSprite);
            p.m_lifetime = 40 + Roll(30);
            // Coins leave in one of twelve directions 30 degrees apart, so two of them can share a
            // direction.
            p.m_angle = float(30 * Roll(12));
            p.m_dirMatrix = AngleOnly(p.m_angle);
            const float d = float(2 + Roll(2));
            p.m_ownerOffset = Turned({0, 0, d}, p.m_dirMatrix) + C3dVector{0, -10, 0};
            p.m_speed = float(50 + Roll(50)) / 100;
            p.m_speedAccel = p.m_speed / float(p.m_lifetime) / -3.5f;
            p.m_fallSpeed = -float(50 + Roll(100)) / 25;
            // Four times the speed over the life makes the arc shorter than the life: -4 over 40
            // frames gains 0.4 a frame, tops out at frame 10 and is back at launch height by frame
            // 20, which leaves the second half for bouncing.
            p.m_fallAccel = -4 * p.m_fallSpeed / float(p.m_lifetime);
            p.m_size = 2.0f;
            p.m_fadeOutFrame = p.m_lifetime - p.m_lifetime / 3;
            p.m_coinSound = 1;
            p.m_frameDelay = 1;
            p.m_segmentCount = 2;
            // The coin sprite.
            SetSprite(p, SpriteBase("\xb5\xbf\xc0\xfc"));
        }
    }
    effect.ProcessStrAnimation(0, -80, 0);
    // From frame 100 on this returns false and so ends the effect, whatever its lifetime.
    return effect.m_frame < 100;
}

} // namespace qvn
