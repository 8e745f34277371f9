/*
 * Launches the light columns, rings and motes of effects that stand on an actor. Each routine runs
 * for one frame of the effect, uses effect.m_frame to decide what to launch, and returns true. A
 * primitive is set up right after Launch, and its speeds and accelerations then play out over its
 * own m_lifetime. Many values are derived from fields set a few lines earlier, above all
 * m_lifetime, so the order of assignments matters and a lifetime used as a divisor must not be
 * zero. Up is negative: a negative y offset lies above the anchor and a negative m_fallSpeed
 * climbs.
 */
#include "effects/classic/routines/heal_routines.h"

#include "effects/classic/qvn_effect.h"
#include "effects/classic/qvn_effect_steps.h"
#include "effects/classic/reduced_effects.h"
#include "effects/prim/effect_prim.h"

namespace qvn {

namespace {

constexpr const char* kHealWave = "_heal_effect.wav";
constexpr const char* kSoftLight = "effect\\alpha_down.tga";

// A mote on a circle of `radius` round the anchor, at a random angle: the
// launch's first half. The caller sets the climb (m_fallSpeed) and what
// else it needs, then finishes it.
CEffectPrim& StartMote(CQvnEffect& effect, float radius, int lifetime)
{
    // Radius, lifetime and angle are set here because FinishMote derives the matrix, the start
    // offset and the fade from them. Changing one of them after FinishMote would leave those
    // derived values stale.
    CEffectPrim& p = Launch(effect, prim_kind::kSpiralSprite);
    p.m_radius = radius;
    p.m_lifetime = lifetime;
    p.m_angle = float(Roll(360));
    return p;
}

// The mote's second half: its climb slowing by `fallAccel`, placed on its
// circle `y0` above the anchor, its size, fading from two thirds of its
// life, its sprite.
void FinishMote(CEffectPrim& p, float fallAccel, float size, const char* sprite, float y0 = 0)
{
    p.m_fallAccel = fallAccel;
    p.m_dirMatrix = AngleOnly(p.m_angle);
    p.m_ownerOffset = Turned({0, y0, p.m_radius}, p.m_dirMatrix);
    p.m_size = size;
    // The division is in whole frames: a life of 50 starts to fade at 50 - 16 = 34.
    p.m_fadeOutFrame = p.m_lifetime - p.m_lifetime / 3;
    SetSprite(p, SpriteBase(sprite));
}

// The climb that slows by two thirds over the life.
float EasingClimb(const CEffectPrim& p) { return p.m_fallSpeed / float(p.m_lifetime) / -1.5f; }

// A mote climbing at `speed`, easing off.
void RisingMote(CQvnEffect& effect, float radius, int lifetime, float speed, float size, const char* sprite)
{
    CEffectPrim& p = StartMote(effect, radius, lifetime);
    // The speed has to be stored before EasingClimb reads it back. With -1.2 over 50 frames the
    // acceleration is 0.016, which takes off 0.8 and leaves a climb of -0.4 at the end.
    p.m_fallSpeed = speed;
    FinishMote(p, EasingClimb(p), size, sprite);
}

// A column of soft light fading in over 30 frames and out over the last 20.
CEffectPrim& LightColumn(CQvnEffect& effect, int lifetime, float ring, float height, float alphaMax)
{
    CEffectPrim& p = Launch(effect, prim_kind::kConeBand);
    p.m_lifetime = lifetime;
    p.m_ringParam1 = ring;
    p.m_sizeLimit = ring;
    p.m_height = height;
    p.m_alpha = 0;
    p.m_alphaMax = alphaMax;
    // Dividing the peak by 30 makes columns of different strength reach full alpha together: a
    // peak of 90 gains 3 a frame. The fade-out starts 20 frames before the end, so a lifetime
    // below 50 would let the two fades overlap.
    p.m_alphaSpeed = p.m_alphaMax / 30;
    p.m_fadeOutFrame = p.m_lifetime - 20;
    return p;
}

// Every 5th frame, every 15th while effects are reduced.
bool OnSparseFrame(int frame) { return frame % (g_reducedEffects == 1 ? 15 : 5) == 0; }

// The trail of a ring kind filled, then its texture.
void RingTexture(CEffectPrim& p, const char* texture)
{
    p.FillSegmentHistory();
    SetTexture(p, texture);
}

} // namespace

bool Heal(CQvnEffect& effect, int)
{
    FollowMaster(effect);
    if (effect.m_frame == 0) {
        effect.m_lifetime = 100;
        CEffectPrim& column = LightColumn(effect, 100, 4.5f, 35, 90);
        SetTexture(column, kSoftLight);
        SoundCue(effect, kHealWave);
    }
    // Reduced effects keep the column and the sound and drop only the motes.
    if (g_reducedEffects == 1) return true;
    if (effect.m_frame % 9 == 0) RisingMote(effect, 3, 50, -1.2f, 0.55f, "particle1");
    return true;
}

// Three nested columns, each wider, taller and brighter than the one before, share one anchor and
// turn at the same speed. Motes follow on every second frame, whether or not effects are reduced.
bool HealLarge(CQvnEffect& effect, int)
{
    FollowMaster(effect);
    if (effect.m_frame == 0) {
        effect.m_lifetime = 100;
        struct Column {
            float ring, height, alphaMax;
        };
        constexpr Column kColumns[] = {{2.5f, 15, 16}, {3.5f, 25, 32}, {4.5f, 35, 64}};
        for (const Column& c : kColumns) {
            CEffectPrim& p = LightColumn(effect, &c == kColumns ? 100 : effect.m_lifetime, c.ring, c.height, c.alphaMax);
            p.m_angleSpeed = 5;
            p.m_red = 32, p.m_green = 176, p.m_blue = 232;
            SetTexture(p, kSoftLight);
        }
        SoundCue(effect, kHealWave);
    }
    if (effect.m_frame % 2 == 0) RisingMote(effect, 3, 30, -1.2f, 0.55f, "particle2");
    return true;
}

bool YellowRingAura(CQvnEffect& effect, int)
{
    if (effect.m_frame % 20 == 0) {
        CEffectPrim& p = Launch(effect, prim_kind::kFlyingRing);
        p.m_lifetime = effect.m_lifetime;
        p.m_renderFlags |= 0x200;
        p.m_radius = 2.0f;
        p.m_spread = 22.5f;
        p.m_sizeLimit = 10;
        p.m_pitch = 90;
        p.m_dirMatrix.MakeRotateX(p.m_pitch / 180 * 3.141592f);
        p.m_radiusSpeed = 1.25f;
        // Over the whole life this takes off half the speed, so the ring still widens at 0.625 a
        // frame when it ends.
        p.m_radiusAccel = -p.m_radiusSpeed / float(2 * p.m_lifetime);
        p.m_alpha = 200;
        p.m_fadeOutFrame = p.m_lifetime - p.m_lifetime / 2;
        RingTexture(p, "EFFECT\\RING_YELLOW.TGA");
    }
    if (effect.m_frame % 2 == 0) {
        // Integer division turns the roll into 0 or 1, which picks one of two orbits: radius 1 at
        // 3 degrees a frame, or radius 1.7 at 6 degrees a frame.
        const int c = Roll(200) / 100;
        CEffectPrim& p = StartMote(effect, 0.7f * float(c) + 1, 40);
        p.m_angleSpeed = float(3 * c + 3);
        // The result runs from 0.60 down to -1.79, so rolls below 60 sink and rolls above 60
        // climb. The acceleration passed below has the opposite sign to the speed, so it halves
        // either motion over the 40 frames.
        p.m_fallSpeed = float(60 - Roll(240)) / 100;
        FinishMote(p, -p.m_fallSpeed / float(2 * p.m_lifetime), 0.2f, "particle1");
    }
    return true;
}

bool YellowPillarAura(CQvnEffect& effect, int)
{
    if (effect.m_frame == 0) {
        CEffectPrim& ring = Launch(effect, prim_kind::kFlyingRing);
        ring.m_lifetime = effect.m_lifetime;
        ring.m_spread = 22.5f;
        ring.m_size = 7.0f;
        ring.m_pitch = 90;
        ring.m_dirMatrix = PitchOnly(90);
        ring.m_alpha = 128;
        ring.m_fadeOutFrame = ring.m_lifetime - ring.m_lifetime / 3;
        RingTexture(ring, "effect\\ring_yellow.tga");

        CEffectPrim& pillar = Launch(effect, prim_kind::kConeBand);
        pillar.m_lifetime = effect.m_lifetime;
        pillar.m_ringParam1 = pillar.m_sizeLimit = 6;
        pillar.m_heightSpeed = 2.0f;
        // Same easing as the motes: the growth loses two thirds of its speed over the life, from
        // 2.0 to about 0.67 a frame. The lifetime comes from the effect and must already be set on
        // it.
        pillar.m_heightAccel = pillar.m_heightSpeed / float(pillar.m_lifetime) / -1.5f;
        pillar.m_heightLimit = 50;
        pillar.m_alpha = 128;
        pillar.m_fadeOutFrame = pillar.m_lifetime - pillar.m_lifetime / 3;
        SetTexture(pillar, kSoftLight);
    }
    if (OnSparseFrame(effect.m_frame)) {
        CEffectPrim& p = Launch(effect, prim_kind::kCrossPanels);
        p.m_lifetime = 50;
        PlaceAround(p, 0, 2, 5, 90);
        p.m_speed = 2.0f;
        p.m_width = 7.0f;
        p.m_height = 0.25f;
        SetTexture(p, kSoftLight);
        p.m_layer[0].m_active = 0;
    }
    return true;
}

bool Detoxication(CQvnEffect& effect, int)
{
    // Frame 0 is a multiple of both 5 and 15, so it passes this test even with reduced effects.
    // The sound cue below depends on that.
    if (!OnSparseFrame(effect.m_frame)) return true;
    if (effect.m_frame == 0) SoundCue(effect, "effect\\EF_Detoxication.wav");
    CEffectPrim& p = Launch(effect, prim_kind::kFlyingSprite);
    p.m_lifetime = 40;
    p.m_alpha = 0;
    PlaceAround(p, 0, 2, 6, 90);
    p.m_speed = float(30 + Roll(30)) / 100;
    p.m_speedAccel = -p.m_speed / float(2 * p.m_lifetime);
    p.m_size = float(40 + Roll(50)) / 100;
    p.m_rotationSpeed = 3;
    // The mote needs 10 frames to fade in and starts to fade out at 40 - 8 = 32, which leaves
    // about 22 frames at full strength.
    p.m_alphaSpeed = p.m_alphaMax / 10;
    p.m_fadeOutFrame = p.m_lifetime - p.m_lifetime / 5;
    SetSprite(p, SpriteBase("particle2"));
    return true;
}

bool Blessing(CQvnEffect& effect, int)
{
    FollowMaster(effect);
    const int f = effect.m_frame;
    if (f == 0) {
        SoundCue(effect, "effect\\EF_Blessing.wav");
        CEffectPrim& p = Launch(effect, prim_kind::kFlyingRing);
        p.m_lifetime = effect.m_lifetime;
        p.m_flags |= 1;
        p.m_renderFlags |= 0x200;
        p.m_radius = 10;
        p.m_pitch = 90;
        p.m_red = 32, p.m_green = 176, p.m_blue = 232;
        p.m_alpha = 0;
        p.m_alphaMax = 100;
        p.m_alphaSpeed = p.m_alphaMax / 30;
        p.m_fadeOutFrame = p.m_lifetime - 30;
        RingTexture(p, kSoftLight);
    }
    if (f == 0 || f == 3 || f == 6 || f == 9) {
        CEffectPrim& p = Launch(effect, prim_kind::kFlyingSprite);
        p.m_lifetime = effect.m_lifetime;
        p.m_frameDelay = 2;
        // Four copies of the same sprite start 3 frames apart with alpha 200, 182, 164 and 146, so
        // the later ones trail the first as dimmer echoes. Each has the full lifetime, so they
        // also end 3 frames apart.
        p.m_alpha = float(200 - 6 * f);
        p.m_ownerOffset = {0, -25, 0};
        // The blessing's own sprite.
        SetSprite(p, SpriteBase("\xc3\xe0\xba\xb9"));
    }
    if (f % 4 == 0) {
        CEffectPrim& p = Launch(effect, prim_kind::kFlyingSprite);
        p.m_lifetime = 80;
        p.m_flags |= 0x80;
        PlaceAround(p, -25, 2, 7, -90);
        p.m_speed = float(20 + Roll(20)) / 100;
        p.m_speedAccel = -p.m_speed / float(2 * p.m_lifetime);
        p.m_alpha = 0;
        p.m_size = 0.5f;
        p.m_fadeOutFrame = p.m_lifetime - p.m_lifetime / 5;
        p.m_alphaSpeed = p.m_alphaMax / 10;
        SetSprite(p, SpriteBase("particle6"));
    }
    return true;
}

bool LoopingAura(CQvnEffect& effect, int)
{
    constexpr int kCycle = 145;
    // The counter is reset before f is read, so the call that finds 145 already runs as frame 0
    // and launches the next cycle's ring. Reading f first would skip that launch.
    if (effect.m_frame == kCycle) effect.m_frame = 0;
    const int f = effect.m_frame;
    if (f == 0) {
        CEffectPrim& p = Launch(effect, prim_kind::kFlyingRing);
        // The ring outlives the 145-frame cycle by 13 frames. It begins to fade at 148, which is
        // frame 3 of the next cycle, while the new ring fades in over its first 10 frames, so the
        // light passes from one to the other without a gap.
        p.m_lifetime = 158;
        p.m_flags |= 1;
        p.m_radius = 15;
        p.m_ownerOffset.y = -1;
        p.m_pitch = 90;
        p.m_alpha = 0;
        p.m_alphaMax = 128;
        p.m_alphaSpeed = p.m_alphaMax / 10;
        p.m_fadeOutFrame = p.m_lifetime - 10;
        RingTexture(p, kSoftLight);
    }
    // Contracting rings start on frames 0, 28, 56, 84 and 112. The upper bound keeps out 140,
    // which would come only 5 frames before the cycle starts over.
    if (f % 28 == 0 && f < 117) {
        CEffectPrim& p = Launch(effect, prim_kind::kFlyingRing);
        p.m_lifetime = 80;
        p.m_sizeLimit = 4;
        p.m_pitch = 90;
        p.m_ownerOffset.y = -1;
        p.m_dirMatrix = PitchOnly(90);
        p.m_radius = 14;
        // At this speed the ring closes from 14 to 14 - 0.15 * 80 = 2 within its life, so the
        // radius stays above zero.
        p.m_radiusSpeed = -0.15f;
        p.m_alpha = 5;
        p.m_alphaMax = 200;
        p.m_alphaSpeed = 10;
        p.m_keyFrames = {20};
        p.m_keyValues = {0};
        p.m_fadeOutFrame = p.m_lifetime - p.m_lifetime / 5;
        RingTexture(p, "effect\\ring_blue.tga");
    }
    if (f % 10 == 0) {
        const int c = Roll(200) / 100;
        CEffectPrim& p = StartMote(effect, 0.75f * float(c) + 5, 130);
        p.m_radiusSpeed = 0.0005f;
        p.m_angleSpeed = 2.0f;
        p.m_fallSpeed = -0.2f;
        FinishMote(p, EasingClimb(p), 0.7f, "particle1");
    }
    return true;
}

namespace {

// A mote that spirals out from the anchor, 30 above it.
CEffectPrim& SpiralMote(CQvnEffect& effect, float radiusSpeed, float fallSpeed, float angleSpeed)
{
    CEffectPrim& p = Launch(effect, prim_kind::kSpiralSprite);
    p.m_lifetime = 300;
    p.m_radius = 0.1f;
    p.m_radiusSpeed = radiusSpeed;
    p.m_fallSpeed = fallSpeed;
    p.m_angle = 2.0f;
    p.m_angleSpeed = angleSpeed;
    p.m_angleAccel = -0.01f;
    p.m_size = 1.2f;
    // The 2 here repeats m_angle above. The two must stay equal, or the start offset would not
    // match the angle the mote circles from.
    p.m_dirMatrix = AngleOnly(2);
    p.m_ownerOffset = Turned({0, -30, p.m_radius}, p.m_dirMatrix);
    return p;
}

} // namespace

bool SlowSpiral(CQvnEffect& effect, int)
{
    if (effect.m_frame % 130 != 0) return true;
    effect.m_lifetime = 200;
    CEffectPrim& p = SpiralMote(effect, 0.2f, 0.1f, 15);
    // The mote starts 30 above the anchor and sinks ever faster. Starting from 0.1 a frame and
    // gaining 0.005, it covers those 30 in about 90 frames.
    p.m_fallAccel = 0.005f;
    SetSprite(p, SpriteBase("particle1"));
    return true;
}

bool ShrinkingSpiral(CQvnEffect& effect, int)
{
    FollowMaster(effect);
    if (effect.m_frame % 10 != 0) return true;
    // The lifetime is rewritten at each launch: 500 on frame 0, 490 on frame 10 and so on.
    effect.m_lifetime = 500 - effect.m_frame;
    CEffectPrim& p = SpiralMote(effect, 0.15f, 0.15f, 8);
    p.m_useRadiusKeys = 1;
    p.m_keyIndex = 0;
    p.m_keyFrames = {95};
    // The key at frame 95 turns the radius speed from 0.15 to -0.15. The spiral widens to about
    // 0.1 + 0.15 * 95 = 14.35 and closes again near frame 190, about when a sink of 0.15 a frame
    // has used up the 30 of height.
    p.m_keyValues = {-0.15f};
    p.m_keyValues2 = {p.m_radiusAccel, 0.0f};
    SetSprite(p, SpriteBase("particle1"));
    return true;
}

// Two bursts of twelve motes, on frames 0 and 7, are thrown up at random angles and drift outwards
// as they go.
bool RemoveTrap(CQvnEffect& effect, int)
{
    const int f = effect.m_frame;
    if (f == 0) SoundCue(effect, "effect\\hunter_removetrap.wav");
    if (f != 0 && f != 7) return true;
    for (int i = 0; i < 12; ++i) {
        CEffectPrim& p = Launch(effect, prim_kind::kSpiralSprite);
        p.m_lifetime = 50;
        p.m_radiusSpeed = 0.2f;
        p.m_fallSpeed = -2.0f;
        // The climb of 2 a frame is used up after about 23 to 25 frames, so the mote tops out near
        // the middle of its 50 frames and then drops. The small random part keeps the motes from
        // moving in step.
        p.m_fallAccel = 0.08f + float(Roll(10)) / 1000;
        p.m_angle = float(Roll(360));
        p.m_size = 0.8f;
        p.m_dirMatrix = AngleOnly(p.m_angle);
        p.m_ownerOffset = Turned({0, 0, p.m_radius}, p.m_dirMatrix);
        p.m_fadeOutFrame = 35;
        SetSprite(p, SpriteBase("particle1"));
    }
    return true;
}

} // namespace qvn
