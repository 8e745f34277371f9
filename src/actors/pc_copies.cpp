/*
 * Takes a snapshot of a player character and fades it out by lowering the alpha in its colour
 * word. The constructor copies the look once; after that the copy no longer follows its source.
 * Messages set the colour and the fade step, which OnProcess then applies until it returns false.
 * Drawing first drops hidden copies, then draws the layers or, for a copy not shown, only keeps
 * its screen place.
 */
#include "actors/pc_copies.h"

#include "actors/actor_neighbours.h"
#include "actors/sprite_draw_common.h"
#include "actors/sprite_quad.h"
#include "render/renderer.h"
#include "session/effect_state_bits.h"

CPcCopy::CPcCopy(const CPc& source)
{
    m_sex = source.m_sex;
    SetJob(source.GetJob());
    m_riddenLook = source.m_riddenLook;
    // Asked through the virtual call, so the user's own character answers from the session; the
    // copy keeps the resulting id as its own disguise.
    m_disguise = source.GetDisguiseId();
    for (int i = 0; i < 3; ++i) m_position[i] = source.m_position[i];
    m_screenScale = source.m_screenScale;
    m_xShift = source.m_xShift;
    m_scale = source.m_scale;
    m_baseAction = source.m_baseAction;
    m_action = source.m_action;
    m_motion = source.m_motion;
    if (const char* act = source.GetActName()) SetActName(act);
    if (const char* spr = source.GetSprName()) SetSprName(spr);
    m_fixedDepth = source.m_fixedDepth;
    m_useOverrideColor = source.m_useOverrideColor;
    m_effectState = source.m_effectState;
    m_head = source.m_head;
    m_headPalette = source.m_headPalette;
    m_headPaletteName = source.m_headPaletteName;
    m_bodyPalette = source.m_bodyPalette;
    m_paletteName = source.m_paletteName;
    // Layers are loaded again by name, so the copy holds its own resources and does not depend on
    // the source's.
    LoadSprLayers(source.GetSprLayerNames());
    LoadActLayers(source.GetActLayerNames());
    m_imfName = source.m_imfName;
    m_guildId = const_cast<CPc&>(source).GetGuildId();
    m_id = source.m_id;
    m_visible = 1;
    m_shadowVisible = 0;
    // A copy carries its source's id but takes no click: a press on it
    // goes to what lies under it (the ground, an item, an actor).
    m_pickable = 0;
    m_motionStartTime = shell::Need<IActorNeighbours>().NowMs();
    m_alphaStep = kDefaultAlphaStep;
}

int CPcCopy::SendMsg(CGameObject* sender, int message, intptr_t par1, intptr_t par2, intptr_t par3, intptr_t par4)
{
    // Ids 0 to 3 are taken here, so message 3 freezes the motion and never reaches CPc as an
    // appear record.
    switch (message) {
    case kMsgTint:
        Tint(par1, par2, par3);
        m_alphaStep = kTintAlphaStep;
        return 0;
    case kMsgMaskAlpha:
        // The low 24 bits of the mask are ones, so the colour stays and only alpha is masked, bit
        // by bit: alpha 180 with mask 100 leaves 36.
        m_color &= (uint32_t(par1) << 24) + 0xFFFFFFu;
        m_alphaStep = uint32_t(par2) << 24;
        return 0;
    case kMsgValue:
        m_value2 = float(par1);
        return 0;
    case kMsgFreezeMotion:
        m_freezeMotion = 1;
        return 0;
    default:
        return CPc::SendMsg(sender, message, par1, par2, par3, par4);
    }
}

bool CPcCopy::Fade()
{
    // Testing before subtracting keeps the unsigned word from wrapping. At alpha 180 and step 8,
    // 22 calls bring it to 4 and the next returns false.
    if (m_color < m_alphaStep) return false;
    m_color -= m_alphaStep;
    return true;
}

bool CPcCopy::IsHidden() const
{
    return IsEffectStateBit2(m_effectState) || IsEffectStateBit6(m_effectState) || IsEffectStateBit1(m_effectState);
}

void CPcCopy::KeepScreenPos(const SpriteView& view)
{
    FootPlacement foot;
    if (PlaceFoot(*this, view, foot)) SetScreenPos(float(ScreenInt(foot.point.x)), float(ScreenInt(foot.point.y)));
}

void CPcCopy::RenderWithShadowStep(const C3dMatrix& matrix)
{
    if (IsHidden()) return;
    CRenderer* renderer = nullptr;
    SpriteViewFactors factors;
    if (!shell::Need<ISpriteDrawNeighbours>().GetViewFactors(renderer, factors) || !renderer) return;
    const SpriteView view{matrix, *renderer, factors};
    if (!m_visible) return KeepScreenPos(view);
    constexpr int kStateDead = 3, kStateSitting = 6;
    // The shadow comes before the m_showFlag test, so a copy with that flag off can still cast
    // one.
    if (m_state != kStateDead && m_state != kStateSitting) RenderShadow(view, m_scale);
    if (!m_showFlag) return KeepScreenPos(view);
    if (IsHiddenOperatorAid(m_id))
        RenderOperatorBody(view);
    else
        RenderLayers(view, false);
}

bool CHalluPC::OnProcess()
{
    ++m_frameCount;
    // Tested ahead of the effect, so a copy that is already too faint leaves without it.
    if (m_color < m_alphaStep) return false;
    if (m_frameCount == kEndEffectFrame) LaunchEffect(kEndEffect, 0, 0, 0, 0);
    // The first fade falls on frame 108. From alpha 255 with step 16, the 15th on frame 164 leaves
    // 15, and frame 165 ends the copy.
    if (m_frameCount > kFadeAfterFrame && m_frameCount % kFadeEvery == 0) m_color -= m_alphaStep;
    return true;
}

void CHalluPC2::Render(const C3dMatrix& matrix)
{
    if (IsHidden()) return;
    CRenderer* renderer = nullptr;
    SpriteViewFactors factors;
    if (!shell::Need<ISpriteDrawNeighbours>().GetViewFactors(renderer, factors) || !renderer) return;
    const SpriteView view{matrix, *renderer, factors};
    // Here the weapon is drawn additive, and there is no separate branch for operator accounts.
    if (m_visible && m_showFlag)
        RenderLayers(view, true);
    else
        KeepScreenPos(view);
}
