/*
 * Launches the primitives of five effects, choosing what to launch from the effect's frame number.
 * Sight and SightDim share SightLights and differ in alpha and shadow; the other routines build
 * their primitives directly. Most places are worked out from an angle in degrees and a radius, and
 * a smaller y is higher. GlareCutter also tells the master to end effect 22. TalonDive needs its
 * frame 0 to run, because that clears the flash count shared by all running strikes.
 */
#include "effects/classic/routines/orbit_light_routines.h"

#include <string>

#include "actors/render_object.h"
#include "effects/classic/qvn_effect.h"
#include "effects/classic/qvn_effect_steps.h"
#include "effects/prim/effect_prim.h"

namespace qvn {

namespace {

constexpr uint32_t kFreeFlight = 0x400;
constexpr int kOnTop = 0x200;
constexpr float kOrbitRadius = 15;
// The message that ends the master's running effect of an id, and the id
// of the circling light.
constexpr int kMsgRemoveEffect = 109, kSightEffect = 22;
constexpr const char* kShadow = "Shadow";

// The flashes every diving strike has launched since the last one began:
// one count for all of them.
int g_talonFlashes = 0;

// The light's place on the circle at `c` degrees, `y` above the anchor.
C3dVector OnCircle(int c, float y) { return {kOrbitRadius * SinDeg(c), y, -kOrbitRadius * CosDeg(c)}; }

// Shrinks and fades with age: over 20 steps the speeds take 2 off the size of 2.5 and 60 off the
// alpha. Sight's light therefore ends near 90, while the dim one, starting at 50, runs out about
// three steps early.
void SightLight(CQvnEffect& effect, int c, float alpha)
{
    CEffectPrim& p = Launch(effect, prim_kind::kFlyingSprite);
    p.m_lifetime = 20;
    p.m_ownerOffset = OnCircle(c, -20);
    p.m_accel = {0, 0.1f, 0};
    p.m_frameDelay = 3;
    p.m_size = 2.5f;
    p.m_sizeSpeed = -0.1f;
    p.m_alpha = alpha;
    p.m_alphaSpeed = -3;
    SetSprite(p, SpriteBase("Sight"));
}

// Sight and its dim form: a light on even frames, and with `shadow` its
// shadow on the ground.
void SightLights(CQvnEffect& effect, bool shadow, float alpha)
{
    FollowMaster(effect);
    ProjectMaster(effect);
    // Following and projecting come first, so the effect keeps up with its master on odd frames
    // too, though nothing is launched then.
    if (effect.m_frame % 2 != 0) return;
    // Frame 2 gives -10 degrees and frame 4 gives -20, so a full circle takes 72 frames. The
    // shadow reuses this angle and so starts straight below its light.
    const int c = int(-5.0f * float(effect.m_frame));
    SightLight(effect, c, alpha);
    if (!shadow) return;
    CEffectPrim& p = Launch(effect, prim_kind::kFlyingSprite);
    p.m_lifetime = 20;
    p.m_ownerOffset = OnCircle(c, 0);
    p.m_frameDelay = 2;
    p.m_size = 1.5f;
    p.m_sizeSpeed = -0.06f;
    p.m_alpha = 120;
    p.m_alphaSpeed = -1;
    SetSprite(p, kShadow);
}

// One light or shadow of a glare ring, flying out along `g` degrees from
// radius `t`.
void GlareLight(CEffectPrim& p, int f, int g, int t, float y)
{
    // Subtracting the launch frame makes the four rings slow down, fade and end together. The ring
    // of frame 10 lives 75 steps, changes at 25 and fades from 55, which are effect frames 85, 35
    // and 65, the same as for the ring of frame 0.
    p.m_lifetime = 85 - f;
    p.m_flags |= kFreeFlight;
    p.m_ownerOffset = {float(t) * SinDeg(g), y, -float(t) * CosDeg(g)};
    p.m_velocity = {SinDeg(g), 0, -CosDeg(g)};
    p.m_alpha = float(150 - 2 * f);
    p.m_nextVelocity.x = 0.5f * SinDeg(g);
    p.m_nextVelocity.z = -0.5f * CosDeg(g);
    p.m_changeFrame = 35 - f;
    p.m_nextAccel.x = -0.004f;
    p.m_nextAccel.z = 0.004f;
    p.m_fadeOutFrame = 65 - f;
}

} // namespace

bool Sight(CQvnEffect& effect, int)
{
    SightLights(effect, true, 150);
    return true;
}

bool SightDim(CQvnEffect& effect, int)
{
    SightLights(effect, false, 50);
    return true;
}

bool OrbitSparkle(CQvnEffect& effect, int)
{
    FollowMaster(effect);
    if (effect.m_frame % 3 != 0) return true;
    // The cast drops the fraction: frame 3 gives -11 and frame 6 gives -23, about 11.5 degrees a
    // launch.
    const int c = int(float(effect.m_frame) / 1.3f * -5.0f);
    const std::string sparkle = SpriteBase("particle2");
    CEffectPrim& light = Launch(effect, prim_kind::kFlyingSprite);
    light.m_lifetime = 25;
    light.m_ownerOffset = OnCircle(c, -10);
    light.SetSprName(sparkle + ".spr");
    light.SetActName(sparkle + ".act");
    light.m_size = 3.0f;
    light.m_sizeSpeed = -0.1f;
    light.m_alpha = 250;
    light.m_alphaSpeed = -3.0f;
    light.m_fadeOutFrame = light.m_lifetime - 6;
    light.FillSegmentHistory();

    CEffectPrim& shadow = Launch(effect, prim_kind::kFlyingSprite);
    shadow.m_lifetime = 25;
    shadow.m_ownerOffset = OnCircle(c, 0);
    shadow.SetSprName(std::string(kShadow) + ".spr");
    shadow.SetActName(std::string(kShadow) + ".act");
    shadow.m_frameDelay = 2;
    shadow.m_size = 1.5f;
    shadow.m_sizeSpeed = -0.06f;
    shadow.m_alpha = 150;
    shadow.m_alphaSpeed = -2.5f;
    shadow.m_fadeOutFrame = shadow.m_lifetime - 6;
    shadow.FillSegmentHistory();
    return true;
}

bool GlareCutter(CQvnEffect& effect, int)
{
    ProjectMaster(effect);
    const int f = effect.m_frame;
    if (f == 0) {
        effect.m_master->SendMsg(nullptr, kMsgRemoveEffect, kSightEffect);
        SoundCue(effect, "effect\\wizard_glarecutter.wav");
    }
    if (f == 0 || f == 5 || f == 10 || f == 15) {
        // The four rings start at radius 5, 6, 7 and 8.
        const int t = f / 5 + 5;
        for (int c = 0; c < 8; ++c) {
            const int g = -45 * c;
            CEffectPrim& p = Launch(effect, prim_kind::kFlyingSprite);
            // Whole-number division: the heights are -20, -19, -17 and -15, so later rings start a
            // little lower.
            GlareLight(p, f, g, t, float(f / 3 - 20));
            p.m_frameDelay = 3 + Roll(2);
            // f / 10 is whole, so the first two rings get size 2.5 and the last two 1.5.
            p.m_size = 2.5f - float(f / 10);
            p.m_accel = {0, 0, 0};
            SetSprite(p, SpriteBase("Sight"));
        }
        for (int c = 0; c < 8; ++c) {
            const int g = -45 * c;
            CEffectPrim& p = Launch(effect, prim_kind::kFlyingSprite);
            GlareLight(p, f, g, t, 0);
            p.m_frameDelay = 3;
            p.m_size = float(1 - f / 30);
            SetSprite(p, kShadow);
        }
    }
    if (f == 10) {
        CEffectPrim& p = Launch(effect, prim_kind::kFlyingRing);
        p.m_lifetime = 30;
        const int L = p.m_lifetime;
        p.m_pitch = 90;
        p.m_radiusSpeed = 2.5f;
        // About -0.056 a step, which over 30 steps takes 1.67 off the speed of 2.5: the ring slows
        // but does not turn back.
        p.m_radiusAccel = p.m_radiusSpeed / float(L) / -1.5f;
        p.m_sizeLimit = -10;
        p.m_alpha = 150;
        p.m_fadeOutFrame = L - 10;
        p.FillSegmentHistory();
        SetTexture(p, "effect\\ring_yellow.tga");
    }
    return true;
}

bool TalonDive(CQvnEffect& effect, int)
{
    const int f = effect.m_frame;
    if (f == 5) SoundCue(effect, "effect\\hunter_talondive_1st.wav");
    if (f == 30) SoundCue(effect, "effect\\hunter_talondive.wav");
    FollowMaster(effect);
    const float facing = effect.m_master->m_rotation;
    if (f == 0) {
        // A new strike clears the count for strikes already running too, so an older one can flash
        // again after this.
        g_talonFlashes = 0;
        for (int i = 0; i < 10; ++i) {
            CEffectPrim& p = Launch(effect, prim_kind::kCrossPanels);
            p.m_lifetime = 20;
            p.m_renderFlags |= kOnTop;
            p.m_angle = facing;
            p.m_dirMatrix = AngleOnly(p.m_angle);
            const int a = Roll(360);
            p.m_velocity = Turned({0, 0, 15}, p.m_dirMatrix);
            // One velocity step of 15 units is added at launch, so the strokes begin away from the
            // actor along its facing.
            p.m_offset = p.m_offset + p.m_velocity;
            p.m_ownerOffset = {3.5f * SinDeg(a), -7, -3.5f * CosDeg(a)};
            p.m_speed = -1.2f;
            p.m_speedAccel = -0.1f;
            // The division works on whole numbers before the cast: a roll of 25 gives 45 / 10 = 4,
            // not 4.5.
            p.m_width = float((20 + Roll(40)) / 10);
            p.m_height = 0.2f;
            p.m_widthSpeed = 0.1f;
            p.m_widthAccel = -0.01f;
            p.m_alpha = 0;
            p.m_alphaMax = 250;
            p.m_changeFrame = 10;
            p.m_nextSpeed = -0.3f;
            p.m_nextSpeedAccel = 0.001f;
            // Reads m_alphaMax, so it must come after that is set; 125 a step reaches 250 in two
            // steps.
            p.m_alphaSpeed = p.m_alphaMax * 0.5f;
            p.m_fadeOutFrame = p.m_lifetime - 2;
            SetTexture(p, "effect\\ac_center2.tga");
            p.m_layer[0].m_active = 0;
        }
    }
    // A lone strike of level 3 flashes on frames 36, 39 and 42. Strikes running together add to
    // the same count, so each gets fewer.
    if (f >= 36 && f % 3 == 0 && g_talonFlashes < effect.m_level) {
        const int b = int(facing);
        const int q = 1 + Roll(10);
        const int d = Roll(20);
        CEffectPrim& p = Launch(effect, prim_kind::kConeBand);
        p.m_lifetime = 12;
        const int L = p.m_lifetime;
        p.m_angle = float(b);
        p.m_pitch = -90;
        p.m_dirMatrix = PitchThenAngle(p.m_pitch, p.m_angle);
        p.m_velocity = Turned({0, -2, 1}, p.m_dirMatrix);
        p.m_offset = p.m_offset + p.m_velocity;
        // Whole-number division again: q = 7 gives 1 sideways, and d = 7 gives 4 - 12 = -8 for the
        // height.
        p.m_ownerOffset = {float(q / 5), float((1 + d) / 2 - 12), 0};
        p.m_speed = 0.4f;
        // Takes 0.4 / 24 off the speed each step, so half of it is left after the 12 steps.
        p.m_speedAccel = -p.m_speed / float(2 * L);
        p.m_ringParam1 = 1.5f;
        p.m_sizeLimit = 0.5f;
        p.m_height = 3.5f;
        p.m_fadeOutFrame = L - L / 2;
        SetTexture(p, "effect\\magic_green.tga");
        ++g_talonFlashes;
    }
    return true;
}

} // namespace qvn
