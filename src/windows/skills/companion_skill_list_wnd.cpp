#include "windows/skills/companion_skill_list_wnd.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "files/formats/bitmap_res.h"
#include "session/session.h"
#include "text/checked_format.h"
#include "text/msg_str.h"
#include "ui/controls/ui_button.h"
#include "ui/controls/ui_resizer.h"
#include "ui/controls/ui_scroll_bar.h"
#include "ui/manager/ui_window_registry.h"
#include "ui/skin/skin_mgr.h"
#include "ui/window/ui_folder.h"
#include "ui/window/window_services.h"

namespace {

using namespace companion_skills;

constexpr uint32_t kBlack = 0x000000, kWhite = 0xFFFFFF, kRed = 0x0000FF, kGrey = 0x787878;
constexpr int kFontHeight = 12;
constexpr int kOutOfSight = -200;
constexpr int kBlinkMs = 1000;
constexpr int kMaxWheelStep = 3;
constexpr int kMenuAddEntry = 31, kMenuSetTarget = 83, kMenuFit = 30;
constexpr int kDescribeSkill = 61, kMenuDescribe = 3;
constexpr int kTextHomunTitle = 937, kTextMerTitle = 1262, kTextPlayerTitle = 283, kTextPoints = 284,
              kTextPassive = 286, kTextDescribe = 322;
constexpr int kServiceWithNv = 12;
constexpr Rect kDefaultRecord{360, 200, 280, 240};

// What every skill list shares.
bool g_skillListBlink = false;
int g_skillListCount = 0;
uint32_t g_skillListChangeTime = 0;
bool g_changeTimeSet = false;
int g_lastSkillUp = 0;

companion_skills::Neighbours g_neighbours;
Rect g_homunRecord, g_merRecord;

IWindowServices* Services() { return GetWindowServices(); }
uint32_t NowMs() { return Services() ? Services()->NowMs() : 0; }

void SendModeMsg(int message, intptr_t a, intptr_t b = 0) {
    if (IWindowServices* services = Services()) services->SendModeMsg(message, a, b);
}

UIBitmapButton* MakeButton(UIWindow& parent, const std::string& normal, const std::string& hover,
                           const std::string& pressed, int id, int x, int y) {
    auto* button = new UIBitmapButton;
    button->SetBitmapName(normal.c_str(), UIBitmapButton::kNormal);
    button->SetBitmapName(hover.c_str(), UIBitmapButton::kHover);
    button->SetBitmapName(pressed.c_str(), UIBitmapButton::kPressed);
    button->Create(std::max(button->m_bitmapWidth, 1), std::max(button->m_bitmapHeight, 1));
    button->Move(x, y);
    button->m_id = id;
    parent.AddChild(button);
    return button;
}

UIBitmapButton* PictureButton(UIWindow& parent, const char* name, int id, int x, int y) {
    const std::string base = std::string(QV_UI_FOLDER) + name;
    return MakeButton(parent, base + ".bmp", base + "_a.bmp", base + "_b.bmp", id, x, y);
}

std::list<SKILL_INFO>& SessionList(int kind) {
    return kind == kHomunculus ? g_session.m_homunSkillList
           : kind == kMercenary ? g_session.m_merSkillList
                                : g_session.m_skillList;
}

bool Learned(const SKILL_INFO& skill) { return skill.m_level != 0; }
bool Passive(const SKILL_INFO& skill) { return skill.m_type == 0; }

} // namespace

namespace companion_skills {

void ResizedSize(intptr_t width, intptr_t height, int* newWidth, int* newHeight) {
    const int w = int(std::clamp<intptr_t>(width, 232, 320));
    const int h = int(std::min<intptr_t>(std::max<intptr_t>(height, INT32_MIN / 2), 288));
    // Truncated towards zero, as the rows are counted: 232 gives 248.
    *newWidth = 280 + 32 * ((w - 280) / 32);
    *newHeight = h >= 120 ? 120 + 32 * ((h - 120) / 32) : 120;
}

int LevelAfterArrow(int current, bool up, int level) {
    int next = up ? (current >= 0 ? current + 1 : 1) : (current >= 2 ? current - 1 : 1);
    if (next > level) next = level;
    return next;
}

bool IsValidRecord(const Rect& r, int sw, int sh) {
    return r.w >= 280 && r.h >= 120 && r.x >= 0 && r.y >= 0 && int64_t(r.x) + r.w <= sw && int64_t(r.y) + r.h <= sh;
}

bool Blinking() { return g_skillListBlink; }

void ResetShared() {
    g_skillListBlink = false;
    g_skillListCount = 0;
    g_skillListChangeTime = 0;
    g_changeTimeSet = false;
    g_lastSkillUp = 0;
}

} // namespace companion_skills

UISkillListWnd::UISkillListWnd(int kind) : m_kind(kind) { m_id = WindowIdOfKind(); }

UISkillListWnd::~UISkillListWnd() = default;

int UISkillListWnd::WindowIdOfKind() const {
    return m_kind == kHomunculus ? kHomunWindowId : m_kind == kMercenary ? kMerWindowId : window_ids::kSkillTreeWnd;
}

void UISkillListWnd::OnCreate(int cx, int cy) {
    m_resizer = new UIResizer;
    m_resizer->SetType(3);
    m_resizer->SetBitmap(QV_UI_FOLDER "btn_resize.bmp");
    m_resizer->SetColors(0xFFFF00FF, 0xFFFF00FF);
    m_resizer->Create(16, 16);
    m_resizer->Move(cx - 15, cy - 15);
    AddChild(m_resizer);
    m_scrollBar = new UIScrollBar;
    m_scrollBar->CreateAt(cx - 15, 14, UIScrollBar::kVertical, cy - 38);
    AddChild(m_scrollBar);
    m_useButton = PictureButton(*this, "btn_use", kUseId, cx - 107, cy - 24);
    m_closeListButton = PictureButton(*this, "btn_close", kCloseId, cx - 61, cy - 24);
    AddBaseButton();
    m_titleCloseButton = AddCloseButton("Alt+S");
    const std::string art = QV_BASIC_INTERFACE;
    for (int i = 0; i < kRowButtons; ++i) {
        m_skillUpButtons[i] = MakeButton(*this, art + "skill_up_a.bmp", art + "skill_up_b.bmp", art + "skill_up_c.bmp",
                                         kFirstSkillUpId + i, kOutOfSight, 21 + kRowHeight * i);
        m_levelDownButtons[i] = MakeButton(*this, art + "arw_left.bmp", art + "arw_left.bmp", art + "arw_left.bmp",
                                           kFirstLevelDownId + i, kOutOfSight, 34 + kRowHeight * i);
        m_levelUpButtons[i] = MakeButton(*this, art + "arw_right.bmp", art + "arw_right.bmp", art + "arw_right.bmp",
                                         kFirstLevelUpId + i, kOutOfSight, 34 + kRowHeight * i);
    }
    m_cols = 1;
    m_rows = (cy - 38) / kRowHeight;
    SendMsg(this, kMsgRebuild);
}

int UISkillListWnd::SkillPoints() const {
    return m_kind == kHomunculus ? g_session.m_homunSkillPoint
           : m_kind == kMercenary ? g_session.m_merSkillPoint
                                  : g_session.m_skillPoint;
}

int UISkillListWnd::UseLevel(int skillId) const {
    if (CSession::IsHomunSkill(skillId)) return g_session.GetHomunSkillUseLevel(skillId);
    if (CSession::IsMerSkill(skillId)) return g_session.GetMerSkillUseLevel(skillId);
    return g_session.GetSkillUseLevel(skillId);
}

void UISkillListWnd::SetUseLevel(int skillId, int level) {
    if (m_kind == kHomunculus) g_session.SetHomunSkillUseLevel(skillId, level);
    else if (m_kind == kMercenary) g_session.SetMerSkillUseLevel(skillId, level);
    else g_session.SetSkillUseLevel(skillId, level);
}

const SKILL_INFO* UISkillListWnd::RowSkill(int row) const {
    if (row < 0 || row >= m_rows) return nullptr;
    const int position = m_startRow + row;
    if (position < 0 || position >= int(m_skillList.size())) return nullptr;
    return &*std::next(m_skillList.begin(), position);
}

const SKILL_INFO* UISkillListWnd::Selected() const {
    if (m_selected < 0 || m_selected >= int(m_skillList.size())) return nullptr;
    return &*std::next(m_skillList.begin(), m_selected);
}

void UISkillListWnd::EndExpiredBlink() {
    if (!g_skillListBlink) return;
    const uint32_t now = NowMs();
    if (now < g_skillListChangeTime || now - g_skillListChangeTime > uint32_t(kBlinkMs)) {
        g_skillListBlink = false;
        Invalidate();
    }
}

void UISkillListWnd::Rebuild() {
    m_skillList.clear();
    for (const SKILL_INFO& skill : SessionList(m_kind)) {
        if (skill.m_level == 0 && skill.m_upgradable == 0) continue;
        m_skillList.push_back(skill);
        if (IsLevelUseSkill(skill.m_skillId) && skill.m_level > 0) {
            const int chosen = UseLevel(skill.m_skillId);
            if (chosen < 1 || chosen > skill.m_level) SetUseLevel(skill.m_skillId, skill.m_level);
        }
    }
    if (m_selected >= int(m_skillList.size())) m_selected = -1;
    const int count = int(m_skillList.size());
    if (count != g_skillListCount) {
        if (g_changeTimeSet) g_skillListBlink = true;
        g_skillListCount = count;
        g_skillListChangeTime = NowMs();
        g_changeTimeSet = true;
    }
    Invalidate();
    UpdateScrollRange();
    PlaceRowButtons();
}

void UISkillListWnd::UpdateScrollRange() {
    if (!m_scrollBar) return;
    const int total = int(m_skillList.size());
    const int excess = total - m_rows;
    if (excess > 0) {
        m_canScroll = 1;
        m_scrollBar->SetRange(excess, m_rows, total);
        m_startRow = std::clamp(m_startRow, 0, excess);
        m_scrollBar->SetPos(m_startRow);
    } else {
        m_canScroll = 0;
        m_startRow = 0;
        m_scrollBar->SetRange(0, m_rows, total);
    }
    m_scrollBar->Invalidate();
}

void UISkillListWnd::PlaceRowButtons() {
    const bool points = SkillPoints() > 0;
    for (int i = 0; i < kRowButtons; ++i) {
        const SKILL_INFO* skill = RowSkill(i);
        const bool raise = skill && points && skill->m_upgradable != 0;
        const bool arrows = skill && Learned(*skill) && IsLevelUseSkill(skill->m_skillId);
        if (m_skillUpButtons[i]) m_skillUpButtons[i]->Move(raise ? 78 : kOutOfSight, 21 + kRowHeight * i);
        if (m_levelDownButtons[i]) m_levelDownButtons[i]->Move(arrows ? 112 : kOutOfSight, 34 + kRowHeight * i);
        if (m_levelUpButtons[i]) m_levelUpButtons[i]->Move(arrows ? 192 : kOutOfSight, 34 + kRowHeight * i);
    }
}

int UISkillListWnd::ScrollRows(int rows) {
    const int old = m_startRow;
    m_startRow = old + std::clamp(rows, -(1 << 20), 1 << 20);
    UpdateScrollRange();
    if (m_startRow != old) Invalidate();
    PlaceRowButtons();
    return m_startRow - old;
}

void UISkillListWnd::ResizeTo(intptr_t width, intptr_t height) {
    int w = 0, h = 0;
    ResizedSize(width, height, &w, &h);
    if (w != m_w || h != m_h) {
        Resize(w, h);
        m_rows = (h - 38) / kRowHeight;
        m_cols = 1;
        if (m_resizer) m_resizer->Move(w - 15, h - 15);
        if (m_useButton) m_useButton->Move(w - 107, h - 24);
        if (m_closeListButton) m_closeListButton->Move(w - 61, h - 24);
        if (m_titleCloseButton) m_titleCloseButton->Move(w - 14, 3);
        if (m_scrollBar) {
            m_scrollBar->Move(w - 15, 14);
            m_scrollBar->Resize(m_scrollBar->m_w, h - 38);
        }
        UpdateScrollRange();
        PlaceRowButtons();
    }
    if (IWindowServices* services = Services()) services->UpdateSnapRect(this);
}

void UISkillListWnd::TakeLayout(intptr_t record) {
    Rect* own = m_kind == kMercenary ? &g_merRecord : &g_homunRecord;
    m_layout = record ? reinterpret_cast<Rect*>(record) : own;
    const int sw = Services() ? Services()->GetScreenWidth() : 640, sh = Services() ? Services()->GetScreenHeight() : 480;
    if (!IsValidRecord(*m_layout, sw, sh)) *m_layout = kDefaultRecord;
    Move(m_layout->x, m_layout->y);
    SendMsg(this, kMsgResize, 3, m_layout->w, m_layout->h);
}

void UISkillListWnd::SaveLayout() {
    if (m_layout) *m_layout = {m_x, m_y, m_w, m_h};
}

void UISkillListWnd::Raise(int row) {
    if (SkillPoints() <= 0) return;
    const SKILL_INFO* skill = RowSkill(row);
    if (!skill) return;
    // While the list has just changed its rows may have moved under the
    // pointer: only the skill raised last goes up again.
    if (g_skillListBlink) {
        if (g_lastSkillUp != 0) SendModeMsg(kModeRaiseSkill, g_lastSkillUp);
        return;
    }
    g_lastSkillUp = skill->m_skillId;
    SendModeMsg(kModeRaiseSkill, skill->m_skillId);
}

void UISkillListWnd::MoveUseLevel(int row, bool up) {
    const SKILL_INFO* skill = RowSkill(row);
    if (!skill || !Learned(*skill) || !IsLevelUseSkill(skill->m_skillId)) return;
    SetUseLevel(skill->m_skillId, LevelAfterArrow(UseLevel(skill->m_skillId), up, skill->m_level));
    Invalidate();
}

void UISkillListWnd::Use(const SKILL_INFO* skill) {
    if (!skill || skill->m_level == 0) return;
    SendModeMsg(kModeUseSkill, skill->m_skillId, UseLevel(skill->m_skillId));
}

void UISkillListWnd::OpenMenu() {
    m_menuItems.clear();
    IWindowServices* services = Services();
    if (!services) return;
    if (services->FindWindowById(window_ids::kMenuWnd)) services->CloseWindowById(window_ids::kMenuWnd);
    if (Selected()) m_menuItems.push_back({MsgStr(kTextDescribe), kMenuDescribe});
    if (m_menuItems.empty()) return;
    UIWindow* menu = services->OpenWindowById(window_ids::kMenuWnd);
    if (!menu) return;
    for (const UIMenuItem& item : m_menuItems) menu->SendMsg(this, kMenuAddEntry, reinterpret_cast<intptr_t>(item.text.c_str()));
    menu->SendMsg(this, kMenuSetTarget, WindowIdOfKind());
    menu->SendMsg(this, kMenuFit);
    // The menu keeps itself on the screen.
    menu->Move(std::min(m_menuX + 1, services->GetScreenWidth() - menu->m_w),
               std::min(m_menuY + 1, services->GetScreenHeight() - menu->m_h));
}

void UISkillListWnd::RunMenuChoice(int entry) {
    const SKILL_INFO* skill = Selected();
    if (!skill || entry < 0 || entry >= int(m_menuItems.size())) return;
    if (m_menuItems[size_t(entry)].commandId != kMenuDescribe) return;
    IWindowServices* services = Services();
    if (UIWindow* describe = services ? services->OpenWindowById(window_ids::kSkillDescribeWnd) : nullptr)
        describe->SendMsg(this, kDescribeSkill, skill->m_skillId);
}

intptr_t UISkillListWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
    EndExpiredBlink();
    switch (message) {
    case kMsgCommand:
        if (a == kUseId) {
            const SKILL_INFO* skill = Selected();
            if (skill && Learned(*skill) && !Passive(*skill)) SendMsg(this, kMsgUseSkill, skill->m_skillId);
            return 0;
        }
        if (a == kCloseId || a == UIButton::kCloseButtonId) {
            if (IWindowServices* services = Services()) services->CloseWindowById(WindowIdOfKind());
            return 0;
        }
        if (a >= kFirstSkillUpId && a < kFirstSkillUpId + kRowButtons) {
            Raise(int(a - kFirstSkillUpId));
            return 0;
        }
        if (a >= kFirstLevelDownId && a < kFirstLevelDownId + kRowButtons) {
            MoveUseLevel(int(a - kFirstLevelDownId), false);
            return 0;
        }
        if (a >= kFirstLevelUpId && a < kFirstLevelUpId + kRowButtons) {
            MoveUseLevel(int(a - kFirstLevelUpId), true);
            return 0;
        }
        break;
    case kMsgLine: return ScrollRows(int(std::clamp<intptr_t>(a, -(1 << 20), 1 << 20)));
    case kMsgPageUp: return ScrollRows(1 - m_rows);
    case kMsgPageDown: return ScrollRows(m_rows - 1);
    case kMsgResize:
        if (a == 3) ResizeTo(b, c);
        return 0;
    case kMsgRebuild: Rebuild(); return 0;
    case kMsgLayoutRecord: TakeLayout(a); return 0;
    case kMsgMenuChoice: RunMenuChoice(int(a)); return 0;
    case kMsgOpenMenu: OpenMenu(); return 0;
    case kMsgUseSkill: {
        for (const SKILL_INFO& skill : m_skillList)
            if (skill.m_skillId == a) {
                Use(&skill);
                break;
            }
        return 0;
    }
    default: break;
    }
    return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
}

// --- The mouse ---

int UISkillListWnd::PositionAt(int x, int y) const {
    if (x < 40 || y < kTop || y >= kRowHeight * m_rows + kTop) return -1;
    return m_startRow + (y - kTop) / kRowHeight;
}

void UISkillListWnd::Select(int x, int y) {
    const int position = PositionAt(x, y);
    if (position < 0 || position >= int(m_skillList.size())) return;
    if (position != m_selected) {
        m_selected = position;
        Invalidate();
    }
}

void UISkillListWnd::OnLBtnDown(int x, int y) {
    if (y < kTop) {
        UIFrameWnd::OnLBtnDown(x, y);
        return;
    }
    Select(x, y);
    const int position = PositionAt(x, y);
    if (x < 40 || x > 71 || position < 0 || position != m_selected) return;
    const SKILL_INFO* skill = Selected();
    if (!skill || !Learned(*skill) || Passive(*skill)) return;
    if (g_neighbours.startDrag) g_neighbours.startDrag(skill->m_skillId, skill->GetIdName(), UseLevel(skill->m_skillId));
}

void UISkillListWnd::OnLBtnDblClk(int x, int y) {
    if (y < kTop) {
        UIFrameWnd::OnLBtnDown(x, y);
        return;
    }
    const SKILL_INFO* skill = Selected();
    if (skill && Learned(*skill) && skill->m_spCost != 0) SendMsg(this, kMsgUseSkill, skill->m_skillId);
}

void UISkillListWnd::OnRBtnDown(int x, int y) { Select(x, y); }

void UISkillListWnd::OnRBtnUp(int x, int y) {
    int sx = x, sy = y;
    ClientToScreen(&sx, &sy);
    m_menuX = sx, m_menuY = sy;
    SendMsg(this, kMsgOpenMenu);
}

void UISkillListWnd::OnMouseHover(int, int) { EndExpiredBlink(); }

void UISkillListWnd::OnWheel(int delta) {
    if (!m_canScroll) return;
    const int step = std::min(m_rows - 1, kMaxWheelStep);
    SendMsg(m_scrollBar, kMsgLine, delta >= 0 ? -step : step);
}

// --- Drawing ---

void UISkillListWnd::OnDraw() {
    ClearDC(OpaqueColorChip(2, 2));
    const char* suffix = g_skillListBlink ? "2.bmp" : ".bmp";
    const std::string art = QV_BASIC_INTERFACE;
    CBitmapRes* left = UIPicture((art + "titlebar_left" + suffix).c_str());
    CBitmapRes* right = UIPicture((art + "titlebar_right" + suffix).c_str());
    CBitmapRes* mid = UIPicture((art + "titlebar_mid" + suffix).c_str());
    if (mid)
        for (int i = 0, tiles = (m_w - 24 + 11) / 12; i < tiles; ++i) DrawBitmap(12 + 12 * i, 0, mid, false);
    if (left) DrawBitmap(0, 0, left, false);
    if (right) DrawBitmap(m_w - right->m_width, 0, right, false);
    DrawBodyBox(kTop);
    DrawButtonBar(2, 0, 1);
    for (int r = 0; r < m_rows; ++r) DrawItemWinMid(40, kTop + kRowHeight * r);
    FillBox(72, kTop, (m_w - 40) / 32 * 32 - 32, kRowHeight * m_rows, OpaqueColorChip(2, 2));
    const int title = m_kind == kHomunculus ? kTextHomunTitle : m_kind == kMercenary ? kTextMerTitle : kTextPlayerTitle;
    TextOutWithColor(17, 4, MsgStr(title), 0, 0, kFontHeight, kWhite, false);
    TextOutWithColor(16, 3, MsgStr(title), 0, 0, kFontHeight, kBlack, false);
    const std::string points = text::CheckedFormat(MsgStr(kTextPoints), {SkillPoints()});
    TextOutWithColor(16, m_h - 20, points.c_str(), 0, 0, kFontHeight, kBlack, false);
    const bool nv = g_neighbours.serviceType && g_neighbours.serviceType() == kServiceWithNv;
    for (int r = 0; r < m_rows; ++r) {
        const SKILL_INFO* skill = RowSkill(r);
        if (!skill) break;
        const int y0 = kTop + kRowHeight * r;
        if (m_startRow + r == m_selected) {
            const uint32_t fill = !Learned(*skill) ? OpaqueColorChip(10, 2)
                                  : Passive(*skill) ? OpaqueColorChip(14, 2)
                                                    : OpaqueColorChip(6, 2);
            FillBox(104, y0 + 2, 164, 28, fill);
        }
        const std::string icon = std::string(QV_UI_FOLDER "item\\") + skill->GetIdName() + ".bmp";
        if (CBitmapRes* picture = UIPicture(icon.c_str())) DrawBitmap(44, y0 + 4, picture, true);
        if (Learned(*skill)) {
            const int chosen = UseLevel(skill->m_skillId);
            const bool levelUse = IsLevelUseSkill(skill->m_skillId);
            if (levelUse) {
                TextOutWithColor(124, y0 + 17, nv ? "Nv :" : "Lv :", 0, 0, kFontHeight, kBlack, false);
                char text[32];
                std::snprintf(text, sizeof text, "%2d", chosen);
                TextOutWithColor(149, y0 + 17, text, 0, 0, kFontHeight, chosen == skill->m_level ? kBlack : kRed, false);
                std::snprintf(text, sizeof text, "/ %2d", skill->m_level);
                TextOutWithColor(168, y0 + 17, text, 0, 0, kFontHeight, kBlack, false);
            } else {
                const std::string text = std::string(nv ? "Nv : " : "Lv : ") + std::to_string(skill->m_level);
                TextOutWithColor(113, y0 + 17, text.c_str(), 0, 0, kFontHeight, kBlack, false);
            }
            std::string sp;
            if (Passive(*skill)) {
                sp = MsgStr(kTextPassive);
            } else {
                int cost = skill->m_spCost;
                if (levelUse && chosen <= skill->m_level) {
                    const int atLevel = skill->GetLevelUseSpAmount(chosen);
                    if (atLevel != 0) cost = atLevel;
                }
                sp = "Sp : " + std::to_string(cost);
            }
            TextOutWithColor(212, y0 + 17, sp.c_str(), 0, 0, kFontHeight, kBlack, false);
        }
        const std::string name = skill->GetName();
        TextOutWithColor(112, y0 + 5, name.c_str(), 0, 0, kFontHeight, Learned(*skill) ? kBlack : kGrey, false);
    }
}

void RegisterCompanionSkillListWnds(companion_skills::Neighbours neighbours) {
    g_neighbours = std::move(neighbours);
    RegisterWindowConstructor(UISkillListWnd::kHomunWindowId, [](int) -> UIWindow* { return new UISkillListWnd(kHomunculus); });
    RegisterWindowConstructor(UISkillListWnd::kMerWindowId, [](int) -> UIWindow* { return new UISkillListWnd(kMercenary); });
}

void UnregisterCompanionSkillListWnds() {
    UnregisterWindowConstructor(UISkillListWnd::kHomunWindowId);
    UnregisterWindowConstructor(UISkillListWnd::kMerWindowId);
    g_neighbours = {};
}
