/*
 * The routines up to FloatingMote launch a single sprite on frame 0 and do no more than follow the
 * master, if that, on later frames; Snowfall and Sandstorm keep launching over a span of frames.
 * PlacedSprite gives the placed ones a common start, which each then overrides where it needs to.
 * Torch and ChristmasSprite also read settings from the effect's own parameters, which are
 * repaired in place first. Every routine returns true, so none of them ends the effect through its
 * result.
 */
#include "effects/classic/routines/sprite_weather.h"

#include <cstdint>

#include "effects/classic/qvn_effect.h"
#include "effects/classic/qvn_effect_steps.h"
#include "effects/prim/effect_prim.h"
#include "effects/prim/prim_neighbours.h"
#include "effects/prim/prim_scene.h"

namespace qvn {

namespace {

// The act's clips keep their own colours.
constexpr uint32_t kOwnColours = 0x200;
// The alpha bounces between its limits (0x80), with flag 4.
constexpr uint32_t kBouncingAlpha = 0x4 | 0x80;
// The streak sits in screen space.
constexpr uint32_t kStreakFlags = 8;
constexpr int kMoteLifetime = 140;
constexpr int kFlakeLifetime = 320;
// Flakes come while at least this many frames of the effect are left; the
// last ones outlast it by up to 160 frames.
constexpr int kLastFlakeLead = 161;
constexpr int kSandFrames = 60;

// The scale at least above 0 and the frame delay at least 1.
void MendTorchParams(CQvnEffect& effect)
{
    // The repair is written back to the effect. A scale of 0.5 stays, while a delay of 0.5 becomes
    // 1, because it is later cut to a whole number and would come out as 0.
    if (effect.m_param[0] <= 0) effect.m_param[0] = 1;
    if (effect.m_param[1] < 1) effect.m_param[1] = 1;
}

// A flying sprite on the master for the effect's lifetime.
CEffectPrim& PlacedSprite(CQvnEffect& effect, float lift)
{
    CEffectPrim& p = Launch(effect, prim_kind::kFlyingSprite);
    // The lifetime is copied at launch, so a later change to the effect's lifetime does not reach
    // the sprite.
    p.m_lifetime = effect.m_lifetime;
    p.m_ownerOffset.y = lift;
    return p;
}

} // namespace

bool Torch(CQvnEffect& effect, int)
{
    FollowMaster(effect);
    if (effect.m_frame != 0) return true;
    CEffectPrim& p = PlacedSprite(effect, -10);
    p.m_flags |= kOwnColours;
    // Has to come before the two reads below, which take the parameters as they are.
    MendTorchParams(effect);
    p.m_size = effect.m_param[0];
    p.m_frameDelay = int(effect.m_param[1]);
    SetSprite(p, SpriteBase("torch_01"));
    return true;
}

bool ChristmasSprite(CQvnEffect& effect, int)
{
    FollowMaster(effect);
    if (effect.m_frame != 0) return true;
    CEffectPrim& p = PlacedSprite(effect, -10);
    p.m_flags |= kOwnColours;
    // Replaces the effect's lifetime that PlacedSprite has just set.
    p.m_lifetime = 125;
    MendTorchParams(effect);
    p.m_frameDelay = int(effect.m_param[1]);
    const int a = Roll(10);
    // Draws 1, 4 and 7 give a size of 0.01, so in three cases out of ten the figure is practically
    // invisible.
    p.m_size = a % 3 == 1 ? 0.01f : 1.0f;
    // The seasonal figure.
    SetSprite(p, SpriteBase("\xc5\xa9\xb8\xae\xbd\xba\xb8\xb6\xbd\xba"));
    // Halving the draw gives actions 0 to 4, each from two draws: 4 and 5 both play action 2, the
    // first tiny and the second at full size.
    p.SetAction(a / 2, 1, 1);
    return true;
}

bool ThunderStorm(CQvnEffect& effect, int)
{
    FollowMaster(effect);
    if (effect.m_frame != 0) return true;
    SoundCue(effect, "effect\\EF_ThunderStorm.wav");
    CEffectPrim& p = PlacedSprite(effect, -4.5f);
    p.m_renderFlags |= 0x200;
    p.m_flags |= kOwnColours;
    p.m_frameDelay = 2;
    p.m_size = 2.5f;
    // The storm cloud.
    SetSprite(p, SpriteBase("\xbd\xe3\xb4\xf5\xbd\xba\xc5\xe8"));
    return true;
}

bool Aqua(CQvnEffect& effect, int)
{
    FollowMaster(effect);
    if (effect.m_frame != 0) return true;
    SoundCue(effect, "effect\\EF_Aqua.wav");
    CEffectPrim& p = PlacedSprite(effect, -20);
    p.m_frameDelay = 2;
    p.m_loopFrames = 0;
    // Drawing holy water.
    SetSprite(p, SpriteBase("\xbc\xba\xbc\xf6\xb6\xdf\xb1\xe2"));
    return true;
}

// Unlike the routines above, this one does not call FollowMaster, and it plays no sound.
bool PoisonHit(CQvnEffect& effect, int)
{
    if (effect.m_frame != 0) return true;
    CEffectPrim& p = PlacedSprite(effect, 0);
    p.m_size = 1.5f;
    p.m_frameDelay = 2;
    p.m_flags |= kOwnColours;
    p.m_loopFrames = 0;
    SetSprite(p, SpriteBase("PoisonHit"));
    return true;
}

bool FloatingMote(CQvnEffect& effect, int)
{
    if (effect.m_frame != 0) return true;
    CEffectPrim& p = Launch(effect, prim_kind::kFlyingSprite);
    p.m_flags |= kBouncingAlpha;
    p.m_lifetime = kMoteLifetime;
    // The effect takes on the mote's lifetime, so the two run out together.
    effect.m_lifetime = kMoteLifetime;
    p.m_speed = float(15 + Roll(35)) / 100;
    p.m_angle = float(Roll(360));
    p.m_pitch = float(Roll(360));
    p.m_dirMatrix = AngleThenPitch(p.m_angle, p.m_pitch);
    const float d = float(2 + Roll(13));
    // The same matrix turns the offset and steers the flight, so the mote starts 2 to 14 units
    // along its own line. The lift of 10 is added after the turn; added before, it would tilt with
    // the pitch.
    p.m_ownerOffset = Turned({0, 0, d}, p.m_dirMatrix) + C3dVector{0, -10, 0};
    p.m_randInterval = 5 + Roll(25);
    p.m_size = float(30 + Roll(70)) / 100;
    p.m_alpha = 0;
    p.m_alphaMax = 80;
    // At about 53 a frame the alpha reaches its maximum of 80 within two frames.
    p.m_alphaSpeed = p.m_alphaMax / 1.5f;
    p.m_useAlphaKeys = 1;
    p.m_keyIndex = 0;
    // The three lists are matched by index: frame 40 goes with 120 and 200, frame 100 with 0 and
    // 80. They have to keep equal lengths.
    p.m_keyFrames = {40, 100};
    p.m_keyValues = {120, 0};
    p.m_keyValues2 = {200, 80};
    SetSprite(p, SpriteBase("particle1"));
    return true;
}

bool Snowfall(CQvnEffect& effect, int)
{
    // The snow centres on the player, not on the master, and the position is refreshed even on
    // frames without new flakes.
    effect.m_pos = shell::Need<IClassicEffectGame>().PlayerPosition();
    if (effect.m_lifetime - effect.m_frame < kLastFlakeLead) return true;
    for (int n = 0; n < 2; ++n) {
        CEffectPrim& p = Launch(effect, prim_kind::kAnchoredFlyingSprite);
        p.m_lifetime = kFlakeLifetime;
        p.m_dirMatrix = AngleOnly(float(Roll(360)));
        const int c = Roll(300);
        const float h = shell::Need<IPrimScene>().GroundHeight(effect.m_pos.x, effect.m_pos.z);
        // The draw gives a distance of 1 to 300 in a random direction. As distances are equally
        // likely, flakes fall more densely near the player than at the rim. Height is 100 above
        // the ground under the player.
        p.m_ownerOffset = Turned({0, h - 100, float(c - 300)}, p.m_dirMatrix);
        p.m_dirMatrix = PitchOnly(90);
        // The matrix points upward, so the negative speed makes the flake fall, 160 units over its
        // 320 frames.
        p.m_speed = -0.5f;
        p.m_speedAccel = 0;
        p.m_size = float(25 + Roll(15)) / 50;
        p.m_rotationSpeed = 0;
        p.m_alpha = 0;
        p.m_alphaSpeed = p.m_alphaMax / 10;
        p.m_fadeOutFrame = p.m_lifetime - p.m_lifetime / 5;
        SetSprite(p, SpriteBase("ef_snow"));
    }
    return true;
}

bool Sandstorm(CQvnEffect& effect, int)
{
    ProjectMaster(effect);
    // Streaks start on frames 0, 2, ... 58, thirty in all; the projection above still runs on
    // every frame.
    if (effect.m_frame >= kSandFrames || effect.m_frame % 2 != 0) return true;
    CEffectPrim& p = Launch(effect, prim_kind::kScreenSprite);
    // Assigned, not added, so flags already on the primitive are dropped.
    p.m_flags = kStreakFlags;
    // Below a lifetime of 100 this may come out at 0 or less: such a
    // streak ends at its first step.
    p.m_lifetime = effect.m_lifetime - Roll(100);
    p.m_speed = float(260 + Roll(300)) / 100;
    p.m_angle = float(130 + Roll(15));
    p.m_width = 30;
    p.m_height = 30;
    // Offsets run from -500 to 139 across and -240 to -191 down, so the starting points lean to
    // the left and lie well above the anchor.
    const int x = Roll(640) - 500;
    const int y = Roll(50) - 240;
    p.m_ownerOffset = {float(x), float(y), 0};
    p.m_randInterval = 10 + Roll(10);
    p.m_alpha = 128;
    p.m_fadeOutFrame = p.m_lifetime - p.m_lifetime / 3;
    p.m_texFrameCount = 1;
    SetTexture(p, "effect\\sand1.bmp");
    p.m_layer[0].m_active = 0;
    return true;
}

} // namespace qvn
