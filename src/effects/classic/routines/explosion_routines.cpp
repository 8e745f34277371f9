/*
 * Launches short blasts made of rings, spheres and screen sprites, and reports true on every path,
 * whether or not anything was launched. The magnum break and the water ball share one builder,
 * Break, and differ only in the BreakLook table passed to it. The others fill in their primitives
 * directly. Calls are expected on each frame: the frame number alone decides what is launched, and
 * the screen-sprite effects also project the master on each call, even when they launch nothing.
 */
#include "effects/classic/routines/explosion_routines.h"

#include "effects/classic/qvn_effect.h"
#include "effects/classic/qvn_effect_steps.h"
#include "effects/classic/routines/routine_frame.h"
#include "effects/prim/effect_prim.h"

namespace qvn {

namespace {

// The names below hold the client's code page: the big blast, the
// explosion frames.
constexpr const char* kBigBlastTexture = "effect\\\xb4\xeb\xc6\xf8\xb9\xdf.tga";
constexpr const char* kIceTexture = "effect\\ice.tga";
// Sorts the ring by the mean depth of its first two corners.
constexpr int kSortByFirstPair = 0x200;

// How a breaking blast looks: its wave, the lifetimes of the inner ring,
// the blast and the outer ring (0: the effect's own), the frame the fade
// starts (0: 15 before the end) and the textures.
struct BreakLook {
    const char* wave;
    // True plays the wave without a position; false plays it through the effect.
    bool atListener;
    int innerLife, blastLife, outerLife;
    int fadeFrame;
    const char* ringTexture;
    const char* blastTexture;
};
// The inner ring and the blast last as long as the effect, while the outer ring lasts 30 frames
// and so starts to fade at 30 - 15 = 15.
constexpr BreakLook kMagnumBreak{
    "effect\\EF_MagnumBreak.wav", false, 0, 0, 30, 0, "effect\\ring_yellow.tga", kBigBlastTexture};
// All three parts start to fade at frame 10, though the outer ring ends at 20 and the others at
// 30.
constexpr BreakLook kWaterBallRings{
    "effect\\wizard_waterball_chulung.wav", true, 30, 30, 20, 10, "effect\\ring_blue.tga", kIceTexture};

int LifeOf(const CQvnEffect& effect, int life) { return life > 0 ? life : effect.m_lifetime; }
// Reads the primitive's lifetime, so that must be assigned before this is called.
int FadeOf(const CEffectPrim& p, int fadeFrame) { return fadeFrame > 0 ? fadeFrame : p.m_lifetime - 15; }

// A ring lying flat on the ground, spreading and slowing to half speed.
void BreakRing(CQvnEffect& effect, const BreakLook& look, int life)
{
    CEffectPrim& p = Launch(effect, prim_kind::kFlyingRing);
    p.m_lifetime = LifeOf(effect, life);
    p.m_renderFlags |= kSortByFirstPair;
    p.m_pitch = 90;
    p.m_radiusSpeed = 1.75f;
    // Over its whole life the ring loses half its speed: with 30 frames it drops by 1.75 / 60 a
    // frame, from 1.75 to 0.875. The lifetime must be set by now and must not be zero.
    p.m_radiusAccel = -p.m_radiusSpeed / float(2 * p.m_lifetime);
    p.m_sizeLimit = 12;
    p.m_alpha = 0;
    // Full alpha is reached after 15 frames, just when a 30-frame ring with the default fade
    // begins to fade.
    p.m_alphaSpeed = p.m_alphaMax / 15;
    p.m_fadeOutFrame = FadeOf(p, look.fadeFrame);
    p.FillSegmentHistory();
    SetTexture(p, look.ringTexture);
}

bool Break(CQvnEffect& effect, const BreakLook& look)
{
    if (effect.m_frame != 0) return true;
    if (look.atListener)
        UnpositionedSoundCue(look.wave);
    else
        SoundCue(effect, look.wave);
    // Both rings start with the same speed and size limit. Only the lifetime differs, and since
    // the slowing is derived from it, the shorter-lived ring also brakes harder.
    BreakRing(effect, look, look.innerLife);
    CEffectPrim& blast = Launch(effect, prim_kind::kSphere);
    blast.m_lifetime = LifeOf(effect, look.blastLife);
    blast.m_radiusSpeed = 1.15f;
    // The same rule as for the rings: half of the 1.15 is left at the end of the blast's life.
    blast.m_radiusAccel = -blast.m_radiusSpeed / float(2 * blast.m_lifetime);
    blast.m_angleSpeed = 3;
    blast.m_alpha = 0;
    blast.m_alphaSpeed = blast.m_alphaMax / 15;
    blast.m_fadeOutFrame = FadeOf(blast, look.fadeFrame);
    SetTexture(blast, look.blastTexture);
    BreakRing(effect, look, look.outerLife);
    return true;
}

} // namespace

bool MagnumBreak(CQvnEffect& effect, int) { return Break(effect, kMagnumBreak); }

bool WaterBallRings(CQvnEffect& effect, int) { return Break(effect, kWaterBallRings); }

// The sphere starts at its radius of 13.5 with no growth set here, and lives 250 frames whatever
// the effect's own lifetime is.
bool BigExplosion(CQvnEffect& effect, int)
{
    if (effect.m_frame != 0) return true;
    CEffectPrim& p = Launch(effect, prim_kind::kSphere);
    p.m_lifetime = 250;
    p.m_radius = 13.5f;
    p.m_ownerOffset.y = -10;
    p.m_angle = 2.0f;
    p.m_alpha = 100;
    SetTexture(p, kBigBlastTexture);
    return true;
}

bool EmberPulse(CQvnEffect& effect, int)
{
    ProjectMaster(effect);
    // One sprite is launched per frame from 0 to 14, fifteen in all, and each runs its own 30
    // frames.
    if (effect.m_frame > 14) return true;
    if (effect.m_frame == 0) SoundCue(effect, "effect\\EF_EmberPulse.wav");
    CEffectPrim& p = Launch(effect, prim_kind::kScreenSprite);
    p.m_lifetime = 30;
    // Scatters the sprites 10 to 59 units from a point 20 above the master, in the plane of the
    // screen, hence the zero z.
    const float d = float(10 + Roll(50));
    const int a = Roll(360);
    p.m_ownerOffset = {SinDeg(a) * d, -CosDeg(a) * d - 20, 0};
    p.m_width = p.m_height = float(20 + Roll(40));
    p.m_alpha = 0;
    p.m_alphaSpeed = p.m_alphaMax / 10;
    // Alpha is full at frame 10 and the fade starts at 30 - 10 = 20.
    p.m_fadeOutFrame = p.m_lifetime - p.m_lifetime / 3;
    p.m_loopFrames = 0;  // the explosion plays once
    p.m_frameDelay = 2;
    // The literals are split before the digit because a hex escape takes every hex digit that
    // follows it; joined, \xdf and 1 would be read as one escape.
    routine::SetPrimTextures(p, {"effect\\\xc6\xf8\xb9\xdf" "1.TGA", "effect\\\xc6\xf8\xb9\xdf" "2.TGA",
                                 "effect\\\xc6\xf8\xb9\xdf" "3.TGA", "effect\\\xc6\xf8\xb9\xdf" "4.TGA",
                                 "effect\\\xc6\xf8\xb9\xdf" "5.TGA", "effect\\\xc6\xf8\xb9\xdf" "6.TGA",
                                 "effect\\\xc6\xf8\xb9\xdf" "7.TGA", "effect\\\xc6\xf8\xb9\xdf" "8.TGA"});
    p.m_layer[0].m_active = 0;
    return true;
}

bool FireRing(CQvnEffect& effect, int)
{
    ProjectMaster(effect);
    if (effect.m_frame != 0) return true;
    CEffectPrim& p = Launch(effect, prim_kind::kScreenSprite);
    p.m_lifetime = 30;
    p.m_ownerOffset.y = -20;
    p.m_width = p.m_height = 10;
    p.m_widthSpeed = p.m_heightSpeed = 5.7f;
    p.m_rotation = float(Roll(360));
    p.m_rotationSpeed = -18;
    // The sign is opposite to the spin, so it slows it: -18 / 30 / -2.5 = 0.24 a frame, taking the
    // spin from -18 to about -10.8 over the 30 frames.
    p.m_rotationAccel = p.m_rotationSpeed / float(p.m_lifetime) / -2.5f;
    p.m_fadeOutFrame = p.m_lifetime - p.m_lifetime / 2;
    SetTexture(p, "effect\\FireRing.tga");
    p.m_layer[0].m_active = 0;
    return true;
}

bool IceBurst(CQvnEffect& effect, int)
{
    if (effect.m_frame == 0) {
        // Nine shards round the master, every 40 degrees; every third one
        // (0, 120 and 240 degrees) long and fast.
        for (int i = 0; i < 9; ++i) {
            const int b = 40 * i;
            CEffectPrim& p = Launch(effect, prim_kind::kScreenDiamond);
            p.m_lifetime = 15;
            // The heading is 15 below to 44 above the shard's base angle, so neighbouring shards
            // can cross. Angle and rotation share one roll, which keeps the picture aligned with
            // its heading.
            p.m_angle = p.m_rotation = float(b - 15 + Roll(60));
            const bool isLong = i % 3 == 0;
            p.m_height = float(isLong ? 100 + Roll(10) : 45 + Roll(5));
            p.m_width = isLong ? 10.0f : 4.0f;
            // The division is done in integers, so the extra speed is a whole 0 to 4: long shards
            // get 12.8 to 16.8, short ones 4.8 to 8.8.
            p.m_speed = float(Roll(45) / 10) + (isLong ? 12.8f : 4.8f);
            // Takes away two thirds of the speed over the 15 frames, for example from 12.8 to
            // about 4.3.
            p.m_speedAccel = p.m_speed / float(p.m_lifetime) / -1.5f;
            const float m = float(Roll(5));
            p.m_ownerOffset = {SinDeg(b) * m, -CosDeg(b) * m - 20, 0};
            p.m_dirMatrix = PitchThenAngle(0, p.m_angle);
            p.m_shapeMatrix = p.m_dirMatrix;
            p.m_randInterval = 20;
            p.m_alpha = 200;
            p.m_fadeOutFrame = p.m_lifetime - 10;
            SetTexture(p, kIceTexture);
        }
    }
    ProjectMaster(effect);
    // The second puff of smoke follows at frame 7; on other frames only the master's projection is
    // refreshed.
    if (effect.m_frame != 0 && effect.m_frame != 7) return true;
    // Smoke, its growth slowing from 6 to 0.5 a frame at age 10.
    CEffectPrim& smoke = Launch(effect, prim_kind::kScreenSprite);
    smoke.m_lifetime = 25;
    smoke.m_speed = 0.85f;
    smoke.m_angle = float(Roll(40) - 20);
    smoke.m_width = smoke.m_height = 1;
    smoke.m_widthSpeed = smoke.m_heightSpeed = 6;
    // The width grows from 1 to about 61 by age 10 and then gains only some 7.5 more until age 25.
    smoke.m_changeFrame = 10;
    smoke.m_nextWidthSpeed = smoke.m_nextHeightSpeed = 0.5f;
    smoke.m_fadeOutFrame = smoke.m_lifetime - smoke.m_lifetime / 3;
    SetTexture(smoke, "effect\\smoke.tga");
    smoke.m_layer[0].m_active = 0;
    return true;
}

} // namespace qvn
