/*
 * These routines read the effect's frame counter to decide when to launch sprite primitives, and
 * give each primitive the speed, fade and lifetime values it then runs on. RisingMote serves the
 * two poison routines and Sparks the two seeking ones, so those callers differ just in cadence,
 * sound and the numbers they pass; the rest fill in their primitive themselves. They are meant to
 * be called on every frame, since a launch is tied to an exact frame number or a multiple. Only
 * Ostelvia can return false.
 */
#include "effects/classic/routines/sprite_motes.h"

#include <algorithm>
#include <iterator>

#include "effects/classic/qvn_effect.h"
#include "effects/classic/qvn_effect_steps.h"
#include "effects/prim/effect_prim.h"

namespace qvn {

namespace {

constexpr int kMoteLifetime = 40;
constexpr int kSparkLifetime = 60;
constexpr int kOstelviaLifetime = 400;
constexpr int kDrawnOnTop = 0x200;
// The chimney's smoke sprite, "굴뚝연기" in the client's code page.
constexpr const char* kChimneySmoke = "\xb1\xbc\xb6\xd2\xbf\xac\xb1\xe2";

// Whole-number draws: speed (base + r(range)) / 100, size (base + r(range))
// / divisor.
struct MoteRule {
    int speedBase, speedRange;
    int sizeBase, sizeRange, sizeDivisor;
};

// A mote 2..7 units from the effect in a random direction on the ground,
// standing up, rising and slowing to half speed, fading in over 10 frames.
void RisingMote(CQvnEffect& effect, const MoteRule& rule)
{
    CEffectPrim& p = Launch(effect, prim_kind::kFlyingSprite);
    p.m_lifetime = kMoteLifetime;
    // The direction matrix serves twice: first as a random heading to turn the offset, then, two
    // lines down, as the upward flight direction. Swapping the steps would put the motes in the
    // wrong place.
    p.m_dirMatrix = AngleOnly(float(Roll(360)));
    p.m_ownerOffset = Turned({0, 0, float(2 + Roll(6))}, p.m_dirMatrix);
    p.m_dirMatrix = PitchOnly(90);
    p.m_speed = float(rule.speedBase + Roll(rule.speedRange)) / 100;
    // Over T frames this takes off v / (2T) * T, half the speed: 0.4 becomes 0.2 after 40 frames,
    // at -0.005 a frame.
    p.m_speedAccel = -p.m_speed / float(2 * p.m_lifetime);
    p.m_size = float(rule.sizeBase + Roll(rule.sizeRange)) / float(rule.sizeDivisor);
    p.m_rotationSpeed = 3;
    p.m_alpha = 0;
    p.m_alphaSpeed = p.m_alphaMax / 10;
    // The last fifth of the life is the fade: from frame 32 of 40.
    p.m_fadeOutFrame = p.m_lifetime - p.m_lifetime / 5;
    SetSprite(p, SpriteBase("particle3"));
}

// Sparks that arc to the effect's target point and land there at the end
// of their life, falling and pitching as they go.
void Sparks(CQvnEffect& effect, int count, int red, int green, int blue)
{
    // The frame test sits in here so that the callers can run on every frame and still launch a
    // single burst.
    if (effect.m_frame != 0) return;
    for (int i = 0; i < count; ++i) {
        CEffectPrim& p = Launch(effect, prim_kind::kCirclingSprite);
        p.m_lifetime = kSparkLifetime;
        // The lifetime has to be set before this call, which takes it as an argument, and the
        // radius is read for the speed just after it.
        BoltToward(effect, p, p.m_lifetime);
        p.m_speed = 2 * p.m_radius / float(p.m_lifetime);
        p.m_fallSpeed = 2;
        // The fall speed runs from 2 through 0 at frame 30 to -2 at frame 60, so the vertical
        // movement cancels out over the life. The pitch speed below mirrors it, from -2 to 2.
        p.m_fallAccel = -2 * p.m_fallSpeed / float(p.m_lifetime);
        p.m_pitchSpeed = -2;
        p.m_pitchAccel = -2 * p.m_pitchSpeed / float(p.m_lifetime);
        p.m_rotation = float(-90 + 90 * i);
        p.m_red = red;
        p.m_green = green;
        p.m_blue = blue;
        p.m_size = 1.7f;
        p.m_segmentCount = 7;
        SetSprite(p, SpriteBase("particle1"));
    }
}

} // namespace

bool PoisonSparkle(CQvnEffect& effect, int variant)
{
    const bool small = variant == 1;
    if (effect.m_frame == 0 && !small) {
        SoundCue(effect, "effect\\assasin_enchantpoison.wav");
        SoundCue(effect, "effect\\EF_PoisonAttack.wav");
    }
    if (effect.m_frame % (small ? 9 : 5) != 0) return true;
    // Speeds come out at 0.30 to 0.59; sizes at 0.40 to 0.89, or about 0.24 to 0.52 for the small
    // variant with its larger divisor.
    RisingMote(effect, {30, 30, 40, 50, small ? 170 : 100});
    return true;
}

bool PoisonMist(CQvnEffect& effect, int)
{
    // The wave repeats at widening gaps of 5, 6, 7, 8 and 14 frames, independently of the motes,
    // which come every third frame.
    constexpr int kWaveFrames[] = {0, 5, 11, 18, 26, 40};
    if (std::find(std::begin(kWaveFrames), std::end(kWaveFrames), effect.m_frame) != std::end(kWaveFrames))
        SoundCue(effect, "effect\\assasin_enchantpoison.wav");
    if (effect.m_frame % 3 == 0) RisingMote(effect, {30, 50, 20, 20, 100});
    return true;
}

bool DustPuffs(CQvnEffect& effect, int)
{
    if (effect.m_frame % 5 != 0) return true;
    CEffectPrim& p = Launch(effect, prim_kind::kFlyingSprite);
    // With a life of 10 frames and a launch every 5, about two puffs overlap at a time. Each
    // starts at alpha 70 instead of 0, because there is little time to fade in.
    p.m_lifetime = 10;
    p.m_dirMatrix = PitchOnly(90);
    p.m_speed = float(20 + Roll(20)) / 80;
    p.m_speedAccel = -p.m_speed / float(2 * p.m_lifetime);
    p.m_size = 0.8f;
    p.m_rotationSpeed = 3;
    p.m_alpha = 70;
    p.m_alphaSpeed = p.m_alphaMax / 10;
    p.m_fadeOutFrame = p.m_lifetime - p.m_lifetime / 5;
    SetSprite(p, SpriteBase("particle3"));
    return true;
}

bool ChimneySmokePuff(CQvnEffect& effect, int)
{
    // Runs before the frame test, so the effect keeps following its master after the single puff
    // has been launched.
    FollowMaster(effect);
    if (effect.m_frame != 0) return true;
    // The smoke stands where the launcher placed the effect from the master.
    const C3dVector& at = effect.m_targetPos;
    CEffectPrim& p = *effect.LaunchEffectPrim(prim_kind::kFlyingSprite, at.x, at.y, at.z);
    effect.m_lastPrim = &p;
    p.m_lifetime = effect.GetLifetime();
    p.m_rotationSpeed = 0.75f;
    // A pitch of 75 to 104 keeps the smoke within 15 degrees of straight up, which is 90; the
    // random angle then picks the side it leans to.
    const float pitch = float(75 + Roll(30));
    const float angle = float(Roll(360));
    p.m_dirMatrix = PitchThenAngle(pitch, angle);
    p.m_ownerOffset.y = -9;
    p.m_speed = float(3 + Roll(3)) / 10;
    p.m_size = 1.5f;
    p.m_fadeOutFrame = p.m_lifetime - p.m_lifetime / 3;
    SetSprite(p, SpriteBase(kChimneySmoke));
    return true;
}

bool DarkBreath(CQvnEffect& effect, int)
{
    if (effect.m_frame != 0) return true;
    CEffectPrim& p = Launch(effect, prim_kind::kFlyingSprite);
    p.m_lifetime = 65;
    p.m_renderFlags |= kDrawnOnTop;
    p.m_ownerOffset.y = -20;
    p.m_size = 0.8f;
    p.m_frameDelay = 1;
    p.m_green = p.m_blue = 0;  // tinted red
    p.m_fadeOutFrame = 60;
    SetSprite(p, SpriteBase("DarkBreath"));
    return true;
}

bool SeekingSparks(CQvnEffect& effect, int count)
{
    Sparks(effect, count, 250, 100, 100);
    return true;
}

bool SeekingSparksBlue(CQvnEffect& effect, int)
{
    Sparks(effect, 3, 100, 100, 250);
    return true;
}

bool Ostelvia(CQvnEffect& effect, int)
{
    const int f = effect.m_frame;
    if (f == 70) SoundCue(effect, "effect\\priest_ostelvia.wav");
    // Launches on frames 65, 70, ... 135, fifteen motes in all.
    if (f % 5 == 0 && f > 60 && f < 140) {
        // From the first launch on, the effect's lifetime is 400 whatever it was before. A
        // lifetime shorter than 65 ends the effect before this line is reached.
        effect.SetLifetime(kOstelviaLifetime);
        CEffectPrim& p = Launch(effect, prim_kind::kSpiralSprite);
        p.m_lifetime = 40;
        p.m_radius = 1.5f;
        p.m_fallSpeed = 0.19f;
        p.m_fallAccel = 0.01f;
        p.m_angle = float(Roll(360));
        p.m_size = 1.2f;
        p.m_dirMatrix = AngleOnly(p.m_angle);
        // Needs both the radius and the matrix set above: the mote starts on its circle, 30 units
        // up, as negative y is upward.
        p.m_ownerOffset = Turned({0, -30, p.m_radius}, p.m_dirMatrix);
        p.m_fadeOutFrame = 30;
        SetSprite(p, SpriteBase("particle1"));
    }
    // Tested before the clip is stepped, so the ending frame does not advance the animation.
    if (effect.m_frame == effect.GetLifetime()) return false;
    effect.ProcessStrAnimation(0, -80, 0);
    return true;
}

} // namespace qvn
