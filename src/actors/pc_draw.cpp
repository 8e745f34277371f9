// Drawing a player character: the shadow, then the eight layers in the
// frame's order (the imf file says whether the body or the head comes
// first), the head hung on the body's anchor and the headgear on the
// head's, each layer with its palette, depth bias and draw mode, and the
// robe before or after the body. The pick box grows by every drawn clip.
#include <algorithm>
#include <cstring>
#include <string>

#include "actors/actor_neighbours.h"
#include "actors/pc.h"
#include "actors/pc_draw_frame.h"
#include "actors/pc_neighbours.h"
#include "actors/sprite_draw_common.h"
#include "files/formats/act_res.h"
#include "files/formats/imf_res.h"
#include "files/formats/pal_res.h"
#include "files/formats/spr_res.h"
#include "render/renderer.h"

namespace {

// Draws a player character from back to front and records what other passes need. Render picks the
// kind of drawing from visibility and state, and RenderLayers sets up one PcDrawFrame that every
// layer shares. That frame carries the foot point, the pick box and a count used as depth rank,
// while GetLayerForDrawSlot turns slots 7 down to 0 into layers for RenderLayer. Order matters:
// the head stores the offset the headgear is hung on, and the body stores the draw mode the robe
// borrows. Sounds found on the way are only queued here and played by the actor's step.
constexpr int kBlackStatus = 184;   // the user sees hidden characters as black figures
constexpr int kStateDead = 3, kStateSitting = 6;
constexpr int kHoverJob = 4048;     // keeps its shadow while sitting
constexpr int kMaskHeadgear = 185;  // accessory 3 drawn opaque
constexpr uint32_t kSecondTrailFlag = 0x8000;
// "이팩트\orcface": the head of effect-state bit 11.
constexpr const char* kOrcFace = "\xc0\xcc\xc6\xd1\xc6\xae\\orcface";

bool Bit(uint32_t word, int bit) { return (word >> bit) & 1u; }
bool IsHeadgear(int layer) { return layer >= kPcAccessory1 && layer <= kPcAccessory3; }

// The clip a layer draws: the head its second (the first of a one-clip
// head), every other layer its first.
const CActLayer* LayerClip(const CActMotion& motion, int layer)
{
    const size_t wanted = layer == kPcHead ? 1 : 0;
    const size_t index = wanted < motion.layers.size() ? wanted : 0;
    return index < motion.layers.size() ? &motion.layers[index] : nullptr;
}

} // namespace

// Actions come in blocks of eight directions, so this covers one block from 32 and two from 80.
// RenderLayer skips the layers from kPcWeapon on in any other action.
bool CPc::IsWeaponShownInAction(int action) { return (action >= 32 && action <= 39) || (action >= 80 && action <= 95); }

int CPc::GetLayerForDrawSlot(const CImfRes* imf, int slot, DrawSlotState& state) const
{
    const int direction = m_action - m_baseAction;
    // Directions 2 to 5 show the back. The shield then takes slot 7 and is drawn first, behind
    // everything, and the other layers move down one slot.
    const bool back = direction >= 2 && direction <= 5;
    // Without an imf file, or for a priority it does not know, the answer may be -1, which the
    // range test further down turns into the body.
    auto byPriority = [&](int priority) { return imf ? imf->GetLayerByPriority(priority, m_action, m_motion) : -1; };
    int chosen = 0;
    if (back)
        chosen = slot == 7 ? kPcShield : slot >= 5 ? byPriority(slot - 5) : 6 - slot;
    else
        chosen = slot >= 6 ? byPriority(slot - 6) : 7 - slot;

    int layer = chosen;
    if (state.headSeen && chosen == kPcBody) {
        // The head lies behind the body: the body changes places with the
        // slot of accessory 3 (every layer is still drawn once).
        layer = kPcAccessory3;
        // Seen from the front with the head first, the order becomes head, accessory 3, body: the
        // body's slot gives accessory 3, the slot that chose accessory 1 gives the body, and the
        // slot that chose accessory 3 gives accessory 1.
        state.swap = 1;
    } else if (state.swap == 1 && chosen == kPcAccessory1) {
        layer = kPcBody;
        state.swap = 2;
    } else if (layer < 0 || layer >= kPcLayerCount) {
        // Keeps the result a valid layer index whatever the imf file answered.
        layer = kPcBody;
    } else if (layer == kPcAccessory1) {
        layer = kPcAccessory3;
    } else if (layer == kPcAccessory3) {
        layer = kPcAccessory1;
    }
    // Remembered for the later slots of the same drawing, so the caller must pass one
    // DrawSlotState through all eight calls, from slot 7 down.
    if (layer == kPcHead) state.headSeen = true;
    return layer;
}

void CPc::Render(const C3dMatrix& matrix)
{
    CRenderer* renderer = nullptr;
    SpriteViewFactors factors;
    if (!shell::Need<ISpriteDrawNeighbours>().GetViewFactors(renderer, factors) || !renderer) return;
    const SpriteView view{matrix, *renderer, factors};

    // Both trails are handled before any visibility test, so a character that is not drawn still
    // leaves its marks.
    if (Bit(m_effectState, 14)) LaunchTrailMarks(1);
    if (m_fxFlags & kSecondTrailFlag) LaunchTrailMarks(2);
    const bool seen = m_visible && m_showFlag;
    // A hidden character is drawn black, without a shadow, for a user with this status.
    // Effect-state bit 6 rules that out.
    if (!seen && !Bit(m_effectState, 6) && shell::Need<IPcNeighbours>().UserHasStatus(kBlackStatus)) {
        SetColor(-1, 0, 0, 0);
        RenderLayers(view, false);
        return;
    }
    if (m_visible) {
        const bool grounded = m_state != kStateDead && m_state != kStateSitting;
        if (grounded || (m_state == kStateSitting && GetJob() == kHoverJob)) RenderShadow(view, m_scale);
        // Tested only after the shadow, so a visible character with the show flag off still casts
        // one.
        if (!m_showFlag) return;
        if (IsHiddenOperatorAid(m_id))
            RenderOperatorBody(view);
        else
            RenderLayers(view, false);
        return;
    }
    // Nothing is drawn for an invisible character, yet its screen position is kept up to date.
    FootPlacement foot;
    if (PlaceFoot(*this, view, foot)) SetScreenPos(float(ScreenInt(foot.point.x)), float(ScreenInt(foot.point.y)));
}

void CPc::RenderLayers(const SpriteView& view, bool weaponAdditive)
{
    PcDrawFrame frame;
    if (!PlaceFoot(*this, view, frame.foot)) return;
    IPcNeighbours& n = shell::Need<IPcNeighbours>();
    ApplyScaleEffects(frame.foot.scale);
    frame.foot.scale *= n.GetBabyJobScale(GetJob());
    ResetPickBox(view.renderer, frame.box);
    // Cleared for each drawing, otherwise headgear would hang on the head offset of the previous
    // one when the head is not drawn.
    m_headOffsetX = m_headOffsetY = 0;
    const CImfRes* imf = m_imfName.empty() ? nullptr : dynamic_cast<CImfRes*>(shell::Need<IActorNeighbours>().GetRes(m_imfName));
    // A disguise replaces all eight layers and the robe, so this branch must come before the first
    // robe pass.
    if (GetDisguiseId() > 0) {
        RenderDisguised(view, frame);
        return;
    }

    // Pass 0 lays the robe behind the body. The body of this drawing is still to come, so the robe
    // uses the draw mode stored by an earlier one.
    RenderRobe(view, frame, 0);
    DrawSlotState slots;
    for (int slot = kPcLayerCount - 1; slot >= 0; --slot)
        RenderLayer(view, frame, GetLayerForDrawSlot(imf, slot, slots), weaponAdditive);
    ReportScreenPlace(*this, frame.drawnAny, frame.box, frame.foot.point);
    m_drawn = 1;
}

void CPc::RenderLayer(const SpriteView& view, PcDrawFrame& frame, int layer, bool weaponAdditive)
{
    CActRes* act = GetActLayer(layer);
    CSprRes* spr = GetSprLayer(layer);
    if (!act || !spr) return;
    if (layer >= kPcWeapon && !IsWeaponShownInAction(m_action)) return;
    if (layer == kPcHead && Bit(m_effectState, 11)) {
        // The replacement head serves this drawing only; the files held by the head layer stay as
        // they are.
        act = FindAction(std::string(kOrcFace) + ".act");
        spr = FindSprite(std::string(kOrcFace) + ".spr");
        if (!act || !spr) return;
    }
    if (m_motion >= act->GetMotionCount(m_action)) return;

    int action = m_action, motionIndex = m_motion;
    if (RemapLayerMotion(layer, action)) motionIndex = 0;
    IPcNeighbours& n = shell::Need<IPcNeighbours>();
    CActRes* headAct = GetActLayer(kPcHead);
    if (IsHeadgear(layer) && headAct) {
        const int g = headAct->GetMotionCount(m_action), h = act->GetMotionCount(m_action);
        // Headgear with more motions than the head runs in step with it: with 3 head motions and
        // 12 of its own, head motion 2 shows headgear motion 12 / 3 * 2 = 8. Testing g first also
        // prevents a division by zero.
        if (g > 0 && g < h && h % g == 0) motionIndex = (h / g) * m_motion;
        int overlay = motionIndex;
        if (n.GetOverlayMotion(headAct, act, m_action, m_motion, m_motionStartTime, &overlay) && overlay >= 0)
            motionIndex = overlay;
    }
    const CActMotion& motion = act->GetMotion(action, motionIndex);
    const CActLayer* clip = LayerClip(motion, layer);
    const CSprImage* image = clip ? spr->GetImage(clip->imageKind, clip->imageIndex) : nullptr;
    if (!image) return;
    if (layer == kPcWeaponGlow) QueueMotionSound(*act, motion);

    float dx = 0, dy = 0;
    if (layer == kPcHead) {
        if (CActRes* body = GetActLayer(kPcBody))
            if (AttachOffset(body->GetMotion(m_action, m_motion), motion, dx, dy)) {
                m_headOffsetX = dx;
                m_headOffsetY = dy;
            }
    } else if (IsHeadgear(layer)) {
        float ax = 0, ay = 0;
        if (headAct) {
            int headAction = m_action;
            // The head's own remapping is repeated here, so the headgear hangs on the anchor of
            // the head motion that is really shown.
            const int headMotion = RemapLayerMotion(kPcHead, headAction) ? 0 : m_motion;
            if (AttachOffset(headAct->GetMotion(headAction, headMotion), motion, ax, ay)) {
                dx = ax;
                dy = ay;
            }
        }
        dx += m_headOffsetX;
        dy += m_headOffsetY;
        // A head offset of 3 and a headgear offset of 1 make 4, and a clip scale of 2 turns that
        // into 2. A scale of 0 is left out because it cannot divide.
        if (clip->scaleX != 1.0f && clip->scaleX != 0) dx /= clip->scaleX;
        if (clip->scaleY != 1.0f && clip->scaleY != 0) dy /= clip->scaleY;
    }

    ApplyBobOffset(layer, dx, dy);
    ClipFrame place = FrameAt(frame.foot, 0, frame.count);
    place.extraX = dx;
    place.extraY = dy;
    ClipPlacement placed;
    if (!ProjectClip(view, place, *clip, *image, placed)) return;
    // Counted only once the clip has a place on screen, so skipped layers use up no depth step.
    ++frame.count;
    frame.drawnAny = true;
    SetLayerDepthBias(view, layer, placed);
    if (m_pickable) GrowPickBox(frame.box, placed.quad);
    // A mounted character's weapon still counts and widens the pick box, but is not painted.
    if (layer == kPcWeapon && m_riddenLook) return;

    unsigned flags = LayerDrawMode(layer);
    if (layer == kPcWeapon && weaponAdditive) flags = kSpriteAddFlags;
    const uint32_t* palette = LayerPalette(layer, *spr);
    DrawPlacedClip(view, frame, placed, *clip, palette, flags);
    if (layer == kPcBody) {
        // Read after the drawing because DrawPlacedClip takes the flags by reference and may
        // change them. RenderRobe needs these three values, so they are stored before pass 1.
        m_bodyDrawMode = int32_t(flags);
        m_bodyClipX = clip->x;
        m_bodyClipY = clip->y;
        RenderRobe(view, frame, 1);
    }
}

void CPc::DrawPlacedClip(const SpriteView& view, const PcDrawFrame& frame, ClipPlacement& placed,
                         const CActLayer& clip, const uint32_t* palette, unsigned& flags)
{
    // The effects get the placement and the flags before the quad is drawn, so what they change
    // shows in it.
    DrawClipEffects(view, placed, clip, frame.foot.shift, palette, flags);
    if (shell::Need<ISpriteDrawNeighbours>().IsViewUpsideDown())
        DrawSpriteQuadMirrored(view.renderer, placed.quad, palette, flags, frame.foot.point.x, frame.foot.point.y);
    else
        DrawSpriteQuad(view.renderer, placed.quad, palette, flags, 0, 0);
    DrawGlowCopies(view, placed, palette);
}

unsigned CPc::LayerDrawMode(int layer) const
{
    if (layer == kPcAccessory1 || layer == kPcAccessory2) return kSpriteBlendFlags;
    if (layer == kPcAccessory3) return m_accessory3 == kMaskHeadgear ? 0u : kSpriteBlendFlags;
    return kSpriteEarlyFlags;
}

const uint32_t* CPc::LayerPalette(int layer, const CSprRes& sprite) const
{
    const std::string* name = nullptr;
    // The number decides, not the name: the name setters leave an old name in place when the
    // palette number goes back to 0.
    if (layer == kPcBody && m_bodyPalette != 0) name = &m_paletteName;
    if (layer == kPcHead && m_headPalette != 0) name = &m_headPaletteName;
    if (name && !name->empty())
        if (auto* palette = dynamic_cast<CPaletteRes*>(shell::Need<IActorNeighbours>().GetRes(*name))) return palette->m_palette;
    return sprite.m_palette;
}

void CPc::QueueMotionSound(const CActRes& act, const CActMotion& motion)
{
    const std::vector<std::string>& events = act.GetEventNames();
    if (motion.eventId < 0 || size_t(motion.eventId) >= events.size()) return;
    const std::string& event = events[size_t(motion.eventId)];
    if (event.find(".wav") == std::string::npos) return;
    // A longer name is cut to leave room for the closing zero. There is one pending slot, so a
    // later sound replaces one not yet played.
    const size_t length = std::min(event.size(), sizeof(m_pendingSoundName) - 1);
    std::memcpy(m_pendingSoundName, event.data(), length);
    m_pendingSoundName[length] = '\0';
    m_pendingSound = 1;
}
