/*
 * Launches bolts and balls that fly from the effect to its target. Each routine picks its
 * launching frames from effect.m_frame and builds every missile through BoltArc, for an arcing
 * flight, or SeekingBall, for a straight one. The afterimages of a ball are separate, dimmer balls
 * launched a few frames later on the same course.
 */
#include "effects/classic/routines/missile_routines.h"

#include <cstdint>
#include <string>

#include "effects/classic/qvn_effect.h"
#include "effects/classic/qvn_effect_steps.h"
#include "effects/prim/effect_prim.h"

namespace qvn {

namespace {

constexpr int kBoltLifetime = 40;
// 0x20: the sprite turns with the camera; 0x100: it ends on reaching the target.
constexpr uint32_t kSeekingFlags = 0x120;
constexpr const char* kFireBallWave = "effect\\EF_FireBall.wav";

// The arc of a bolt: it rises and falls and tips over on its way.
void BoltArc(const CQvnEffect& effect, CEffectPrim& p)
{
    p.m_lifetime = kBoltLifetime;
    BoltToward(effect, p, kBoltLifetime);
    p.m_fallSpeed = 3.5f;
    // The speed runs from 3.5 through zero at frame 20 to -3.5 at frame 40, so the sideways swing
    // cancels out and the bolt ends back on its line. The pitch below works the same way, 2
    // degrees a frame one way and then back.
    p.m_fallAccel = -2 * p.m_fallSpeed / float(kBoltLifetime);
    p.m_pitchSpeed = -2.0f;
    p.m_pitchAccel = -2 * p.m_pitchSpeed / float(kBoltLifetime);
}

// A ball flying straight at the target within `lifetime` frames.
CEffectPrim& SeekingBall(CQvnEffect& effect, int lifetime, float size, float headingChange = 0)
{
    CEffectPrim& p = Launch(effect, prim_kind::kFlyingSprite);
    p.m_lifetime = lifetime;
    p.m_flags |= kSeekingFlags;
    // The same lifetime goes to the primitive and to the seeking, so the ball arrives as its life
    // ends. The two must be changed together.
    SeekTarget(effect, p, lifetime, headingChange);
    p.m_size = size;
    p.m_frameDelay = 1;
    return p;
}

// The bolt count, first angle and angle step by the caster's level 1..5.
struct DartVolley {
    int count, first, step;
};
DartVolley VolleyOf(int level)
{
    constexpr DartVolley kVolleys[] = {{1, 0, 1}, {2, -90, 180}, {3, -90, 90}, {4, -90, 60}, {5, -90, 45}};
    // A level outside 1 to 5 gets a count of 0, so nothing is launched and the table is not read
    // out of bounds.
    return level >= 1 && level <= 5 ? kVolleys[level - 1] : DartVolley{0, 0, 0};
}

} // namespace

bool SpiritDart(CQvnEffect& effect, int arg)
{
    const int f = effect.m_frame;
    // True on frames 6, 17, 28, 39 and 50, which give k = 1 to 5. The count for the level then
    // cuts the series short.
    if ((f + 5) % 11 != 0) return true;
    const int k = (f + 5) / 11;
    const DartVolley volley = VolleyOf(effect.m_level);
    if (k > volley.count) return true;
    SoundCue(effect, "effect\\EF_SpiritDart.wav");
    CEffectPrim& p = Launch(effect, prim_kind::kCirclingSprite);
    BoltArc(effect, p);
    // k starts at 1, so the step is already added for the first dart: level 3 gives 0, 90 and 180
    // degrees, level 5 gives -45, 0, 45, 90 and 135.
    p.m_rotation = float(volley.first + volley.step * k);
    p.m_size = 2.75f;
    p.m_segmentCount = 12;
    SetSprite(p, SpriteBase(arg == 1 ? "particle5" : "particle1"));
    return true;
}

bool WaterBall(CQvnEffect& effect, int)
{
    if (effect.m_frame != 0) return true;
    SoundCue(effect, "effect\\wizard_waterball_chulung.wav");
    CEffectPrim& p = Launch(effect, prim_kind::kCirclingSprite);
    const std::string sprite = SpriteBase("Waterball");
    p.SetSprName(sprite + ".spr");
    p.SetActName(sprite + ".act");
    BoltArc(effect, p);
    p.m_rotation = 0;
    p.m_size = 0.75f;
    p.m_segmentCount = 12;
    p.FillSegmentHistory();
    return true;
}

bool FireBall(CQvnEffect& effect, int)
{
    const int f = effect.m_frame;
    if (f != 20 && f != 24 && f != 28 && f != 32) return true;
    SoundCue(effect, kFireBallWave);
    CEffectPrim& p = SeekingBall(effect, 20, 1.3f);
    if (f != 20) {
        constexpr float kAlphas[] = {180, 130, 80};
        p.m_red = 246, p.m_green = 199, p.m_blue = 76;
        // Frames 24, 28 and 32 map to entries 0, 1 and 2. The leading ball of frame 20 keeps its
        // launch colour and alpha, and must stay out of this branch because its index would be
        // negative.
        p.m_alpha = kAlphas[(f - 24) / 4];
    }
    SetSprite(p, SpriteBase("fireball"));
    return true;
}

bool TripleFireBall(CQvnEffect& effect, int)
{
    struct Volley {
        int first;
        float headingChange;
        int red, green, blue;
    };
    constexpr Volley kVolleys[] = {{0, 0, 155, 155, 255}, {6, -5, 155, 255, 155}, {12, 5, 255, 155, 155}};
    const int f = effect.m_frame;
    if (f == 5) UnpositionedSoundCue(kFireBallWave);
    for (const Volley& v : kVolleys) {
        // Each volley covers four frames, 0 to 3, 6 to 9 and 12 to 15, with alpha 200, 160, 120
        // and 80. The windows don't overlap, so a frame launches one ball at most.
        if (f < v.first || f > v.first + 3) continue;
        CEffectPrim& p = SeekingBall(effect, 20, 1.0f, v.headingChange);
        p.m_red = v.red, p.m_green = v.green, p.m_blue = v.blue;
        p.m_alpha = float(200 - 40 * (f - v.first));
        SetSprite(p, SpriteBase("fireball"));
    }
    return true;
}

bool SpearThrow(CQvnEffect& effect, int)
{
    const int f = effect.m_frame;
    if (f != 0 && f != 4 && f != 8 && f != 12) return true;
    SoundCue(effect, kFireBallWave);
    CEffectPrim& p = SeekingBall(effect, 15, 1.0f);
    constexpr float kAlphas[] = {180, 130, 80};
    // The first spear keeps its launch alpha; frames 4, 8 and 12 read entries 0, 1 and 2. Without
    // the test, frame 0 would index -1.
    if (f != 0) p.m_alpha = kAlphas[f / 4 - 1];
    // The spear.
    SetSprite(p, SpriteBase("\xc3\xa2"));
    return true;
}

} // namespace qvn
