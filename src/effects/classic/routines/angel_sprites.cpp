/*
 * Raises an animated sprite over the master and, for the two angels, adds two rings of fins late
 * in the effect. LaunchAngelSprite is the entry for each processed frame: it follows the master,
 * gets the variant's file base from SpriteOf, passes launch frames to LaunchSprite and the two
 * ring frames to LaunchFinRing. Launches are tied to exact frame numbers, so a frame that is never
 * processed loses its launch.
 */
#include "effects/classic/routines/angel_sprites.h"

#include <string>

#include "effects/classic/qvn_effect.h"
#include "effects/classic/qvn_effect_steps.h"
#include "effects/classic/routines/band_launch.h"
#include "effects/classic/routines/routine_frame.h"
#include "effects/prim/effect_prim.h"
#include "effects/prim/prim_kinds.h"

namespace {

constexpr int kAngel = 0, kWings = 1, kFestiveAngel = 10, kFestiveWings = 11;
// The last frame on which the wings are launched again, every third frame.
constexpr int kLastWingsFrame = 18;
constexpr int kFirstRingFrame = 65, kSecondRingFrame = 66;
constexpr int kRingPreset = 4;
// The festive angel keeps the colours of its act layers.
constexpr int kOwnColourRenderFlags = 0x201;

// The sprite base of a variant (".spr" and ".act" after it), in the effects'
// sprite folder; null for a variant without one.
const char* SpriteOf(int variant)
{
    switch (variant) {
    case 0: return "\xc3\xb5\xbb\xe7";                              // the angel
    case 1: return "\xc3\xb5\xbb\xe7\xb3\xaf\xb0\xb3";              // its wings
    // The literal is split before the digit because a hex escape takes in every hex digit that
    // follows it.
    case 2: return "\xb1\xea\xc5\xd0" "1";                          // feathers
    case 3: return "\xb1\xea\xc5\xd0" "2";
    case 4: return "\xb1\xea\xc5\xd0" "3";
    case 10: return "\xc7\xd1\xba\xb9\xc3\xb5\xbb\xe7";             // the festive angel
    case 11: return "\xc7\xd1\xba\xb9\xc3\xb5\xbb\xe7(\xb3\xaf\xb0\xb3)";  // and its wings
    default: return nullptr;
    }
}

void LaunchSprite(CQvnEffect& effect, int variant, const char* base)
{
    // The sprite gets the effect's full lifetime whatever the frame, so wings launched at frame 18
    // are given as long as those of frame 0.
    CEffectPrim& prim = routine::LaunchRoutinePrim(effect, prim_kind::kRisingSprite, effect.m_lifetime);
    PrimLayer& layer = prim.m_layer[0];
    layer.m_count = 0;
    layer.m_active = 1;
    prim.m_size = 1;
    const bool festive = variant == kFestiveAngel || variant == kFestiveWings;
    layer.m_vec[0] = effect.m_pos;
    layer.m_vec[0].y -= festive ? 30.0f : 40.0f;
    layer.m_bytes[0] = uint8_t(variant);
    // Keeps the low byte of the launch frame, which tells the repeated wings of one effect apart.
    layer.m_bytes[1] = uint8_t(effect.m_frame & 0xFF);
    prim.m_alpha = 0;
    const std::string sprite = qvn::SpriteBase(base);
    prim.SetSprName(sprite + ".spr");
    prim.SetActName(sprite + ".act");
    if (variant == kFestiveAngel) prim.m_renderFlags = kOwnColourRenderFlags;
    prim.SetAction(0, routine::kSpriteMotionKind, 1);
    prim.FillSegmentHistory();
    prim.m_loopFrames = 1;
    prim.m_curAction = 0;
    // Only layer 0 carries the sprite, so the other three are switched off.
    for (int k = 1; k < 4; ++k) prim.m_layer[k].m_active = 0;
}

void LaunchFinRing(CQvnEffect& effect, int turn)
{
    CEffectPrim& prim = routine::LaunchBandPrim(effect, prim_kind::kFins, "effect\\ring_blue.tga");
    prim.m_size = float(kRingPreset);
    for (int k = 0; k < 4; ++k) {
        PrimLayer& layer = routine::UseLayer(prim, k);
        layer.m_scale = 2;
        // With turn 0 the fins stand at 0, 90, 180 and 270; with turn 45 they fill the gaps at 45,
        // 135, 225 and 315.
        layer.m_angle = int16_t(90 * k + turn);
        layer.m_alpha = 0;
        layer.m_radius = 2;
        layer.m_param[0] = 1;
    }
}

} // namespace

void LaunchAngelSprite(CQvnEffect& effect, int variant)
{
    routine::FollowMaster(effect);
    const int f = effect.m_frame;
    const bool wings = variant == kWings || variant == kFestiveWings;
    // Wings launch seven times, at 0, 3, 6, 9, 12, 15 and 18.
    const bool launches = f == 0 || (wings && f <= kLastWingsFrame && f % 3 == 0);
    // An unknown variant has no base: nothing is launched, though the effect still follows its
    // master.
    if (const char* base = SpriteOf(variant); base && launches) LaunchSprite(effect, variant, base);
    if (variant != kAngel && variant != kFestiveAngel) return;
    if (f == kFirstRingFrame) LaunchFinRing(effect, 0);
    if (f == kSecondRingFrame) LaunchFinRing(effect, 45);
}
