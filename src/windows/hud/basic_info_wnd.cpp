/*
 * Shows the player's name, level, points, weight and money in a window with a compact and a full
 * form, told apart by the window's height alone. ApplyLayout turns a height into a form and places
 * the children, and OnDraw picks the matching drawing. Clicks arrive as command messages and go
 * through OnCommand to the window manager. The menu bar is a separate window, looked up by id each
 * time and kept right below this one. Layout is read from and written to a record whose pointer
 * TakeLayout keeps. OnCreate must run first, since the layout code uses the children unchecked.
 */
#include "windows/hud/basic_info_wnd.h"

#include <cmath>
#include <cstdio>

#include "render/dc_bitmap.h"
#include "render/text/language_values.h"
#include "session/session.h"
#include "shell/util.h"
#include "text/msg_str.h"
#include "ui/controls/ui_bar_graph.h"
#include "ui/controls/ui_button.h"
#include "ui/manager/window_id.h"
#include "windows/hud/buttons_of_basic_wnd.h"
#include "ui/controls/ui_pictures.h"
#include "ui/controls/ui_static_text.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/manager/ui_window_registry.h"
#include "ui/manager/window_layout.h"
#include "ui/window/snap_mgr.h"
#include "ui/window/ui_folder.h"

namespace basic_info {

namespace {

constexpr int kServiceKorea = 0, kServiceAmerica = 1, kServiceBrazil = 12, kServiceRussia = 14;
constexpr int kLongX = 9, kNarrowestX = 3;

// The result holds at most 255 characters, as snprintf cuts longer text to fit the buffer.
std::string Format(const char* format, auto... values) {
    char text[256] = {};
    std::snprintf(text, sizeof text, format, values...);
    return text;
}

} // namespace

// The level at which the base experience counts as full. The first matching test wins, and a job
// that matches none gets 99.
int BaseLevelCap(int job) {
    if (CSession::IsLevel175Job(job)) return 175;
    if (CSession::IsExpandedTalveNoviceJob(job) || CSession::IsTovasenYeldoRebellionJob(job)) return 160;
    return 99;
}

// The order of the tests matters, since the first match wins. Job 4022 falls in the range and gets
// 70, while 4023 lies just outside it and gets 10. The fixed job numbers take precedence over the
// 175 group's 60.
int JobLevelCap(int job) {
    if (CSession::IsTalveNoviceJob(job)) return 99;
    if ((job >= 4008 && job <= 4022) || job == 24 || job == 25) return 70;
    if (job == 0 || job == 4001 || job == 4023) return 10;
    if (CSession::IsLevel175Job(job)) return 60;
    return 50;
}

// Gives a percentage cut, not rounded, to one decimal: 2 of 3 becomes 666 thousandths and so 66.6.
// Negative experience counts as 0. A need below 1 is replaced by one more than the experience
// held, which avoids dividing by zero and keeps the result under 100: 500 with no need gives 99.8.
double ExpPercent(int32_t exp, int32_t need, bool atCap) {
    if (atCap) return 100.0;
    const int64_t have = exp < 0 ? 0 : exp;
    const int64_t needed = need < 1 ? have + 1 : need;
    return std::trunc(double(have) / double(needed) * 1000.0) * 0.1;
}

// The limit itself is not low: 24 of 100 is, 25 of 100 is not. A zero maximum is never low, and
// the product is taken in 64 bits so that large values don't overflow.
bool IsLow(int32_t value, int32_t maximum) {
    if (maximum == 0) return false;
    return double(int64_t(value) * 100) / double(maximum) < 25.0;
}

// The division drops the fraction, so 199 of 400 gives 49. A zero maximum gives 0.
int64_t WholePercent(int32_t value, int32_t maximum) {
    if (maximum == 0) return 0;
    return int64_t(value) * 100 / maximum;
}

// Tries the long text first and falls back to a shorter one when it doesn't fit. The caller
// supplies the measuring function, so nothing here needs a window. The Brazilian line is returned
// unmeasured, with its percentage cut to a whole number.
LevelLine ComposeLevelLine(const LevelFacts& f, int width, const TextWidth& textWidth) {
    const double percent = ExpPercent(f.exp, f.expNeeded, f.level >= BaseLevelCap(f.job));
    const char* job = f.jobName.c_str();
    LevelLine line;
    if (f.serviceType == kServiceBrazil) {
        line.text = Format("Nv. %2d / %s / Nv. %2d / Exp. %d %%", int(f.level), job, int(f.jobLevel), int(percent));
        return line;
    }
    // The smaller font is chosen before any measuring, because the width depends on it.
    if (f.serviceType == kServiceKorea && f.job >= 4046 && f.job <= 4049) {
        line.fontKind = 0;
        line.fontHeight = 11;
    }
    line.text = Format("Lv.%2d / %s / Lv.%2d / Exp. %.1f %%", int(f.level), job, int(f.jobLevel), percent);
    // With a width of 220, a text of 211 pixels still fits after the left margin of 9, and one of
    // 212 does not.
    if (textWidth(line.text, line.fontKind, line.fontHeight) + kLongX <= width) return line;
    line.text = Format("Lv%2d / %s / Lv%2d / Exp%.1f%%", int(f.level), job, int(f.jobLevel), percent);
    const int shortWidth = textWidth(line.text, line.fontKind, line.fontHeight);
    // Centres the short text: 200 pixels in a width of 220 start at 10. A text wider than the
    // window starts at 3 and runs over the right edge.
    line.x = shortWidth > width ? kNarrowestX : (width - shortWidth) / 2;
    return line;
}

} // namespace basic_info

namespace {

using namespace basic_info;

constexpr uint32_t kBlack = 0x000000, kWhite = 0xFFFFFF, kRed = 0x0000FF;
constexpr int kTitleBarHeight = 16;
constexpr int kGaugeWidth = 135, kGaugeHeight = 9, kExpGaugeWidth = 112, kExpGaugeHeight = 6;
constexpr int kOutOfSight = -100;
constexpr int kCompactLevelY = 20, kCompactPointsY = 36;
constexpr char kMessageCaption[] = "\xB8\xDE\xBD\xC3\xC1\xF6";  // "message" in the Korean tables
constexpr char kMenuIcons[] = QV_UI_FOLDER "QO_menu_icon\\";
constexpr char kFullBackground[] = QV_BASIC_INTERFACE "basewin_bg2.bmp";
constexpr int kMsgTitle = 238, kMsgCloseShopFirst = 587;

struct ToggleCommand {
    int command, windowId;
};
// OnCommand searches this table before its own switch, so an id listed here never reaches the
// switch. Command 155, for example, opens or closes window 11.
constexpr ToggleCommand kToggles[] = {
    {155, 11}, {156, 155}, {157, 8},  {158, 10},  {159, 37},  {162, 69},
    {182, 140}, {233, 57}, {324, 205}, {336, 59},
};

// The windows the hide-the-interface command closes, in order.
constexpr int kHiddenByCommand[] = {11, 13, 8, 134, 10, 69, 27, 30, 37, 38, 88, 86, 87, 40, 59};

} // namespace

UIBasicInfoWnd::UIBasicInfoWnd(UIWindowMgr& manager) : m_mgr(manager) { m_id = kWindowId; }

// The requested width is ignored in favour of m_w, while the height picks the form through
// ApplyLayout at the end.
void UIBasicInfoWnd::OnCreate(int, int cy) {
    AddBaseButton();
    // The minimise button takes the place frame windows keep for their close
    // button: this window has none.
    AddMinimizeButton("Alt+V, Ctrl+V")->Move(m_w - 14, 3);

    m_nameText = new UIStaticText;
    m_nameText->Create(m_w - 20, 15);
    m_nameText->Move(9, 23);
    AddChild(m_nameText);
    m_nameText->SetTextEllipsis(g_session.GetPlayerName());
    m_nameText->SetFont(0, 12);

    m_hpBar = new UIBarGraphPlayerHp;
    // The gauges get the addresses of the session's fields, not copies of their values.
    m_hpBar->SetValuePtrs(&g_session.m_hp, &g_session.m_maxHp);
    m_spBar = new UIBarGraphPlayerSp;
    m_spBar->SetValuePtrs(&g_session.m_sp, &g_session.m_maxSp);
    for (UIWindow* gauge : {static_cast<UIWindow*>(m_hpBar), static_cast<UIWindow*>(m_spBar)}) {
        gauge->Create(kGaugeWidth, kGaugeHeight);
        // The point gauges start outside the window, as only the full form gives them a place.
        gauge->Move(kOutOfSight, kOutOfSight);
        AddChild(gauge);
    }

    m_baseExpBar = new UIBarGraph4;
    m_baseExpBar->SetValuePtrs(&g_session.m_exp, &g_session.m_expNext);
    m_jobExpBar = new UIBarGraph4;
    m_jobExpBar->SetValuePtrs(&g_session.m_jobExp, &g_session.m_jobExpNext);
    // These starting rows, 76 and 86, last until ApplyLayout, which moves both gauges again when
    // the height is that of a known form.
    int row = 76;
    for (UIBarGraph4* gauge : {m_baseExpBar, m_jobExpBar}) {
        gauge->m_noLowWarning = true;
        gauge->Create(kExpGaugeWidth, kExpGaugeHeight);
        gauge->Move(84, m_infoOffsetY + row);
        AddChild(gauge);
        row += 10;
    }

    m_menuBarButton = new UIBitmapButton;
    m_menuBarButton->m_id = kCmdMenuBar;
    AddChild(m_menuBarButton);
    // The pictures must be set before Create, which takes the button's size from the loaded
    // bitmap.
    SetMenuBarPictures(true);
    m_menuBarButton->Create(m_menuBarButton->m_bitmapWidth, m_menuBarButton->m_bitmapHeight);
    m_menuBarButton->Move(0, m_h - 10);

    // The bar is opened before the layout runs, so that PlaceMenuBar can find it and put it below
    // the window.
    m_mgr.OpenWindowById(kMenuBarId);
    ApplyLayout(cy);
}

// --- Layout ---

void UIBasicInfoWnd::ApplyLayout(int height) {
    // A height that belongs to neither form leaves the size, name and gauges as they are. In both
    // forms the resize comes first, because PlaceMenuBar and the button below work from the new
    // m_h.
    if (height == m_miniHeight) {
        Resize(m_w, m_miniHeight);
        PlaceMenuBar();
        SetName(m_w - 30, 17, 3);
        for (UIWindow* gauge : std::initializer_list<UIWindow*>{m_hpBar, m_spBar, m_baseExpBar, m_jobExpBar})
            gauge->Move(kOutOfSight, kOutOfSight);
    } else if (height == m_fullHeight) {
        Resize(m_w, m_fullHeight);
        PlaceMenuBar();
        m_hpBar->Move(35, 53);
        m_spBar->Move(35, 68);
        SetName(m_w - 20, 9, 22);
        PlaceExpBars();
    }
    m_menuBarButton->Move(0, m_h - 10);
    Invalidate();
}

void UIBasicInfoWnd::SetName(int width, int x, int y) {
    // The width is changed before the name is set again, so the text is fitted with the new width
    // in place.
    m_nameText->Resize(width, 15);
    m_nameText->SetTextEllipsis(g_session.GetPlayerName());
    m_nameText->Move(x, y);
}

// A gauge whose level has reached its cap is moved out of sight to x -200, each judged on its own.
// Job 0 at job level 10 loses its job gauge but keeps the base gauge until level 99.
void UIBasicInfoWnd::PlaceExpBars() {
    const int job = g_session.GetDisplayJob();
    if (g_session.m_level >= BaseLevelCap(job)) m_baseExpBar->Move(-200, 78);
    else m_baseExpBar->Move(85, m_infoOffsetY + 76);
    if (g_session.m_jobLevel >= JobLevelCap(job)) m_jobExpBar->Move(-200, 88);
    else m_jobExpBar->Move(85, m_infoOffsetY + 88);
}

// Turns the window's own corner into screen coordinates and puts the bar at its bottom edge.
// Nothing happens while the bar is not open.
void UIBasicInfoWnd::PlaceMenuBar() {
    UIWindow* bar = m_mgr.FindWindowById(kMenuBarId);
    if (!bar) return;
    int x = 0, y = 0;
    ClientToScreen(&x, &y);
    bar->Move(x, y + m_h);
}

void UIBasicInfoWnd::SaveLayout() {
    if (!m_layoutInfo) return;
    m_layoutInfo->Set(m_x, m_y, m_w, m_h);
    // Only the low byte holds the menu bar flag, and the upper bits are kept: 0x1201 becomes
    // 0x1200 when the bar is hidden.
    m_layoutInfo->isShow = int32_t((uint32_t(m_layoutInfo->isShow) & ~0xFFu) | (m_showMenuBar ? 1u : 0u));
}

// The pointer is kept for SaveLayout, so the record must live until another one, or null, replaces
// it. Null just detaches the record and leaves the window as it stands.
void UIBasicInfoWnd::TakeLayout(BASICINFOWNDINFO* record) {
    m_layoutInfo = record;
    if (!record) return;
    const int screenWidth = m_mgr.m_screenWidth, screenHeight = m_mgr.m_screenHeight;
    // A record that doesn't suit the current screen is overwritten in place with the defaults.
    if (!record->IsValid(screenWidth, screenHeight)) record->SetDefault(screenWidth, screenHeight);
    m_showMenuBar = (record->isShow & 0xFF) != 0;
    // The button offers what a click does: hide a shown bar, show a hidden one.
    SetMenuBarPictures(m_showMenuBar);
    // The height is applied before the moves, since the bar's position below is the record's y
    // plus the new m_h.
    ApplyLayout(record->h);
    Move(record->x, record->y);
    if (UIWindow* bar = m_mgr.FindWindowById(kMenuBarId)) {
        bar->Move(record->x, record->y + m_h);
        bar->SetShow(m_showMenuBar);
    }
}

void UIBasicInfoWnd::SetMenuBarPictures(bool hide) {
    const std::string base = std::string(kMenuIcons) + (hide ? "btn_hide" : "btn_show");
    const char* suffixes[] = {"1.bmp", "2.bmp", "3.bmp"};
    // The button's kinds serve as indexes into the suffixes, so they must start at 0 and number no
    // more than three. The normal picture of a shown bar is btn_hide1.bmp.
    for (int kind = UIBitmapButton::kNormal; kind <= UIBitmapButton::kPressed; ++kind)
        m_menuBarButton->SetBitmapName((base + suffixes[kind]).c_str(), kind);
    m_menuBarButton->Invalidate();
}

// Brings the button and the bar in line with m_showMenuBar without changing it, so the flag must
// be flipped before the refresh message is sent.
void UIBasicInfoWnd::RefreshMenuBar() {
    SetMenuBarPictures(m_showMenuBar);
    if (UIWindow* bar = m_mgr.FindWindowById(kMenuBarId)) bar->SetShow(m_showMenuBar);
    Invalidate();
}

// --- Messages and commands ---

intptr_t UIBasicInfoWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
    switch (message) {
    case kMsgCommand: OnCommand(int(a)); return 0;
    case kMsgLayout: TakeLayout(reinterpret_cast<BASICINFOWNDINFO*>(a)); return 0;
    case kMsgRefreshMenuBar: RefreshMenuBar(); return 0;
    default: return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}

void UIBasicInfoWnd::OnCommand(int id) {
    for (const ToggleCommand& toggle : kToggles)
        if (toggle.command == id) return Toggle(toggle.windowId);
    switch (id) {
    case kCmdSwitchForm: SwitchForm(); return;
    case kCmdChatRoom: OpenChatRoomMaker(); return;
    case kCmdHideInterface: HideInterface(); return;
    case kCmdCart: OpenCart(); return;
    case kCmdMenuBar:
        m_showMenuBar = !m_showMenuBar;
        SendMsg(this, kMsgRefreshMenuBar);
        return;
    default: return;  // Enter, Esc and every other id do nothing
    }
}

void UIBasicInfoWnd::Toggle(int windowId) {
    // The close call doubles as the test for an open window: only when it reports that it closed
    // nothing is the window opened.
    if (!m_mgr.CloseWindowById(windowId)) m_mgr.OpenWindowById(windowId);
}

// Any height other than the compact one switches to compact. The snap rectangle is renewed after
// the resize, and then the windows snapped to the bottom edge are shifted by the height
// difference, which is negative when the window shrinks.
void UIBasicInfoWnd::SwitchForm() {
    const int old = m_h;
    const int now = old == m_miniHeight ? m_fullHeight : m_miniHeight;
    ApplyLayout(now);
    m_mgr.UpdateSnapRect(this);
    m_mgr.BringToTop(this);
    if (now != old) g_snapMgr.MoveSnapGroup(this, 0, now - old, SNAP_BOTTOM);
}

void UIBasicInfoWnd::HideInterface() {
    for (int windowId : kHiddenByCommand) m_mgr.CloseWindowById(windowId);
    // Unlike the windows in the list, the shortcut bar is made invisible and not closed.
    m_mgr.SetWindowVisible(window_ids::kShortcutBarWnd, 0);
    ApplyLayout(m_miniHeight);
    m_mgr.UpdateSnapRect(this);
}

void UIBasicInfoWnd::OpenChatRoomMaker() {
    // An open maker window is closed and that ends the command, so the same command works as a
    // toggle. While a chat room is open nothing happens at all.
    if (m_mgr.CloseWindowById(window_ids::kChatRoomMakeWnd) || m_mgr.FindWindowById(window_ids::kChatRoomWnd)) return;
    // A shop being set up or already running blocks a new chat room, and the player is told to
    // close it first.
    if (m_mgr.FindWindowById(window_ids::kVendingMakeWnd) || m_mgr.FindWindowById(window_ids::kVendingMyShopWnd)) {
        m_mgr.ErrorMsg(MsgStr(kMsgCloseShopFirst), 0, 0, 0, 0, kMessageCaption, 280, 120);
        return;
    }
    m_mgr.OpenWindowById(window_ids::kChatRoomMakeWnd);
}

void UIBasicInfoWnd::OpenCart() {
    // The item merge window is tested first, so while it is open the cart can be neither closed
    // nor opened from here. Otherwise an open cart is closed, and a closed one opens only if the
    // player has a cart.
    if (m_mgr.FindWindowById(window_ids::kItemMergeWnd) || m_mgr.CloseWindowById(window_ids::kCartWnd)) return;
    if (g_session.m_cartType > 0) m_mgr.OpenWindowById(window_ids::kCartWnd);
}

// --- Mouse ---

void UIBasicInfoWnd::OnLBtnDown(int x, int y) {
    // Presses below the title bar, from y 17 on, do not reach the frame's own handling.
    if (y <= kTitleBarHeight) UIFrameWnd::OnLBtnDown(x, y);
}

void UIBasicInfoWnd::OnLBtnDblClk(int, int y) {
    // Sent as a command message, so a double click takes the same route as any other request to
    // switch the form.
    if (y <= kTitleBarHeight) SendMsg(this, kMsgCommand, kCmdSwitchForm);
}

void UIBasicInfoWnd::OnMouseMove(int x, int y) {
    UIFrameWnd::OnMouseMove(x, y);
    // Runs after the frame's handling, so the bar takes up whatever position the window has by
    // then.
    PlaceMenuBar();
}

void UIBasicInfoWnd::Move(int x, int y) {
    UIFrameWnd::Move(x, y);
    PlaceMenuBar();
}

void UIBasicInfoWnd::OnMouseHover(int x, int y) {
    if (m_h != m_fullHeight) return;
    // Only the bottom left corner reacts: x from 0 to 99 and the last 20 rows of the full form.
    if (x < 0 || x >= 100 || y < m_h - 20 || y >= m_h) return;
    const std::string text = Format("Weight %d%%", int(WholePercent(g_session.m_weight, g_session.m_maxWeight)));
    ShowBalloonAt(*this, 0, m_h - 39, text);
}

// --- Drawing ---

LevelFacts UIBasicInfoWnd::Facts() const {
    const int job = g_session.GetDisplayJob();
    return {.serviceType = g_serviceType,
            .job = job,
            .jobName = g_session.GetJobName(job),
            .level = g_session.m_level,
            .jobLevel = g_session.m_jobLevel,
            .exp = g_session.m_exp,
            .expNeeded = g_session.m_expNext};
}

// Binds the measuring to this window's text functions, so the fit is judged with the font the line
// is drawn in.
LevelLine UIBasicInfoWnd::CurrentLevelLine() {
    return ComposeLevelLine(Facts(), m_w, [this](const std::string& text, int kind, int height) {
        return GetTextWidth(text.c_str(), 0, kind, height, false);
    });
}

void UIBasicInfoWnd::OnDraw() {
    if (m_h == m_miniHeight) DrawCompact();
    else DrawFull();
}

void UIBasicInfoWnd::DrawCompact() {
    DrawBodyBox(kTitleBarHeight + 1);
    DrawTitleBar(false, "");

    const LevelLine line = CurrentLevelLine();
    TextOutWithColor(line.x, kCompactLevelY, line.text.c_str(), 0, line.fontKind, line.fontHeight, kBlack, false);

    const bool longForm = line.x == kLongX;
    const int32_t hp = g_session.m_hp, maxHp = g_session.m_maxHp, sp = g_session.m_sp, maxSp = g_session.m_maxSp;
    int x = line.x;
    // Draws one piece and moves x on by its measured width, so the pieces appear in the order of
    // the calls and each may have its own colour.
    auto put = [&](const std::string& text, uint32_t colour) {
        TextOutWithColor(x, kCompactPointsY, text.c_str(), 0, 1, 14, colour, false);
        x += GetTextWidth(text.c_str(), 0, 1, 14, false);
    };
    // Without a maximum (before the first status) the HP text and its
    // separator are left out and the SP text starts where HP would.
    if (maxHp != 0) {
        put(Format(longForm ? "HP. %d / %d" : "HP %d / %d", int(hp), int(maxHp)), IsLow(hp, maxHp) ? kRed : kBlack);
        put(" | ", kBlack);
    }
    // This test differs from the HP one: a zero maximum still prints 0 / 0, in black because IsLow
    // is false for it. Only a negative maximum leaves the SP text out.
    if (maxSp < 0) return;
    put(Format(longForm ? "SP. %d / %d" : "SP %d / %d", int(sp), int(maxSp)), IsLow(sp, maxSp) ? kRed : kBlack);
}

void UIBasicInfoWnd::DrawFull() {
    DrawBitmap(0, 0, UIPicture(kFullBackground), false);
    DrawTitleBar(false, "");

    const int service = g_serviceType;
    const char* title = service == kServiceAmerica ? "Basic Info" : MsgStr(kMsgTitle);
    // The white copy goes one pixel down and to the right of the black one and must be drawn
    // first, so that it stays beneath as an edge.
    TextOutWithColor(18, 3, title, 0, 0, 12, kWhite, false);
    TextOutWithColor(17, 2, title, 0, 0, 12, kBlack, false);

    const std::string job = g_session.GetJobName(g_session.GetDisplayJob());
    const bool smallJobFont = service == kServiceKorea || service == kServiceRussia;
    TextOutWithColor(9, 36, job.c_str(), 0, smallJobFont ? 0 : 1, smallJobFont ? 12 : 14, kBlack, false);

    auto text = [&](int x, int y, const std::string& shown) {
        TextOutWithColor(x, y, shown.c_str(), 0, 1, 14, kBlack, false);
    };
    text(17, 51, "HP");
    text(17, 65, "SP");
    // Without a maximum there is no meaningful share, so the percentage is left out instead of
    // showing 0%.
    if (g_session.m_maxHp != 0)
        text(173, 51, Format("%lld%%", (long long)WholePercent(g_session.m_hp, g_session.m_maxHp)));
    if (g_session.m_maxSp != 0)
        text(173, 65, Format("%lld%%", (long long)WholePercent(g_session.m_sp, g_session.m_maxSp)));

    const bool brazil = service == kServiceBrazil;
    text(17, m_infoOffsetY + 71, Format(brazil ? "Base. %d" : "Base Lv. %d", int(g_session.m_level)));
    text(17, m_infoOffsetY + 83, Format(brazil ? "Classe. %d" : "Job Lv. %d", int(g_session.m_jobLevel)));

    char grouped[kFormatThousandsSize];
    const std::string money = Format("Coin : %s", FormatThousands(g_session.m_money, grouped));
    const int moneyY = m_infoOffsetY + 103;
    TextOutRightAlign(m_w - 5, moneyY, money.c_str(), 0, 1, 14, kBlack);
    const int moneyWidth = GetTextWidth(money.c_str(), 0, 1, 14, false);
    const std::string weight = Format(brazil ? "Peso : %3d / %3d" : "Weight : %3d / %3d", int(g_session.m_weight),
                                      int(g_session.m_maxWeight));
    // The share is cut to a whole number before the test: 999 of 2000 gives 49 and stays black,
    // 1000 gives 50 and turns red.
    const bool heavy = WholePercent(g_session.m_weight, g_session.m_maxWeight) >= 50;
    // The weight ends five pixels left of the money. In a window 220 wide with money text of 80,
    // the money runs from 135 to 215 and the weight ends at 130.
    TextOutRightAlign(m_w - moneyWidth - 10, moneyY, weight.c_str(), 0, 1, 14, heavy ? kRed : kBlack);
}

// --- The window manager's hooks ---

void BasicInfoWindowHooks::DrawBasicButtons(UIWindow* window) {
    // The menu bar puts its buttons on the screen itself; another window of
    // that id is drawn like any window's surface.
    if (auto* bar = dynamic_cast<UIButtonsOfBasicWnd*>(window)) {
        bar->DrawButtonsToScreen();
        return;
    }
    // A window without a surface draws nothing.
    if (CDCBitmap* surface = window->GetSurface())
        surface->DrawToScreen(window->m_x, window->m_y, window->m_w, window->m_h, window->GetColor());
}

void BasicInfoWindowHooks::ToggleBasicInfoDisplay(UIWindow* basicInfo) {
    // Flips only the flag. The button's pictures and the bar itself follow when the window handles
    // its refresh message. Null or a window of another class is ignored.
    if (auto* window = dynamic_cast<UIBasicInfoWnd*>(basicInfo)) window->m_showMenuBar = !window->m_showMenuBar;
}

void RegisterBasicInfoWnd() {
    // Windows made through this registration work with the global window manager, whichever code
    // asks for them.
    RegisterWindowConstructor(UIBasicInfoWnd::kWindowId,
                              [](int) -> UIWindow* { return new UIBasicInfoWnd(g_windowMgr); });
}

void UnregisterBasicInfoWnd() { UnregisterWindowConstructor(UIBasicInfoWnd::kWindowId); }
