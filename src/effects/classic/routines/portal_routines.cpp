/*
 * Puts together effects rooted to one ground spot by launching primitives on chosen frames of the
 * effect. Frame 0 sets up the parts that are launched once, and multiples of a fixed interval add
 * short-lived rings and panels that overlap one another. A routine only launches: the lifetime,
 * speed and fade values it writes into a primitive are what shape it from then on. Every routine
 * returns true on every path, also on frames where it launches nothing.
 */
#include "effects/classic/routines/portal_routines.h"

#include "effects/classic/qvn_effect.h"
#include "effects/classic/qvn_effect_steps.h"
#include "effects/prim/effect_prim.h"

namespace qvn {

namespace {

constexpr const char* kPortalTexture = "effect\\ring_blue.tga";
constexpr int kRingEvery = 14;
// The pond's eight directions start half a step (22.5, whole degrees 22)
// off the axes.
constexpr int kPondDirections = 8, kPondStep = 45, kPondTurn = 22;

// A ring that widens from the ground and slows to a stop.
void GroundRing(CQvnEffect& effect)
{
    CEffectPrim& p = Launch(effect, prim_kind::kFlyingRing);
    p.m_lifetime = 30;
    const int L = p.m_lifetime;
    p.m_ownerOffset.y = -1;
    p.m_sizeLimit = 8;
    p.m_pitch = 90;
    p.m_dirMatrix = PitchOnly(90);
    p.m_radiusSpeed = 1;
    p.m_radiusAccel = -p.m_radiusSpeed / float(2 * L);
    // The fade starts halfway, at frame 15 of 30; an odd lifetime would round up, 31 giving 16.
    p.m_fadeOutFrame = L - L / 2;
    p.FillSegmentHistory();
    SetTexture(p, kPortalTexture);
}

// A panel of the pond in direction `off`, `reach` out from the spot.
CEffectPrim& PondPanel(CQvnEffect& effect, int off, float reach)
{
    // One matrix gives both the panel's direction and its offset, so the two agree. With off = 45
    // it turns by 67 degrees and carries the point (0, 0, reach) round with it.
    CEffectPrim& p = Launch(effect, prim_kind::kSinglePanel);
    p.m_dirMatrix = AngleOnly(float(off + kPondTurn));
    p.m_ownerOffset = Turned({0, 0, reach}, p.m_dirMatrix);
    return p;
}

} // namespace

bool Teleportation(CQvnEffect& effect, int)
{
    if (effect.m_frame != 0) return true;
    SoundCue(effect, "effect\\EF_Teleportation.wav");
    CEffectPrim& p = Launch(effect, prim_kind::kConeBand);
    p.m_lifetime = 60;
    p.m_flags |= 1;
    p.m_ringParam1 = 4;
    p.m_sizeLimit = 4;
    p.m_heightSpeed = 5;
    p.m_heightAccel = 0.25f;
    p.m_angleSpeed = 2;
    p.m_fadeOutFrame = 0;
    SetTexture(p, kPortalTexture);
    return true;
}

bool ReadyPortal(CQvnEffect& effect, int)
{
    // A ring lives 30 frames and a new one comes every 14, so from frame 28 on up to three
    // overlap.
    if (effect.m_frame % kRingEvery != 0) return true;
    SoundCue(effect, "effect\\EF_ReadyPortal.wav");
    GroundRing(effect);
    return true;
}

bool PortalRings(CQvnEffect& effect, int)
{
    struct Column {
        float size, angleSpeed, height;
    };
    if (effect.m_frame == 0) {
        for (const Column& c : {Column{3.5f, 4, 40}, Column{4.0f, 5, 50}}) {
            CEffectPrim& p = Launch(effect, prim_kind::kConeBand);
            p.m_lifetime = effect.m_lifetime;
            p.m_spread = 36;
            p.m_alpha = 0;
            p.m_alphaMax = 128;
            // Alpha climbs from 0 to 128 in about six steps, matching the six steps kept for the
            // fade-out at the end.
            p.m_alphaSpeed = p.m_alphaMax / 6;
            p.m_fadeOutFrame = p.m_lifetime - 6;
            p.m_ringParam1 = p.m_sizeLimit = c.size;
            p.m_angleSpeed = c.angleSpeed;
            p.m_height = c.height;
            SetTexture(p, kPortalTexture);
        }
    }
    if (effect.m_frame % kRingEvery == 0) GroundRing(effect);
    return true;
}

bool Pond(CQvnEffect& effect, int)
{
    const int f = effect.m_frame;
    if (f == 0) {
        for (int i = 0; i < kPondDirections; ++i) {
            const int off = i * kPondStep;
            CEffectPrim& p = PondPanel(effect, off, 12.2f);
            p.m_flags = 2;  // the water scrolls
            p.m_lifetime = 130;
            p.m_ownerOffset.y += -2;
            p.m_shapeMatrix = AngleOnly(float(off + 90 + kPondTurn));
            p.m_alpha = 120;
            p.m_width = 5;
            p.m_height = 2.7f;
            SetTexture(p, "effect\\pond_water.bmp");
        }
    }
    // Ripples live 30 frames and come every 10, so three sets of eight overlap once running. The
    // water panels above are launched just once.
    if (f % 10 == 0) {
        for (int i = 0; i < kPondDirections; ++i) {
            const int off = i * kPondStep;
            CEffectPrim& p = PondPanel(effect, off, 13.8f);
            p.m_lifetime = 30;
            // The roll comes first and the turn second; rotations do not commute, so swapping them
            // would lay the panel differently.
            p.m_shapeMatrix.MakeRotateZ(DegToRad(90));
            p.m_shapeMatrix.RotateY(DegToRad(off + 90 + kPondTurn));
            p.m_alpha = 100;
            p.m_fadeOutFrame = 0;
            p.m_width = 5.5f;
            p.m_height = 1.0f;
            SetTexture(p, "effect\\alpha_down.tga");
        }
    }
    if (f % 20 == 0) {
        CEffectPrim& p = Launch(effect, prim_kind::kFlyingRing);
        p.m_lifetime = 25;
        p.m_radius = 13;
        p.m_spread = 10;
        p.m_size = 1.25f;
        p.m_pitch = 90;
        p.m_dirMatrix = PitchOnly(90);
        p.m_radiusSpeed = 0.25f;
        // 0.25 over 25 steps is 0.01 a step, which uses up the speed just as the ring's life ends.
        p.m_radiusAccel = -p.m_radiusSpeed / float(p.m_lifetime);
        p.m_alpha = 100;
        p.m_fadeOutFrame = 0;
        p.FillSegmentHistory();
        SetTexture(p, "effect\\alpha_center.tga");
    }
    return true;
}

} // namespace qvn
