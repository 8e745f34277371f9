/*
 * The entry points are thin: they hand a colour choice to a shared launcher, which reads the frame
 * counter to see whether this step launches anything. Fists and fireballs are flyers whose fixed
 * life of 20 steps also sets their pace, so that life and journey end together. A glow is built in
 * stages: GlowFrame updates the anchor and picks the steps, RisingGlow sets place, motion and
 * fade, the caller adds the colour and FinishGlow the texture. The cloak launches nothing and acts
 * on the master directly.
 */
#include "effects/classic/routines/sprite_volleys.h"

#include <cstdint>
#include <string>

#include "actors/render_object.h"
#include "effects/classic/qvn_effect.h"
#include "effects/classic/qvn_effect_steps.h"
#include "effects/classic/routines/routine_frame.h"
#include "effects/prim/effect_prim.h"
#include "effects/prim/prim_kinds.h"
#include "effects/prim/prim_scene.h"

namespace {

using routine::RandBelow;

constexpr uint32_t kEndOnArrival = 0x100;
constexpr uint32_t kTurnWithCamera = 0x20;
constexpr uint32_t kOwnColours = 0x200;
constexpr int kPlainRenderFlags = 1;
constexpr int kFlightSteps = 20;
constexpr int kGlowSteps = 50, kGlowFadeIn = 20;
constexpr float kGlowAlpha = 200;

// The fist's picture: 남_로켓트펀치 in the effects' sprite folder.
constexpr const char* kFist = "\xb3\xb2_\xb7\xce\xc4\xcf\xc6\xae\xc6\xdd\xc4\xa1";

// A sprite flying from 15 above the master's feet to the target point in
// its 20 steps.
CEffectPrim& LaunchFlyer(CQvnEffect& effect)
{
    CEffectPrim& prim = routine::LaunchRoutinePrim(effect, prim_kind::kFlyingSprite, kFlightSteps);
    prim.m_ownerOffset = {0, -15, 0};
    return prim;
}

// The fist's action by the side the target lies on as the camera sees it.
int FistAction(const CQvnEffect& effect)
{
    int16_t away = 0;
    // The vector runs from the target to the master, so the angle describes the side seen from the
    // target.
    VectorToAngle(effect.m_pos.x - effect.m_targetPos.x, effect.m_pos.z - effect.m_targetPos.z, &away);
    int h = int16_t((away + int(shell::Need<IPrimScene>().CameraLongitude())) % 360);
    // The remainder keeps the sign of a negative sum, so -30 has to become 330 before the quarters
    // are compared. A sum of 450 leaves 90 and gives action 6.
    if (h < 0) h += 360;
    if (h >= 270) return 2;
    if (h >= 180) return 4;
    if (h >= 90) return 6;
    return 0;
}

void RocketFist(CQvnEffect& effect, bool green)
{
    routine::FollowMaster(effect);
    const int f = effect.m_frame;
    // Four launches two steps apart make one fist with a trail of copies behind it.
    if (f != 0 && f != 2 && f != 4 && f != 6) return;
    CEffectPrim& prim = LaunchFlyer(effect);
    prim.m_renderFlags = green ? routine::kBlendedRenderFlags : kPlainRenderFlags;
    const C3dVector& target = effect.m_targetPos;
    prim.m_facing = AngleToPoint(prim.m_pos.x, prim.m_pos.z, target.x, target.z);
    // The distance is shared out over the flight: 40 units give 2 a step for 20 steps. The speed
    // is negative, so the fist moves backwards along its matrix, and a target at the start point
    // gives 0.
    prim.m_speed = -(routine::GroundDistance(prim.m_pos, target) / float(kFlightSteps));
    prim.m_flags |= kEndOnArrival;
    // Taken before the wrap below, so a facing of -90 gives a heading of 90 while the stored
    // facing becomes 270. Only the stored facing is brought into 0 to 360.
    const float heading = -prim.m_facing;
    if (prim.m_facing < 0) prim.m_facing += 360;
    if (f == 0) prim.m_flags |= kOwnColours;
    else prim.m_alpha = float(80 - 10 * f);
    if (green) {
        prim.m_red = 105, prim.m_green = 255, prim.m_blue = 105;
        prim.m_alpha = float(200 - 40 * f);
    }
    prim.m_dirMatrix = qvn::AngleOnly(heading);
    prim.m_size = 1.0f;
    prim.m_frameDelay = 1;
    routine::SetSpriteFiles(prim, qvn::SpriteBase(kFist));
    routine::StartSpriteAction(prim, FistAction(effect), routine::kSpriteMotionKind, 1);
    prim.FillSegmentHistory();
}

// Three groups of four: straight, 5 degrees to one side, 5 to the other,
// each group from 200 down to 80 alpha; `blues` gives the groups' red and
// green (their blue is full).
void FireballVolley(CQvnEffect& effect, const int (&tones)[3])
{
    routine::FollowMaster(effect);
    const int f = effect.m_frame;
    // Step 5 lies in the pause between the first two groups, so this has to stand before the early
    // return for steps without a launch.
    if (f == 5) qvn::UnpositionedSoundCue("effect\\EF_FireBall.wav");
    // Launches fall on steps 0 to 3, 6 to 9 and 12 to 15; the -1 marks the steps between and
    // after.
    const int group = f <= 3 ? 0 : f >= 6 && f <= 9 ? 1 : f >= 12 && f <= 15 ? 2 : -1;
    if (group < 0) return;
    CEffectPrim& prim = LaunchFlyer(effect);
    prim.m_flags |= kEndOnArrival | kTurnWithCamera;
    constexpr float kTurns[] = {0, -5, 5};
    qvn::SeekTarget(effect, prim, kFlightSteps, kTurns[group]);
    prim.m_red = prim.m_green = tones[group];
    prim.m_blue = 255;
    // The 240 makes up for the six steps between groups, at 40 a step, so each group starts
    // afresh: step 6 gives 200 + 240 - 240 = 200 and step 9 gives 80.
    prim.m_alpha = float(200 + 240 * group - 40 * f);
    prim.m_size = 1.0f;
    prim.m_frameDelay = 1;
    routine::SetSpriteFiles(prim, qvn::SpriteBase("fireball"));
    prim.FillSegmentHistory();
}

// A glow quad 3..9 units from the master in the ground plane, moving
// straight up with `accel`, `lift` above the feet.
CEffectPrim& RisingGlow(CQvnEffect& effect, float lift, float accel)
{
    CEffectPrim& prim = routine::LaunchRoutinePrim(effect, prim_kind::kCrossPanels, kGlowSteps);
    prim.m_renderFlags = kPlainRenderFlags;
    prim.m_dirMatrix = qvn::AngleOnly(float(RandBelow(360)));
    const float r = float(3 + RandBelow(7));
    // The offset is turned by the random heading before the matrix is replaced by the vertical one
    // below; the order matters.
    prim.m_ownerOffset = qvn::Turned({0, 0, r}, prim.m_dirMatrix);
    prim.m_ownerOffset.y -= lift;
    prim.m_dirMatrix = qvn::PitchOnly(-90);
    prim.m_speedAccel = accel;
    prim.m_width = float(30 + RandBelow(60)) / 10.0f;
    prim.m_height = 0.18f;
    prim.m_alpha = 0;
    prim.m_alphaMax = kGlowAlpha;
    // Alpha gains 10 a step and reaches 200 at step 20. The fade-out starts at step 30, which
    // leaves ten steps at full strength.
    prim.m_alphaSpeed = kGlowAlpha / kGlowFadeIn;
    prim.m_fadeOutFrame = kGlowSteps - kGlowFadeIn;
    return prim;
}

void FinishGlow(CEffectPrim& prim)
{
    routine::SetPrimTextures(prim, {"effect\\ac_center2.tga"});
    prim.m_layer[0].m_active = 0;
}

// Every step the glows' anchor is the master on the screen and in the world.
bool GlowFrame(CQvnEffect& effect)
{
    // Both anchors are updated before the parity test, so glows already launched keep up with the
    // master on odd steps too.
    qvn::ProjectMaster(effect);
    routine::FollowMaster(effect);
    return effect.m_frame % 2 == 0;
}

} // namespace

void ProcessRocketFist(CQvnEffect& effect) { RocketFist(effect, false); }

void ProcessRocketFistGreen(CQvnEffect& effect) { RocketFist(effect, true); }

void ProcessFireballVolley(CQvnEffect& effect)
{
    constexpr int kTones[3] = {55, 30, 5};
    FireballVolley(effect, kTones);
}

void ProcessFireballVolleyPale(CQvnEffect& effect)
{
    constexpr int kTones[3] = {155, 130, 105};
    FireballVolley(effect, kTones);
}

void ProcessRisingGlow(CQvnEffect& effect, int)
{
    if (!GlowFrame(effect)) return;
    CEffectPrim& prim = RisingGlow(effect, 20, 0.015f);
    // The three channels are drawn independently, each with one chance in three of 255. All three
    // bright, hence white, comes up once in 27, and an even grey of 140 eight times in 27.
    prim.m_red = RandBelow(3) == 0 ? 255 : 140;
    prim.m_green = RandBelow(3) == 0 ? 255 : 140;
    prim.m_blue = RandBelow(3) == 0 ? 255 : 140;
    FinishGlow(prim);
}

void ProcessRisingGlowTinted(CQvnEffect& effect, int variant)
{
    if (!GlowFrame(effect)) return;
    CEffectPrim& prim = RisingGlow(effect, 5, -0.015f);
    // One draw feeds two channels, so the hue stays fixed and just the paleness varies: 0 gives
    // pure blue or red and 255 gives white.
    const int tone = RandBelow(256);
    if (variant == 2) {
        prim.m_red = prim.m_green = tone;
        prim.m_blue = 255;
    } else {
        prim.m_red = 255;
        prim.m_green = prim.m_blue = tone;
    }
    FinishGlow(prim);
}

void ProcessCloak(CQvnEffect& effect)
{
    if (effect.m_frame == 0) routine::PlayRoutineWave(effect, "effect\\assasin_cloaking.wav");
    // Applied on every call, not just on frame 0, and skipped when the effect has no master.
    if (effect.m_master) effect.m_master->SetColor(50, 0, 0, 0);
}
