/*
 * Draws a character's portrait with the name under it and starts navigation when it is clicked.
 * SetNpc stores the sprite key that OnDraw turns into file names, and SetNavTarget stores the map
 * and cell that OnLBtnUp sends as a route request. Setup must come first, because it makes the
 * name label.
 */
#include "windows/quest/quest_info_npc_wnd.h"

#include "files/formats/act_res.h"
#include "files/formats/spr_res.h"
#include "render/act_dc_motion.h"
#include "render/dc_bitmap.h"
#include "render/spr_dc_sprite.h"
#include "shell/neighbour_slot.h"
#include "ui/controls/link_navigation.h"
#include "ui/controls/ui_static_text.h"
#include "ui/window/ui_frame_wnd.h"
#include "ui/window/window_services.h"

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFF;

} // namespace

void UIQuestInfoNpcWnd::Setup(int w, int h) {
    Create(w, h);
    m_name = new UIStaticText;
    m_name->Create(kLabelWidth, kLabelHeight);
    m_name->SetFont(0, 12);
    AddChild(m_name);
}

void UIQuestInfoNpcWnd::SetNpc(const std::string& name, const std::string& sprite) {
    // An unchanged key returns before SetShow, so a caller that has hidden the portrait must show
    // it again itself, as ShowQuest does.
    if (sprite == m_sprite) return;
    m_sprite = sprite;
    if (m_name) {
        m_name->Resize(kLabelWidth, kLabelHeight);
        m_name->SetTextAutoFit(name.c_str());
    }
    SetShow(true);
    Invalidate();
}

void UIQuestInfoNpcWnd::SetNavTarget(const std::string& map, int x, int y) {
    m_map = map;
    m_targetX = x;
    m_targetY = y;
}

// The character's first standing frame fitted into the portrait box on a
// see-through ground, the name centred below; white when its files are
// missing, the name left where it was.
void UIQuestInfoNpcWnd::OnDraw() {
    ClearDC(kWhite);
    // The flag stays false on each early return below and turns true only after the drawing step.
    m_portraitDrawn = false;
    IWindowServices* services = GetWindowServices();
    if (!services || m_sprite.empty()) return;
    CSprRes* sprite = services->GetSprite(("npc\\" + m_sprite + ".spr").c_str());
    CActRes* action = services->GetAction(("npc\\" + m_sprite + ".act").c_str());
    if (!sprite || !action) return;
    const CActMotion& motion = action->GetMotion(0, 0);
    int offsetX = 0, offsetY = 0;
    float scale = 1.0f;
    if (!UIFrameWnd::FitMotionToBox(&motion, sprite, kPortraitWidth, kPortraitHeight, &offsetX, &offsetY, &scale))
        return;
    // The ground becomes see-through only once the motion is known to fit; the returns above leave
    // it white.
    ClearDC(kColorKey);
    if (CDCBitmap* surface = GetSurface()) {
        const SprDcSprite view(*sprite);
        const ActDcMotion frame(motion);
        surface->DrawMotionScaled(0, 0, kPortraitWidth, kPortraitHeight, &view, &frame, float(offsetX),
                                  float(offsetY), scale);
    }
    m_portraitDrawn = true;
    // A label of 55 in a window 75 wide goes to x = 10, and one wider than the window starts at 0
    // instead of a negative x. With a height of 145 the label's y is 127, just below the 125-high
    // portrait.
    if (m_name) m_name->Move(m_w - m_name->m_w > 0 ? (m_w - m_name->m_w) / 2 : 0, m_h - kLabelFromBottom);
}

void UIQuestInfoNpcWnd::OnSetCursor(int, int) {
    if (IWindowServices* services = GetWindowServices()) services->SetCursorAction(kLinkCursor);
}

void UIQuestInfoNpcWnd::OnLBtnUp(int, int) {
    // Without a map there is no destination, so the click does nothing.
    if (m_map.empty()) return;
    LinkNaviRequest request;
    request.mapName = m_map;
    request.type = kNaviKind;
    request.flags = kNaviOptions;
    request.flagByte = 0;
    request.x = m_targetX;
    request.y = m_targetY;
    request.id = kNaviId;
    shell::Need<ILinkNavigation>().NavigateTo(request);
}
