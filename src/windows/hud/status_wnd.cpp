/*
 * Draws the character's values straight from g_session and offers a raise button for each stat
 * that the free points can pay for. The window keeps no copy of the values, so a change in the
 * session shows at the next drawing, while the buttons move when RefreshRaiseButtons runs. A click
 * travels through SendMsg and OnCommand to Raise, which sends a request to the game mode and
 * leaves the session alone. Folding to the title bar is tied to the layout record: the current and
 * the full height are saved together, and TakeLayout folds the window again when they differ.
 */
#include "windows/hud/status_wnd.h"

#include <cstdio>
#include <string>

#include "data/tables/guild_info.h"
#include "session/session.h"
#include "text/msg_str.h"
#include "ui/controls/ui_button.h"
#include "ui/controls/ui_pictures.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/manager/ui_window_registry.h"
#include "ui/manager/window_layout.h"
#include "ui/window/snap_mgr.h"
#include "ui/window/ui_folder.h"
#include "ui/window/window_services.h"

namespace status_wnd {

// A cost of 0 means no raise is offered, however many points are free.
bool CanRaise(int32_t freePoints, int32_t cost) { return cost != 0 && freePoints >= cost; }

// A delay of 500 gives 150, and a longer delay gives less. The subtraction is done in 64 bits so
// that an extreme delay cannot overflow; the division drops the fraction.
int32_t AttackSpeed(int32_t attackDelay) { return int32_t((2000 - int64_t(attackDelay)) / 10); }

// A value of three digits takes more room, so from 100 on the plus sign and the bonus move right,
// sit two pixels lower and use smaller text.
BonusPlace PlaceBonus(int32_t value, int row) {
    if (value > 99) return {72, row + 2, 10, 78, row + 2, 12};
    return {67, row, 14, 74, row, 14};
}

} // namespace status_wnd

namespace {

using namespace status_wnd;

constexpr uint32_t kBlack = 0x000000, kWhite = 0xFFFFFF;
// Moving a button left by kOutOfSight must give a negative x, because IsRaiseShown reads the sign:
// 90 - 340 is -250.
constexpr int kMinimisedHeight = 17, kOutOfSight = 340;
constexpr int kMsgTitle = 105;
constexpr char kTitleBar[] = QV_BASIC_INTERFACE "titlebar_fix.bmp";
constexpr char kBackground[] = QV_BASIC_INTERFACE "statwin_bg.bmp";
constexpr char kRaisePicture[] = QV_BASIC_INTERFACE "arw_right.bmp";

// The tooltip areas over the labels of the background: 28 x 13 pixels each.
struct HelpArea {
    int x, y, message;
};
// Each entry holds the left and top of a label and the number of its message text.
constexpr HelpArea kHelpAreas[] = {
    {25, 22, 248},  {25, 38, 249},  {25, 54, 250},  {25, 70, 251},  {25, 86, 252},  {25, 102, 253},
    {118, 22, 254}, {118, 38, 260}, {118, 54, 256}, {118, 70, 257}, {118, 86, 259}, {118, 102, 258},
    {199, 22, 255}, {199, 38, 261}, {199, 54, 262}, {199, 70, 263},
};
constexpr int kHelpWidth = 28, kHelpHeight = 13;

std::string Number(int32_t value) { return std::to_string(value); }
std::string Sum(int32_t a, int32_t b) { return std::to_string(a) + " + " + std::to_string(b); }

} // namespace

UIStatusWnd::UIStatusWnd(UIWindowMgr& manager) : m_mgr(manager) { m_id = kWindowId; }

void UIStatusWnd::OnCreate(int, int) {
    AddBaseButton();
    AddCloseButton("Alt+A");
    AddMinimizeButton("Ctrl+A");
    for (int i = 0; i < kStatCount; ++i) {
        auto* button = new UIBitmapButton;
        // All states share one picture, so the button looks the same when pressed.
        for (int kind = UIBitmapButton::kNormal; kind <= UIBitmapButton::kPressed; ++kind)
            button->SetBitmapName(kRaisePicture, kind);
        // The size comes from the picture, so the bitmap names have to be set first.
        button->Create(button->m_bitmapWidth, button->m_bitmapHeight);
        button->Move(90 - m_buttonShiftX, kRowY[i] + m_bodyTop);
        // Ids run on from kFirstRaiseId in stat order; OnCommand subtracts it again to find the
        // stat.
        button->m_id = kFirstRaiseId + i;
        AddChild(button);
        m_statUpButtons[i] = button;
    }
    // Remembers the full height before any folding.
    m_orgHeight = m_h;
}

// --- Messages and commands ---

intptr_t UIStatusWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
    switch (message) {
    case kMsgCommand: OnCommand(int(a)); return 0;
    case kMsgLayout: TakeLayout(reinterpret_cast<STATUSWNDINFO*>(a)); return 0;
    case kMsgRefreshRaise: RefreshRaiseButtons(); return 0;
    default: return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}

void UIStatusWnd::OnCommand(int id) {
    // The range check is what keeps the index valid for Raise, which does not test it.
    if (id >= kFirstRaiseId && id < kFirstRaiseId + kStatCount) return Raise(id - kFirstRaiseId);
    switch (id) {
    case UIButton::kCloseButtonId: m_mgr.CloseWindowById(kWindowId); return;
    case UIButton::kMinimizeButtonId: ToggleMinimise(); return;
    default: return;  // Enter, Esc and every other id do nothing
    }
}

void UIStatusWnd::Raise(int stat) {
    // Checked again at the click, as the points may have changed since the buttons were last
    // placed.
    if (g_session.m_statusPoint < g_session.m_statRaiseValue[stat]) return;
    if (IWindowServices* services = GetWindowServices())
        services->SendModeMsg(kModeRaiseStat, kFirstStatParam + stat, 1);
    // Places the buttons by the session as it stands now; this method itself takes no points off.
    RefreshRaiseButtons();
}

// Buttons without enough points are moved out of the window instead of being hidden or destroyed,
// so the pointers and ids stay valid. The null check covers a call before OnCreate.
void UIStatusWnd::RefreshRaiseButtons() {
    for (int i = 0; i < kStatCount; ++i) {
        if (!m_statUpButtons[i]) continue;
        const int x = 90 - m_buttonShiftX;
        const bool shown = CanRaise(g_session.m_statusPoint, g_session.m_statRaiseValue[i]);
        m_statUpButtons[i]->Move(shown ? x : x - kOutOfSight, kRowY[i] + m_bodyTop);
    }
    Invalidate();
}

bool UIStatusWnd::IsRaiseShown(int stat) const {
    return stat >= 0 && stat < kStatCount && m_statUpButtons[stat] && m_statUpButtons[stat]->m_x >= 0;
}

void UIStatusWnd::ToggleMinimise() {
    const int old = m_h;
    if (m_h == kMinimisedHeight) {
        Resize(m_w, m_orgHeight);
    } else {
        // Stored before the resize, or the full height would be lost and the window could not
        // unfold.
        m_orgHeight = m_h;
        Resize(m_w, kMinimisedHeight);
    }
    m_mgr.UpdateSnapRect(this);
    m_mgr.BringToTop(this);
    // Windows snapped below follow the bottom edge: folding from 120 to 17 moves them by -103,
    // unfolding by 103.
    if (m_h != old) g_snapMgr.MoveSnapGroup(this, 0, m_h - old, SNAP_BOTTOM);
}

// --- Layout ---

void UIStatusWnd::TakeLayout(STATUSWNDINFO* record) {
    m_layoutInfo = record;
    if (record) {
        // Repaired before the heights are compared, since the defaults may replace them.
        if (!record->IsValid(m_mgr.m_screenWidth, m_mgr.m_screenHeight))
            record->SetDefault(m_mgr.m_screenWidth, m_mgr.m_screenHeight);
        // Differing heights mark a window saved while folded. This is a toggle, so it expects the
        // window to be at full height when the record arrives.
        if (record->h != record->orgHeight) ToggleMinimise();
    }
    RefreshRaiseButtons();
    if (record) Move(record->x, record->y);
}

void UIStatusWnd::SaveLayout() {
    // Without a record from TakeLayout there is nowhere to save to.
    if (!m_layoutInfo) return;
    m_layoutInfo->Set(m_x, m_y, m_w, m_h);
    m_layoutInfo->orgHeight = m_orgHeight;
}

// --- Mouse ---

void UIStatusWnd::OnLBtnDown(int x, int y) {
    // Presses on the body are swallowed, so dragging starts from the title bar.
    if (y < m_bodyTop) UIFrameWnd::OnLBtnDown(x, y);
}

void UIStatusWnd::OnLBtnDblClk(int, int y) {
    // Rows 0 to 16 are the title bar. Sending the minimise button's command keeps both ways on one
    // path.
    if (y <= 16) SendMsg(this, kMsgCommand, UIButton::kMinimizeButtonId);
}

void UIStatusWnd::OnMouseHover(int x, int y) {
    for (const HelpArea& area : kHelpAreas) {
        const int left = area.x - m_textShiftX, top = area.y - m_buttonShiftX;
        // The right and bottom bounds are exclusive: with no shift the first area covers x 25 to
        // 52 and y 22 to 34. The areas do not overlap, so the first hit is the right one.
        if (x < left || x >= left + kHelpWidth || y < top || y >= top + kHelpHeight) continue;
        ShowBalloonAt(*this, area.x - 16, area.y - 30, MsgStr(area.message));
        return;
    }
}

// --- Drawing ---

void UIStatusWnd::OnDraw() {
    DrawBitmap(0, 0, UIPicture(kTitleBar), false);
    const char* title = MsgStr(kMsgTitle);
    TextOutWithColor(17, 4, title, 0, 0, 12, kWhite, false);
    TextOutWithColor(16, 3, title, 0, 0, 12, kBlack, false);
    // Folded, the window has just its title bar. This relies on m_bodyTop being equal to
    // kMinimisedHeight.
    if (m_h == m_bodyTop) return;
    DrawBitmap(0, m_bodyTop, UIPicture(kBackground), false);
    DrawStatRows();
    DrawDerivedValues();
}

void UIStatusWnd::DrawStatRows() {
    for (int i = 0; i < kStatCount; ++i) {
        const int y = m_bodyTop - 1 + kRowY[i];
        const int32_t value = g_session.m_stat[i], bonus = g_session.m_statBonus[i];
        TextOutWithColor(54 - m_textShiftX, y, Number(value).c_str(), 0, 1, 14, kBlack, false);
        // No "+ 0" is drawn for a stat without a bonus.
        if (bonus != 0) {
            const BonusPlace place = PlaceBonus(value, y);
            TextOutWithColor(place.plusX - m_textShiftX, place.plusY, "+", 0, 1, place.plusHeight, kBlack, false);
            TextOutWithColor(place.bonusX - m_textShiftX, place.bonusY, Number(bonus).c_str(), 0, 1,
                             place.bonusHeight, kBlack, false);
        }
        // The cost is drawn even when the points do not reach it and the button is out of sight.
        TextOutRightAlign(114 - m_buttonShiftX, y, Number(g_session.m_statRaiseValue[i]).c_str(), 0, 1, 14, kBlack);
    }
}

void UIStatusWnd::DrawDerivedValues() {
    const CSession& s = g_session;
    // The two helpers right-align at x 192 and x 273. Rows are 16 pixels apart, from 4 down to 84.
    const auto left = [&](int row, const std::string& text) {
        TextOutRightAlign(192, m_bodyTop + row, text.c_str(), 0, 1, 14, kBlack);
    };
    const auto right = [&](int row, const std::string& text) {
        TextOutRightAlign(273, m_bodyTop + row, text.c_str(), 0, 1, 14, kBlack);
    };
    left(4, Sum(s.m_sv41, s.m_sv42));
    right(4, Sum(s.m_sv45, s.m_sv46));
    left(20, Sum(s.m_sv44, s.m_sv43));
    right(20, Sum(s.m_sv47, s.m_sv48));
    left(36, Number(s.m_sv49));
    right(36, Sum(s.m_sv50, s.m_sv51));
    left(52, Number(s.m_sv52));
    right(52, Number(AttackSpeed(s.m_attackDelay)));
    right(68, Number(s.m_statusPoint));
    const std::string& guild = g_guildInfo.m_guildName;
    // The guild row stays blank while the name is empty.
    if (!guild.empty()) TextOutRightAlign(273, m_bodyTop + 84, guild.c_str(), 0, 0, 12, kBlack);
}

void RegisterStatusWnd() {
    RegisterWindowConstructor(UIStatusWnd::kWindowId, [](int) -> UIWindow* { return new UIStatusWnd(g_windowMgr); });
}

void UnregisterStatusWnd() { UnregisterWindowConstructor(UIStatusWnd::kWindowId); }
