#include "effects/classic/routines/arrow_routines.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "actors/render_object.h"
#include "effects/classic/qvn_effect.h"
#include "effects/classic/qvn_effect_steps.h"
#include "effects/classic/reduced_effects.h"
#include "effects/classic/routines/routine_frame.h"
#include "effects/prim/effect_prim.h"

namespace qvn {

namespace {

constexpr int kFirstArrowFrame = 12;
constexpr int kArrowInterval = 10;
// Kind 16: 4 stops on the ground and sets the effect's flag, 0x10 keeps the
// effect's target point at the arrow.
constexpr uint32_t kArrowFlags = 0x4 | 0x10;
// The head of an ice path has arrived within this of its target.
constexpr float kArrivalDistance = 2.5f;

struct ArrowLook {
    const char* wave;  // formatted with 1..3
    bool burning;
    const char* ringTexture;
};
constexpr ArrowLook kIceArrows{"effect\\EF_IceArrow%d.wav", false, "effect\\ring_blue.tga"};
constexpr ArrowLook kFireArrows{"effect\\EF_FireArrow%d.wav", true, "effect\\ring_yellow.tga"};

std::string WaveOf(const char* pattern, int n)
{
    std::string name = pattern;
    name.replace(name.find("%d"), 2, std::to_string(n));
    return name;
}

// One arrow 60 above the master, 25..34 to the side and 15..24 behind,
// aimed at a point within 2 of the master's feet; the effect keeps its
// heading and drop for the sparks.
void Arrow(CQvnEffect& effect, bool burning)
{
    CEffectPrim& p = Launch(effect, prim_kind::kCrossPanels);
    p.m_lifetime = 70;
    p.m_flags = kArrowFlags;
    const float x = float(25 + Roll(10));
    p.m_ownerOffset = {x, -60, float(15 + Roll(10))};
    const float dz = float(Roll(4) - 2);
    const float dx = float(Roll(4) - 2);
    p.m_angle = -AngleToPoint(p.m_ownerOffset.x, p.m_ownerOffset.z, dx, dz);
    effect.m_angleY = p.m_angle;
    const float h = std::sqrt(p.m_ownerOffset.x * p.m_ownerOffset.x + p.m_ownerOffset.z * p.m_ownerOffset.z);
    p.m_pitch = AngleToPoint(-60, h, 0, 0);
    effect.m_angleX = p.m_pitch;
    p.m_dirMatrix = PitchThenAngle(p.m_pitch, p.m_angle);
    p.m_speed = -2.75f;
    if (burning) {
        p.m_width = 14.0f;
        p.m_height = 3.5f;
        p.m_frameDelay = 1;
        // The six frames of the burning arrow, in the client's code page.
        routine::SetPrimTextures(p, {"effect\\\xba\xd2\xc8\xad\xbb\xec" "1.tga", "effect\\\xba\xd2\xc8\xad\xbb\xec" "2.tga",
                                     "effect\\\xba\xd2\xc8\xad\xbb\xec" "3.tga", "effect\\\xba\xd2\xc8\xad\xbb\xec" "4.tga",
                                     "effect\\\xba\xd2\xc8\xad\xbb\xec" "5.tga", "effect\\\xba\xd2\xc8\xad\xbb\xec" "6.tga"});
    } else {
        p.m_width = 11.5f;
        p.m_height = 3.8f;
        SetTexture(p, "effect\\icearrow.tga");
    }
    p.m_fadeOutFrame = p.m_lifetime - 20;
    p.m_layer[0].m_active = 0;
}

// A spark thrown from the last arrow's place along its heading and drop.
void ArrowSpark(CQvnEffect& effect)
{
    CEffectPrim& p = Launch(effect, prim_kind::kFlyingSprite);
    p.m_lifetime = 6 + Roll(24);
    p.m_angle = effect.m_angleY - 20 + float(Roll(40));
    p.m_pitch = effect.m_angleX - 10 + float(Roll(20));
    p.m_dirMatrix = PitchThenAngle(p.m_pitch, p.m_angle);
    p.m_ownerOffset = effect.m_targetPos;
    p.m_speed = float(60 + Roll(90)) / 100;
    p.m_speedAccel = p.m_speed / float(p.m_lifetime) / -1.5f;
    p.m_size = float(20 + Roll(30)) / 100;
    p.m_sizeSpeed = -p.m_size / float(p.m_lifetime);
    p.m_fadeOutFrame = 0;
    SetSprite(p, SpriteBase("particle4"));
}

// The ring where an arrow landed, spreading flat on the ground.
void LandingRing(CQvnEffect& effect, const char* texture)
{
    CEffectPrim& p = Launch(effect, prim_kind::kFlyingRing);
    p.m_lifetime = 30;
    p.m_pitch = 90;
    p.m_radiusSpeed = 1.2f;
    p.m_radiusAccel = -2 * p.m_radiusSpeed / float(p.m_lifetime + 40);
    p.m_sizeLimit = 10;
    p.m_alpha = 0;
    p.m_alphaSpeed = p.m_alphaMax / 10;
    p.m_fadeOutFrame = p.m_lifetime - 10;
    p.FillSegmentHistory();
    SetTexture(p, texture);
}

bool ArrowRain(CQvnEffect& effect, const ArrowLook& look)
{
    FollowMaster(effect);
    const int f = effect.m_frame;
    if (f == kFirstArrowFrame) {
        SoundCue(effect, WaveOf(look.wave, 1 + Roll(3)));
        // From here on the level is the span of frames the arrows come in
        // (none for a level below 1; the span never overflows).
        effect.m_level = std::clamp(effect.m_level, 0, INT_MAX / kArrowInterval) * kArrowInterval;
    }
    const int since = f - kFirstArrowFrame;
    if (since >= 0 && since % kArrowInterval == 0 && since < effect.m_level) Arrow(effect, look.burning);
    if (look.burning && f > 0 && f % 4 == 0) ArrowSpark(effect);
    // Arrows landing on one frame make one ring.
    if (effect.m_flag != 0) {
        effect.m_flag = 0;
        LandingRing(effect, look.ringTexture);
    }
    return true;
}

float GroundDistance(const C3dVector& a, const C3dVector& b)
{
    const float dx = b.x - a.x, dz = b.z - a.z;
    return std::sqrt(dx * dx + dz * dz);
}

} // namespace

bool IceArrow(CQvnEffect& effect, int) { return ArrowRain(effect, kIceArrows); }

bool FireArrow(CQvnEffect& effect, int) { return ArrowRain(effect, kFireArrows); }

bool IcePath(CQvnEffect& effect, int arg)
{
    if (g_reducedEffects == 1) return true;
    if (effect.m_frame == 0) {
        // The step points from the target back to the effect; the head
        // starts 5 toward the target and moves 2 a frame.
        const float facing = AngleToPoint(effect.m_pos.x, effect.m_pos.z, effect.m_targetPos.x, effect.m_targetPos.z);
        const C3dMatrix m = AngleOnly(-facing);
        effect.m_targetDir = Turned({0, 0, 5}, m);
        effect.m_headPos = effect.m_headPos - effect.m_targetDir;
        effect.m_targetDir = Turned({0, 0, 2}, m);
    }
    if (effect.m_flag != 0) return true;
    if (GroundDistance(effect.m_pos + effect.m_headPos, effect.m_targetPos) <= kArrivalDistance) effect.m_flag = 1;
    CEffectPrim& p = Launch(effect, prim_kind::kFlyingPyramid);
    p.m_lifetime = 40;
    p.m_flags |= 1;
    p.m_layer[0].m_bytes[0] = arg == 3 ? 3 : 0;
    const int a = Roll(360);
    const float d = float(5 + Roll(10)) / 10;
    p.m_ownerOffset = C3dVector{SinDeg(a) * d, 30, -CosDeg(a) * d} + effect.m_headPos;
    p.m_size = float(60 + Roll(40)) / 100;
    p.m_height = float(150 + Roll(30)) / 10;
    p.m_angle = float(Roll(360));
    p.m_pitch = float(75 + Roll(30));
    p.m_dirMatrix = PitchThenAngle(p.m_pitch, p.m_angle);
    p.m_shapeMatrix = p.m_dirMatrix;
    p.m_speed = 3.0f;
    p.m_speedAccel = -2 * p.m_speed / float(p.m_lifetime);
    p.m_randInterval = 20;
    p.m_fadeOutFrame = p.m_lifetime - 10;
    SetTexture(p, "effect\\ice.tga");
    effect.m_headPos = effect.m_headPos - effect.m_targetDir;
    return true;
}

} // namespace qvn
