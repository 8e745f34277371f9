/*
 * Launches at most one animated sprite a call, so a cloud builds up only as the routines are
 * called frame after frame. Blossoms and leaves share Drift, which reads their differences from a
 * Fall row; the spray and the swarm fill their own layer. The path is the same for all: follow the
 * master, test the frame, take a primitive from LaunchSprite, set its motion, then let ShowSprite
 * attach the files and the action.
 */
#include "effects/classic/routines/petal_spirits.h"

#include <string>

#include "effects/classic/qvn_effect.h"
#include "effects/classic/qvn_effect_steps.h"
#include "effects/classic/routines/routine_frame.h"
#include "effects/prim/effect_prim.h"
#include "effects/prim/prim_kinds.h"

namespace {

using routine::RandBelow;

// Sprites keep the plain render flags; the spirits draw over the colour of
// their act layers.
constexpr int kPlainRenderFlags = 1;
constexpr int kOwnColourBit = 0x200;
constexpr int kBlossomFrames = 300, kLeafFrames = 200, kSprayFrames = 20, kSwarmFrames = 10;
constexpr int kFigureOfEight = 2;
// The blossom's sprite ("sakura01"), the maple leaf's, the ghost's, the bat's.
constexpr const char* kBlossom = "sakura01";
// Written as escapes, these names keep the same bytes whatever the encoding of the source; retyped
// as text they could name another file.
constexpr const char* kLeaf = "\xb4\xdc\xc7\xb3";
constexpr const char* kGhost = "\xc0\xaf\xb7\xc9";
constexpr const char* kBat = "\xb9\xda\xc1\xe3";

// A sprite primitive of `kind` living as long as the effect, layer 0 on.
CEffectPrim& LaunchSprite(CQvnEffect& effect, int kind)
{
    CEffectPrim& prim = routine::LaunchRoutinePrim(effect, kind, effect.m_lifetime);
    // Replaces the flags outright, so further bits such as kOwnColourBit must be added after this
    // call.
    prim.m_renderFlags = kPlainRenderFlags;
    prim.m_layer[0].m_active = 1;
    for (int k = 1; k < 4; ++k) prim.m_layer[k].m_active = 0;
    return prim;
}

// Four separate angles from 0 to 359, so that sprites launched close together do not sway in step.
void RandomSway(PrimLayer& layer)
{
    for (int i = 0; i < 4; ++i) layer.m_param[i] = float(RandBelow(360));
}

void ShowSprite(CEffectPrim& prim, const char* base, int action, int motionKind, int playMode)
{
    routine::SetSpriteFiles(prim, qvn::SpriteBase(base));
    prim.SetAction(action, motionKind, playMode);
    prim.FillSegmentHistory();
}

// A falling sprite that starts 200 above the effect, up to 150 off it.
struct Fall {
    const char* sprite;
    // The speed is this step times a whole number from 2 to speedCount + 1: blossoms get 0.2 or
    // 0.3, leaves 0.06 to 0.15.
    float speedStep;
    int speedCount;
    int sizeBase;
    bool halfSway;
    bool randomAction;
};

void Drift(CQvnEffect& effect, int frames, const Fall& fall)
{
    routine::FollowMaster(effect);
    // Must come before the frame test, since it can set the frame count back and so open the
    // launch window again.
    routine::RestartEndless(effect);
    if (effect.m_frame >= frames || effect.m_frame % 2 != 0) return;
    CEffectPrim& prim = LaunchSprite(effect, prim_kind::kFallingFlake);
    PrimLayer& layer = prim.m_layer[0];
    layer.m_scale = fall.speedStep * float(2 + RandBelow(fall.speedCount));
    prim.m_size = float(fall.sizeBase + RandBelow(6)) / 100.0f;
    RandomSway(layer);
    const C3dVector& at = effect.m_pos;
    // Offsets run from -150 to 149, drawn separately for x and z, so the sprites fall over a
    // square.
    const float x = at.x + float(RandBelow(300) - 150);
    const float z = at.z + float(RandBelow(300) - 150);
    layer.m_vec[2] = {x, at.y - 200, z};
    layer.m_bytes[0] = fall.halfSway ? 1 : 0;
    prim.m_alpha = 200;
    ShowSprite(prim, fall.sprite, fall.randomAction ? RandBelow(3) : 0, 36, 0);
}

} // namespace

void ProcessCherryBlossoms(CQvnEffect& effect)
{
    Drift(effect, kBlossomFrames, {kBlossom, 0.1f, 2, 22, false, true});
}

void ProcessMapleLeaves(CQvnEffect& effect)
{
    Drift(effect, kLeafFrames, {kLeaf, 0.03f, 4, 35, true, false});
}

void ProcessPetalSpray(CQvnEffect& effect)
{
    routine::FollowMaster(effect);
    if (effect.m_frame >= kSprayFrames) return;
    CEffectPrim& prim = LaunchSprite(effect, prim_kind::kFadingRiser);
    PrimLayer& layer = prim.m_layer[0];
    layer.m_scale = 0.15f * float(2 + RandBelow(3));
    // Dividing by 70, where Drift uses 100, makes these petals larger: 22 gives 0.31 here and 0.22
    // there.
    prim.m_size = float(22 + RandBelow(6)) / 70.0f;
    const int a = RandBelow(360);
    const C3dVector& at = effect.m_pos;
    layer.m_vec[2] = {at.x + CosDeg(a) * 8, at.y, at.z + SinDeg(a) * 8};
    RandomSway(layer);
    prim.m_alpha = 250;
    ShowSprite(prim, kBlossom, RandBelow(3), 36, 0);
    // Four frames in a row each play one of three waves at random, so the same one may repeat.
    if (effect.m_frame >= 12 && effect.m_frame <= 15)
        routine::PlayRoutineWave(effect, "effect\\EF_FireArrow" + std::to_string(1 + RandBelow(3)) + ".wav");
}

void LaunchSpiritSwarm(CQvnEffect& effect, int variant)
{
    routine::FollowMaster(effect);
    if (effect.m_frame < 0 || effect.m_frame >= kSwarmFrames) return;
    CEffectPrim& prim = LaunchSprite(effect, prim_kind::kHoveringSprite);
    prim.m_renderFlags |= kOwnColourBit;
    prim.m_size = 1.5f;
    PrimLayer& layer = prim.m_layer[0];
    layer.m_vec[0] = effect.m_pos;
    layer.m_angle = 0;
    layer.m_tilt = 0;
    layer.m_radius = 16;
    layer.m_scale = 4;
    layer.m_bytes[0] = variant == kFigureOfEight ? 2 : 1;
    // The later sprites fade in to less.
    const bool first = variant == kFigureOfEight && effect.m_frame == 0;
    // Frame 1 gives 27 and frame 9 gives 3, so the trail grows fainter; the first bat of the
    // figure of eight gets 250 and stands out far more strongly.
    layer.m_param[1] = first ? 250.0f : float((kSwarmFrames - effect.m_frame) * 3);
    layer.m_bytes[2] = uint8_t(variant);
    prim.m_alpha = 0;
    prim.m_frameDelay = 2;
    ShowSprite(prim, variant == 0 ? kGhost : kBat, 0, 16, 1);
}
