/*
 * Launches pictures as square primitives that open out from nothing, on set frames of the effect.
 * LaunchPicture switches all four layers off, OpeningLayer switches on and clears the ones to be
 * used, and the routine then sets size, offset and style. That order matters, because OpeningLayer
 * would wipe values set before it. The master is followed on every call, also on frames that
 * launch nothing.
 */
#include "effects/classic/routines/picture_launchers.h"

#include <string>

#include "data/lua/skill_info.h"
#include "effects/classic/qvn_effect.h"
#include "effects/classic/routines/routine_frame.h"
#include "effects/prim/effect_prim.h"
#include "effects/prim/prim_kinds.h"

namespace {

constexpr int kFixedIconMode = 2, kSmallMode = 3;
constexpr int kFixedIconSkill = 2285;
// The item pictures' folder, in the client's code page.
constexpr const char* kItemPictures = "\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba\\item\\";
// A square burst's styles: it stands on the effect and shrinks, it spells
// a letter, it opens at once without shrinking.
constexpr uint8_t kOnEffect = 1, kLetter = 2, kQuick = 4;

CEffectPrim& LaunchPicture(CQvnEffect& effect, int kind)
{
    CEffectPrim& prim = routine::LaunchRoutinePrim(effect, kind, effect.m_lifetime);
    prim.m_size = 0;
    for (PrimLayer& layer : prim.m_layer) layer.m_active = 0;
    return prim;
}

// A layer that opens from nothing: its opening sizes cleared.
PrimLayer& OpeningLayer(CEffectPrim& prim, int k, int openingSizes)
{
    PrimLayer& layer = prim.m_layer[k];
    layer.m_active = 1;
    layer.m_count = 0;
    layer.m_alpha = 0;
    layer.m_bytes[0] = 0;
    // Starts at 1, leaving m_param[0] for the caller to set.
    for (int i = 1; i <= openingSizes; ++i) layer.m_param[i] = 0;
    return layer;
}

std::string SkillIcon(int skill) { return std::string(kItemPictures) + GetSkillIdName(skill) + ".bmp"; }

} // namespace

void LaunchIconPicture(CQvnEffect& effect, std::string_view texture, int startFrame, int mode)
{
    routine::FollowMaster(effect);
    if (effect.m_frame != startFrame) return;
    CEffectPrim& prim = LaunchPicture(effect, prim_kind::kSquareBurst);
    std::string name(texture);
    // Tested first, so mode 2 shows its fixed icon from a later start frame too.
    if (mode == kFixedIconMode) {
        name = SkillIcon(kFixedIconSkill);
    } else if (startFrame > 0) {
        // Half the draws pick a skill from 9 to 20, the other half one from 80 to 92.
        const int skill = routine::RandBelow(2) == 0 ? 9 + routine::RandBelow(12) : 80 + routine::RandBelow(13);
        name = SkillIcon(skill);
    }
    routine::SetPrimTextures(prim, {name});
    PrimLayer& layer = OpeningLayer(prim, 0, 20);
    layer.m_bytes[5] = 0;
    // The start frame decides the shape, whatever the mode: a fixed icon from a later frame is
    // also small and quick.
    if (startFrame == 0) {
        layer.m_radius = mode == kSmallMode ? 7.0f : 18.0f;
        layer.m_param[0] = 0;
        layer.m_bytes[4] = kOnEffect;
    } else {
        layer.m_radius = 5;
        layer.m_param[0] = 1;
        layer.m_bytes[4] = kQuick;
    }
}

void LaunchFrostPicture(CQvnEffect& effect, std::string_view texture)
{
    routine::FollowMaster(effect);
    if (effect.m_frame != 0) return;
    CEffectPrim& prim = LaunchPicture(effect, prim_kind::kBlueSquareBurst);
    routine::SetPrimTextures(prim, {texture});
    PrimLayer& layer = OpeningLayer(prim, 0, 20);
    layer.m_radius = 24;
    layer.m_param[0] = 0;
    layer.m_bytes[4] = kOnEffect;
}

void LaunchSoulLetters(CQvnEffect& effect, int)
{
    routine::FollowMaster(effect);
    const bool first = effect.m_frame == 1;
    if (!first && effect.m_frame != 21) return;
    CEffectPrim& prim = LaunchPicture(effect, prim_kind::kSquareBurst);
    // Each word is listed backwards because layer 3, with the highest start count, opens first.
    if (first)
        routine::SetPrimTextures(prim, {"effect\\soul_l.tga", "effect\\soul_u.tga", "effect\\soul_o.tga", "effect\\soul_s.tga"});
    else
        routine::SetPrimTextures(prim, {"effect\\soul_k.tga", "effect\\soul_n.tga", "effect\\soul_i.tga", "effect\\soul_l.tga"});
    // The first word's counts are -60, -40, -20 and 0, the second's -120 to -60. At one count a
    // frame, the first word's last letter opens at frame 61 and the second word begins at 81,
    // keeping the same gap of 20.
    for (int k = 0; k < 4; ++k) {
        PrimLayer& layer = OpeningLayer(prim, k, 10);
        // Each letter starts 20 steps after the one before it.
        layer.m_count = (first ? -60 : -120) + 20 * k;
        layer.m_radius = 5;
        // The first word lies at -22, -16, -10 and -4 in reading order, the second at 4, 10, 16
        // and 22.
        layer.m_param[0] = float((first ? -4 : 22) - 6 * k);
        layer.m_bytes[0] = uint8_t(k);
        layer.m_bytes[4] = kLetter;
    }
}
