/*
 * Shows the guild's skills as a scrolling table and turns clicks into requests to raise or use
 * one. Rebuild copies the listed skills from g_session into m_skills; drawing, hit tests and
 * commands then index that copy through m_list. The raise buttons are child controls bound to a
 * row on screen, not to a skill, so PlaceRaiseButtons runs again after a scroll, a rebuild or a
 * refresh. Raise and use requests leave through PostModeMsg.
 */
#include "windows/social/guild/guild_skill_wnd.h"

#include <string>

#include "data/tables/guild_info.h"
#include "render/text/language_values.h"
#include "session/session.h"
#include "text/msg_str.h"
#include "ui/controls/ui_button.h"
#include "ui/controls/ui_scroll_bar.h"
#include "ui/manager/ui_message_box.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/skin/skin_mgr.h"
#include "ui/window/ui_folder.h"
#include "ui/window/window_services.h"

namespace guild_skills {

bool Listed(const SKILL_INFO& skill) { return skill.m_upgradable != 0 || skill.m_level != 0; }

} // namespace guild_skills

using namespace guild_skills;

namespace {

constexpr int kFontHeight = 12;
// Hidden raise buttons are parked at this x, left of the window, instead of being destroyed, so
// their pointers and ids stay the same.
constexpr int kOffX = -200;
constexpr int kDescribeText = 322, kPassiveText = 286;
constexpr int kMsgShowSkill = 61;  // the description window's
constexpr uint32_t kBlack = 0xFF000000, kGrey = 0xFF787878;

void Say(UIWindow& window, int x, int y, const std::string& text, uint32_t colour = kBlack) {
    window.TextOutWithColor(x, y, text.c_str(), 0, 0, kFontHeight, colour, false);
}

} // namespace

UIGuildSkillWnd::UIGuildSkillWnd(UIWindowMgr& manager) : UIGuildWnd(manager) { m_id = kWindowId; }

void UIGuildSkillWnd::OnCreate(int, int) {
    CreateTabs();
    PostTabRequests();
    m_list = {};
    m_list.visibleRows = (m_h - 62) / 32;
    m_scrollBar = new UIScrollBar;
    m_scrollBar->CreateAt(m_w - 15, kFirstRowTop, UIScrollBar::kVertical, m_h - 70);
    AddChild(m_scrollBar);
    for (int r = 0; r < kRows; ++r) {
        m_raiseButtons[r] = AddStateButton(QV_BASIC_INTERFACE "skill_up_a.bmp", QV_BASIC_INTERFACE "skill_up_b.bmp",
                                           QV_BASIC_INTERFACE "skill_up_c.bmp", kCmdFirstRaise + r, 78,
                                           45 + kRowHeight * r);
    }
    AddPictureButton(*this, "btn_use", kCmdUse, 46, m_h - 24);
    AddPictureButton(*this, "btn_close", kCmdClose, 92, m_h - 24);
    // Comes last because the rebuild sets the scroll bar's range and moves the raise buttons, so
    // both must have been made.
    SendMsg(this, kMsgRebuild);
}

// --- Messages ---

intptr_t UIGuildSkillWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
    switch (message) {
    case kMsgCommand:
        // Raise ids run from 202 to 208, one for each row: id 205 is row 3. Any other command
        // breaks out of the switch and goes to the base class.
        if (a == kCmdUse) UseSelected();
        else if (a == kCmdClose) m_mgr.CloseWindowById(window_ids::kGuildWnd);
        else if (a >= kCmdFirstRaise && a < kCmdFirstRaise + kRows) Raise(int(a - kCmdFirstRaise));
        else break;
        return 0;
    case UIScrollBar::kMsgLineV:
    case UIScrollBar::kMsgPageUpV:
    case UIScrollBar::kMsgPageDownV: {
        const int moved = m_list.Scroll(m_scrollBar, int(m_skills.size()), message, int(a));
        if (moved) Invalidate();
        // Runs even when nothing moved; after a scroll the same row stands for another skill,
        // whose button may have to appear or vanish.
        PlaceRaiseButtons();
        return moved;
    }
    case kMsgRebuild:
        Rebuild();
        return 0;
    case kMsgMenuChoice: Describe(int(a)); return 0;
    case kMsgOpenMenu:
        // The entries are kept because the menu answers with an index, which Describe looks up in
        // this same list.
        m_menuItems = MenuEntries();
        OpenMenu(m_menuItems, m_menuX, m_menuY);
        return 0;
    // `a` carries the address of a SKILL_INFO. A null address or a skill not yet learned is
    // dropped without a request.
    case kMsgUse: {
        const auto* skill = reinterpret_cast<const SKILL_INFO*>(a);
        if (skill && skill->m_level != 0)
            PostModeMsg(kModeUse, reinterpret_cast<intptr_t>(skill), g_session.GetSkillUseLevel(skill->m_skillId));
        return 0;
    }
    case kMsgRefresh:
        InvalidateAll();
        // The buttons depend on the master flag and the free points as well as on the list, so a
        // plain redraw would leave them stale.
        PlaceRaiseButtons();
        return 0;
    default: break;
    }
    return UIGuildWnd::SendMsg(sender, message, a, b, c, d);
}

// The selection is kept as an index, not as a skill: if entry 8 was selected and six skills
// remain, SelectedSkill gives null until another row is chosen.
void UIGuildSkillWnd::Rebuild() {
    m_skills.clear();
    for (const SKILL_INFO& skill : g_session.m_guildSkillList)
        if (Listed(skill)) m_skills.push_back(skill);
    Invalidate();
    m_list.UpdateBar(m_scrollBar, int(m_skills.size()));
    // Follows UpdateBar, which may pull scrollPos back when the list got shorter.
    PlaceRaiseButtons();
}

// Shows a row's button when the player is master, points are left and the skill in that row is
// raisable. With scrollPos 2, row 3 stands for entry 5 and its button goes to y 45 + 34 * 3 = 147.
void UIGuildSkillWnd::PlaceRaiseButtons() {
    const bool master = g_guildInfo.m_isMaster != 0;
    for (int r = 0; r < kRows; ++r) {
        if (!m_raiseButtons[r]) continue;
        const int entry = m_list.scrollPos + r;
        const bool shown = master && r < m_list.visibleRows && entry >= 0 && size_t(entry) < m_skills.size() &&
                           g_session.m_guildSkillPoints != 0 && m_skills[size_t(entry)].m_upgradable != 0;
        if (shown) m_raiseButtons[r]->Move(78, 45 + kRowHeight * r);
        else m_raiseButtons[r]->Move(kOffX, 17 + kRowHeight * r);
    }
}

// Turns the row on screen into an entry by adding scrollPos, then posts the skill's id, not its
// index.
void UIGuildSkillWnd::Raise(int row) {
    if (g_session.m_guildSkillPoints == 0) return;
    const int entry = m_list.scrollPos + row;
    if (entry < 0 || size_t(entry) >= m_skills.size()) return;
    PostModeMsg(kModeRaise, m_skills[size_t(entry)].m_skillId);
}

void UIGuildSkillWnd::UseSelected() {
    const SKILL_INFO* skill = SelectedSkill();
    if (!skill || skill->m_level == 0) return;
    // The message carries an address, so it points at a local copy that a rebuild of m_skills
    // cannot disturb. The address is valid until SendMsg returns.
    const SKILL_INFO copy = *skill;
    SendMsg(this, kMsgUse, reinterpret_cast<intptr_t>(&copy));
}

// --- Selection and the pop-up menu ---

const SKILL_INFO* UIGuildSkillWnd::SelectedSkill() const {
    const int i = m_list.selected;
    return i >= 0 && size_t(i) < m_skills.size() ? &m_skills[size_t(i)] : nullptr;
}

// Without a selected skill the list is empty, and OpenMenu then opens no menu.
std::vector<UIMenuItem> UIGuildSkillWnd::MenuEntries() const {
    if (!SelectedSkill()) return {};
    return {{MsgStr(kDescribeText), kMenuDescribe}};
}

void UIGuildSkillWnd::Describe(int index) {
    if (index < 0 || size_t(index) >= m_menuItems.size() || m_menuItems[size_t(index)].commandId != kMenuDescribe)
        return;
    const SKILL_INFO* skill = SelectedSkill();
    if (!skill) return;
    // Copied before another window is opened, so the values no longer depend on m_skills staying
    // unchanged.
    const SKILL_INFO copy = *skill;
    if (UIWindow* describe = m_mgr.OpenWindowById(window_ids::kSkillDescribeWnd))
        describe->SendMsg(this, kMsgShowSkill, copy.m_skillId, copy.m_upgradable, copy.m_level, 0);
}

// Gives the entry under a point, or -1 left of x 40, outside the visible rows or past the end of
// the list. At y 120 the row is (120 - 41) / 34 = 2, so the entry is scrollPos + 2.
int UIGuildSkillWnd::HitTest(int x, int y) const {
    if (x < 40 || y < kFirstRowTop || y >= kFirstRowTop + kRowHeight * m_list.visibleRows) return -1;
    const int entry = m_list.scrollPos + (y - kFirstRowTop) / kRowHeight;
    return entry >= 0 && size_t(entry) < m_skills.size() ? entry : -1;
}

// An entry of -1 clears the selection, which is what a click beside the rows does.
void UIGuildSkillWnd::Select(int entry) {
    if (entry == m_list.selected) return;
    m_list.selected = entry;
    Invalidate();
}

// --- Mouse ---

void UIGuildSkillWnd::OnLBtnDown(int x, int y) {
    // Selects first, because the base handler may switch tabs and close this window.
    Select(HitTest(x, y));
    UIGuildWnd::OnLBtnDown(x, y);
}

void UIGuildSkillWnd::OnRBtnDown(int x, int y) { Select(HitTest(x, y)); }

void UIGuildSkillWnd::OnRBtnUp(int x, int y) {
    m_menuX = x, m_menuY = y;
    // OpenMenu keeps the menu inside the screen, so it needs screen coordinates. The row was
    // already selected when the button went down.
    ClientToScreen(&m_menuX, &m_menuY);
    SendMsg(this, kMsgOpenMenu);
}

void UIGuildSkillWnd::OnWheel(int delta) { WheelList(m_list, delta); }

// --- Drawing ---

void UIGuildSkillWnd::OnDraw() {
    UIGuildWnd::OnDraw();
    IWindowServices* services = GetWindowServices();
    for (int r = 0; r < m_list.visibleRows; ++r) {
        const int entry = m_list.scrollPos + r;
        if (entry < 0 || size_t(entry) >= m_skills.size()) break;
        const SKILL_INFO& skill = m_skills[size_t(entry)];
        const int y = kFirstRowTop + kRowHeight * r;
        // The highlight is filled before icon and text so that they stay on top. Its colour tells
        // apart unlearned skills, learned ones without SP cost, and the rest.
        if (entry == m_list.selected) {
            const uint32_t chip = skill.m_level == 0   ? OpaqueColorChip(10, 2)
                                  : skill.m_spCost == 0 ? OpaqueColorChip(14, 2)
                                                        : OpaqueColorChip(6, 2);
            FillBox(104, y + 2, 164, 28, chip);
        }
        const std::string icon = CSession::MakeItemBmpName(skill.GetIdName().c_str());
        if (CBitmapRes* picture = services ? services->GetUIBitmap(icon.c_str()) : nullptr)
            DrawBitmap(44, y + 4, picture, true);
        // An unlearned skill gets neither level nor cost, and its name is drawn grey.
        if (skill.m_level != 0) {
            Say(*this, 113, y + 17, (g_serviceType == 12 ? "Nv : " : "Lv : ") + std::to_string(skill.m_level));
            Say(*this, 212, y + 17, skill.m_type != 0 ? "Sp : " + std::to_string(skill.m_spCost) : std::string(MsgStr(kPassiveText)));
        }
        Say(*this, 112, y + 5, skill.GetName(), skill.m_level != 0 ? kBlack : kGrey);
    }
    Say(*this, m_w - 100, m_h - 20, "SkillPoint : " + std::to_string(g_session.m_guildSkillPoints));
}
