/*
 * Shows one skill's name, SP cost and description in a window that fits its height to the text. A
 * show message enters through SendMsg and goes to ShowSkill, which fills the title, picture name
 * and text viewer and then resizes both. m_shownSkill remembers the last skill, so a repeated
 * request does no refill. The hover helpers reach the window by its id, and the window must be
 * registered before it can be opened that way.
 */
#include "windows/skills/skill_describe_wnd.h"

#include <algorithm>
#include <optional>

#include "data/lua/lua_bridge.h"
#include "data/lua/skill_info.h"
#include "session/session.h"
#include "text/language.h"
#include "text/language_globals.h"
#include "text/msg_str.h"
#include "ui/controls/ui_button.h"
#include "ui/controls/ui_text_viewer.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/manager/ui_window_registry.h"
#include "ui/skin/skin_mgr.h"
#include "ui/window/ui_folder.h"
#include "ui/window/window_services.h"

namespace {

constexpr int kCloseId = 164;
constexpr int kMsgNoSkillName = 526;
constexpr int kViewerMargin = 3;
constexpr int kChipColumn = 2, kChipRow = 2;
constexpr int kHiddenAt = -100;
constexpr int kCloseRightRoom = 14, kCloseY = 3;
// The viewer is the lines plus 4 pixels high, the window 6 more.
constexpr int kViewerRoom = 4, kWindowRoom = 10;
// "Unknown Skill" breaks at 33 bytes (one line).
constexpr int kUnknownWidthCode = 33;
constexpr uint32_t kColourKey = 0xFFFF00FF, kOuterLine = 0xFFC3C3C3, kInnerLine = 0xFFFFFFFF;
// Where the skill tree puts the window beside the pointer.
constexpr int kPointerGap = 24;

// Packs the chip with red in the lowest byte: red 0x12, green 0x34, blue 0x56 gives 0xFF563412,
// with the top byte fully opaque.
uint32_t ChipColour(int column, int row) {
    uint8_t red = 0, green = 0, blue = 0;
    GetSkinMgr().GetColorChip(column, row, red, green, blue);
    return 0xFF000000u | uint32_t(blue) << 16 | uint32_t(green) << 8 | red;
}

// The skill data's description of the skill for the job; nothing when the
// call fails or gives no text.
std::optional<std::string> SkillDescription(int job, int skillId, int flag) {
    CLuaBridge* lua = GetSkillLookupBridge();
    std::optional<std::string> text;
    if (!lua || !lua->CallByName("GetSkillDescript", "ddd>s", job, skillId, flag, &text)) return std::nullopt;
    if (text && text->empty()) text.reset();
    return text;
}

} // namespace

void UISkillDescribeWnd::OnCreate(int cx, int cy) {
    m_skillName = MsgStr(kMsgNoSkillName);
    m_shownSkill = kNoSkill;
    m_textViewer = new UITextViewer;
    // The margin is taken from both sides, so a 280 x 120 window gets a 274 x 114 viewer.
    m_textViewer->Create(cx - 2 * kViewerMargin, cy - 2 * kViewerMargin);
    m_textViewer->Move(kViewerMargin, kViewerMargin);
    m_textViewer->m_bgColor = ChipColour(kChipColumn, kChipRow);
    AddChild(m_textViewer);
    m_closeButton = AddCloseButton("ESC");
}

void UISkillDescribeWnd::OnDraw() {
    ClearDC(kColourKey);
    DrawRoundBox(0, 0, m_w, m_h, kOuterLine);
    DrawRoundBox(2, 2, m_w - 4, m_h - 4, kInnerLine);
}

intptr_t UISkillDescribeWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                                     intptr_t d) {
    if (message == kMsgShowSkill) return ShowSkill(int(a), b, c, d);
    if (message == kMsgCommand && a == kCloseId) {
        if (IWindowServices* services = GetWindowServices()) services->CloseWindowById(kWindowId);
        return 0;
    }
    return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
}

intptr_t UISkillDescribeWnd::ShowSkill(int skillId, intptr_t upgradable, intptr_t level, intptr_t fromTree) {
    // The button is handled before the same-skill check, because the tree and another skill window
    // can ask for the same skill one after the other.
    if (m_closeButton) {
        if (fromTree != 0) m_closeButton->Move(kHiddenAt, kHiddenAt);
        else m_closeButton->Move(m_w - kCloseRightRoom, kCloseY);
    }
    if (skillId == m_shownSkill || !m_textViewer) return -1;

    m_skillName = GetSkillName(skillId);
    m_title = m_skillName;
    m_shownSkill = skillId;
    const SKILL_INFO known = g_session.GetSkillInfo(skillId);
    // An unlearned or free skill keeps the bare name; a learned one costing 12 gets " (Sp : 12)"
    // added.
    if (known.m_isValid && known.m_level != 0 && known.m_spCost != 0)
        m_title += " (Sp : " + std::to_string(known.m_spCost) + ")";
    m_pictureName = std::string(QV_UI_FOLDER "item\\") + GetSkillIdName(skillId) + ".bmp";

    m_textViewer->ResetContent();
    // The flag is 1 just for a tree request on a skill at level 0 that cannot be raised.
    const int flag = upgradable == 0 && level == 0 && fromTree == 1 ? 1 : 0;
    if (const std::optional<std::string> text = SkillDescription(g_session.m_job, skillId, flag)) {
        // The joined string needs a name of its own: its pointer travels as a number and must stay
        // valid through the SendMsg call.
        const std::string shown = std::string(g_language ? g_language->GetFontEscape(false) : "") + *text;
        m_textViewer->SendMsg(this, UITextViewer::kMsgAddText, reinterpret_cast<intptr_t>(shown.c_str()), 0, 0, 1);
    } else {
        m_textViewer->SendMsg(this, UITextViewer::kMsgAddText, reinterpret_cast<intptr_t>("Unknown Skill"),
                              kUnknownWidthCode);
    }
    // Counted after the text is in, since the viewer's lines set both heights: 5 lines give a
    // viewer of 94 and a window of 100.
    const int lines = m_textViewer->GetItemCount();
    m_textViewer->Resize(m_textViewer->m_w, kLineHeight * lines + kViewerRoom);
    Resize(m_w, kLineHeight * lines + kWindowRoom);
    Invalidate();
    g_windowMgr.BringToTop(this);
    return 0;
}

// --- What the skill tree calls on hover ---
UIWindow* ShowSkillDescriptionAt(const SKILL_INFO& skill, int screenX, int screenY) {
    constexpr int id = UISkillDescribeWnd::kWindowId;
    UIWindow* window = g_windowMgr.FindWindowById(id);
    if (!window) window = g_windowMgr.OpenWindowById(id);
    if (!window) return nullptr;
    // Sent before the placing below, because showing a new skill changes the window's height.
    window->SendMsg(nullptr, UISkillDescribeWnd::kMsgShowSkill, skill.m_skillId, skill.m_upgradable, skill.m_level, 1);
    int x = screenX + kPointerGap, y = screenY;
    // With a 1024 wide screen, a 280 wide window and the pointer at 900, 924 + 280 passes the
    // edge, so x becomes 596.
    if (x + window->m_w > g_windowMgr.m_screenWidth) x = screenX - window->m_w - kPointerGap;
    if (y + window->m_h > g_windowMgr.m_screenHeight) y -= window->m_h;
    window->Move(x, std::max(y, 0));
    g_windowMgr.SetWindowVisible(id, 1);
    return window;
}

void HideSkillDescription() {
    // Looks the window up without opening it, so hiding never creates one.
    UIWindow* window = g_windowMgr.FindWindowById(UISkillDescribeWnd::kWindowId);
    if (window && window->IsShow()) g_windowMgr.SetWindowVisible(UISkillDescribeWnd::kWindowId, 0);
}
// --- end of the skill tree's calls ---

void RegisterSkillDescribeWnd() {
    RegisterWindowConstructor(UISkillDescribeWnd::kWindowId, [](int) -> UIWindow* { return new UISkillDescribeWnd; });
}

void UnregisterSkillDescribeWnd() { UnregisterWindowConstructor(UISkillDescribeWnd::kWindowId); }
