/*
 * Shows the friend list or the party list in one resizable window and runs the commands on the
 * selected entry. Refresh copies the session's entries into m_members; drawing, hit tests, gauges
 * and commands then work on that copy through m_scrollPos and m_selected. Buttons, double clicks
 * and menu choices mostly end in RunButton, which opens a neighbouring window or posts a mode
 * message. Layout, scrolling, resizing and hit point updates come in through SendMsg. Helper
 * windows such as the friend options are docked beside this one and follow it when it is dragged
 * or resized.
 */
#include "windows/social/messenger/messenger_group_wnd.h"

#include <algorithm>
#include <cstdio>

#include "files/formats/bitmap_res.h"
#include "render/text/language_values.h"
#include "session/session.h"
#include "shell/ui_messages.h"
#include "text/checked_format.h"
#include "text/msg_str.h"
#include "ui/controls/ui_button.h"
#include "ui/controls/ui_check_radio.h"
#include "ui/controls/ui_resizer.h"
#include "ui/controls/ui_scroll_bar.h"
#include "ui/gauges/ui_gauges.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/manager/ui_window_registry.h"
#include "ui/manager/window_layout.h"
#include "ui/skin/skin_mgr.h"
#include "ui/window/ui_folder.h"
#include "windows/items/mail/mail_list_wnd.h"
#include "windows/social/messenger/friend_option_wnd.h"
#include "windows/social/party/party_setting_wnd.h"
#include "windows/social/party/social_parts.h"
#include "ui/manager/window_messages.h"

// While non-zero, the command buttons, the double click on the list, the right click and the menu
// do nothing; tabs, scrolling, resizing, closing and selecting by left click still work. Being
// global, it outlives the window, so a messenger opened again is still locked.
int g_messengerLocked = 0;

namespace {

using social::kBlack;

// Controls that do not apply are moved to (-100, -100) instead of being destroyed. OnDraw compares
// a gauge's x with this value, so it also serves as the hidden mark.
constexpr int kParked = -100;
constexpr int kGaugeWidth = 60, kGaugeHeight = 5, kGaugeX = 25, kGaugeTop = 37;
constexpr int kButtonStep = 26, kButtonsFromBottom = 40;
// Entries 5 and 6 share id 340, so the lock command has to tell them apart by the sender. The
// order matches kButtonX, the tip tables and the button pictures.
constexpr int kButtonIds[10] = {194, 195, 196, 197, 198, 340, 340, 408, 409, 410};
// Entries 5 and 6 share x 135, and 7 and 9 share x 161: PlaceButtons shows at most one of each
// pair.
constexpr int kButtonX[10] = {5, 31, 57, 83, 109, 135, 135, 161, 187, 161};
constexpr int kFriendTips[10] = {98, 99, 100, 355, 351, 1626, 1627, 2054, 2055, 2056};
// Differs from the friends' tips at entries 3 and 4 alone, whose buttons act differently on the
// two tabs.
constexpr int kPartyTips[10] = {98, 99, 100, 101, 97, 1626, 1627, 2054, 2055, 2056};
constexpr int kUnlockButton = 5, kLockButton = 6, kFormButton = 7, kLeaveButton = 8, kInviteButton = 9;
// Message-table texts.
constexpr int kFriendsText = 102, kPartyText = 103, kInfoText = 191, kExpelAsk = 363, kDeleteAsk = 356,
              kLeaveAsk = 357, kNotLeaderText = 2070, kLeaderAsk = 1533, kLeaderOfflineText = 1534;
constexpr int kMenuInfo = 129, kMenuLeave = 96, kMenuWhisper = 360, kMenuExpel = 97, kMenuLeader = 1532,
              kMenuDelete = 351, kMenuInvite = 1330;
// Mode messages.
constexpr int kModeInvite = 59, kModeLeave = 61, kModeExpel = 62, kModeDeleteFriend = 177, kModeLeader = 261;
// Pop-up menu messages.
constexpr int kMenuAddEntry = 31, kMenuSetTarget = 83, kMenuFit = 30;
constexpr int kMailWrite = 103;
constexpr uint32_t kOutline = 0xFFC0C0C0, kWhite = 0xFFFFFFFF;
constexpr const char* kLeaderIcon = QV_BASIC_INTERFACE "grp_leader.bmp";
constexpr const char* kOnlineIcon = QV_BASIC_INTERFACE "grp_online.bmp";
constexpr const char* kStripLeft = QV_BASIC_INTERFACE "mesbtn_left.bmp";
constexpr const char* kStripRight = QV_BASIC_INTERFACE "mesbtn_right.bmp";
constexpr const char* kStripMiddle = QV_BASIC_INTERFACE "mesbtn_mid.bmp";
constexpr const char* kResizeGrip = QV_UI_FOLDER "btn_resize.bmp";
constexpr char kGuildMemberMark[] = "GuildMember";
constexpr int kStripStep = 7;
constexpr int kLeaderChannel = 3;

// The colour 0xRRGGBB as the text drawing takes it.
uint32_t Drawn(uint32_t rgb) {
    // Swaps the red and blue bytes and makes the colour opaque: 0x112233 becomes 0xFF332211.
    return 0xFF000000u | ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
}

bool RowsByScrollBar() {
    // For these service types ResizeTo derives the visible rows from the scroll bar's height; for
    // the others it counts up from five rows at the smallest window height.
    return g_serviceType == 10 || g_serviceType == 12 || g_serviceType == 15 || g_serviceType == 18;
}

bool MailService() { return g_serviceType != 0 && g_serviceType != 8 && g_serviceType != 9 && g_serviceType != 10; }

social::ISocialWindowNeighbours& World() { return social::Neighbours(); }

} // namespace

UIMessengerGroupWnd::~UIMessengerGroupWnd() = default;

// --- Creation ---

void UIMessengerGroupWnd::OnCreate(int cx, int cy) {
    // The gauges are made once and reused for whichever members the list holds. They start parked
    // until PlaceGauges finds a row for them.
    for (UIPcGage*& gauge : m_hpGauges) {
        gauge = new UIPcGage;
        gauge->Create(kGaugeWidth, kGaugeHeight);
        gauge->Move(kParked, kParked);
        AddChild(gauge);
    }
    m_scrollBar = new UIScrollBar;
    m_scrollBar->CreateAt(cx - 15, 17, UIScrollBar::kVertical, cy - 58);
    AddChild(m_scrollBar);
    // Set before the radio buttons and tooltips are made, because both read m_tab.
    m_tab = kPartyTab;
    for (int k = 0; k < 2; ++k) {
        auto* radio = new UIRadioBtn;
        const char* label = MsgStr(k == 0 ? kFriendsText : kPartyText);
        radio->Create(k == 0 ? 48 : GetTextWidth(label, 0, 0, 12, false) + 13, 12);
        radio->Move(k == 0 ? 4 : 64, cy - 16);
        radio->SetText(label);
        radio->m_state = k == m_tab ? 1 : 0;
        AddChild(radio);
        m_tabRadio[k] = radio;
    }
    m_closeButton = AddCloseButton("Alt+Z");
    for (int i = 0; i < 10; ++i) {
        auto* button = new UIBitmapButton;
        // The zero is part of the prefix: i = 0 gives mesbtn_01, and i = 9 gives mesbtn_010.
        const std::string base = std::string(QV_BASIC_INTERFACE "mesbtn_0") + std::to_string(i + 1);
        button->SetBitmapName((base + ".bmp").c_str(), UIBitmapButton::kNormal);
        button->SetBitmapName((base + "_a.bmp").c_str(), UIBitmapButton::kHover);
        button->SetBitmapName((base + "_b.bmp").c_str(), UIBitmapButton::kPressed);
        // The size comes from the button's bitmap fields, so the pictures have to be set before
        // this call.
        button->Create(button->m_bitmapWidth, button->m_bitmapHeight);
        // A provisional place: i = 8 lands at x 213 here, and PlaceButtons moves it to 187 or
        // parks it during the refresh below.
        button->Move(5 + kButtonStep * i, cy - kButtonsFromBottom);
        button->m_id = kButtonIds[i];
        AddChild(button);
        m_buttons[i] = button;
    }
    m_buttons[2]->SetDisabled(true);
    SetTooltips();
    m_resizer = new UIResizer;
    m_resizer->SetType(UIResizer::kBottomRight);
    m_resizer->SetBitmap(kResizeGrip);
    m_resizer->SetColors(0xFFFF00FF, 0xFFFF00FF);
    m_resizer->Create(16, 16);
    m_resizer->Move(cx - 15, cy - 15);
    AddChild(m_resizer);
    // Has to come last, since the refresh uses the gauges, the scroll bar and all ten buttons.
    SendMsg(this, kMsgRefresh);
}

void UIMessengerGroupWnd::SetTooltips() {
    for (int i = 0; i < 10; ++i)
        if (m_buttons[i]) m_buttons[i]->SetToolTip(MsgStr(m_tab == kFriendsTab ? kFriendTips[i] : kPartyTips[i]));
}

void UIMessengerGroupWnd::SaveLayout() {
    if (m_layoutRecord) m_layoutRecord->Set(m_x, m_y, m_w, m_h);
}

// --- The list ---

void UIMessengerGroupWnd::Refresh() {
    // Rebuilds the list from the session for the current tab. Pointers into m_members, such as the
    // one SelectedMember returns, are invalid after this.
    m_members.clear();
    for (UIPcGage* gauge : m_hpGauges) gauge->Move(kParked, kParked);
    const bool party = m_tab == kPartyTab;
    const int count = party ? g_session.GetPartyMemberCount() : g_session.GetFriendCount();
    for (int i = 0; i < count; ++i) {
        MEMBER_INFO member = party ? g_session.GetPartyMemberAt(i) : g_session.GetFriendAt(i);
        // Entries not marked as found are dropped, so an index into m_members need not equal the
        // session's index.
        if (member.m_isFound) m_members.push_back(std::move(member));
    }
    // Gauge j belongs to member j, not to a row, so members past the first kGauges have none. This
    // only sets the numbers; UpdateScrollBar below leads to PlaceGauges, which decides what is
    // shown.
    if (party)
        for (size_t j = 0; j < m_members.size() && j < size_t(kGauges); ++j) {
            int hp = 0, maxHp = 0;
            if (m_members[j].m_state == 0 && World().ActorHp(m_members[j].m_aid, &hp, &maxHp))
                m_hpGauges[j]->SetHp(hp, maxHp);
        }
    // The old index could name someone else in the new list.
    m_selected = -1;
    UpdateScrollBar();
    Invalidate();
    RebuildTitle();
    if (UIWindow* map = m_mgr.FindWindowById(window_ids::kWorldMapWnd)) map->SendMsg(this, window_msg::kRefresh);
}

void UIMessengerGroupWnd::RebuildTitle() {
    // A longer title, for instance from a long party name, is cut by snprintf to 127 bytes and the
    // closing zero.
    char text[128];
    if (m_tab == kFriendsTab)
        std::snprintf(text, sizeof text, "%s(%d/%d)", MsgStr(kFriendsText), int(m_members.size()), kMaxFriends);
    else if (!g_session.m_partyName.empty())
        std::snprintf(text, sizeof text, "%s(%s)", MsgStr(kPartyText), g_session.m_partyName.c_str());
    else
        std::snprintf(text, sizeof text, "%s", MsgStr(kPartyText));
    m_title = text;
    Invalidate();
}

bool UIMessengerGroupWnd::OnScreen(const MEMBER_INFO& member) {
    int hp = 0, maxHp = 0;
    // The player's own entry counts as on screen without an actor. For others the result of
    // ActorHp is what matters; the numbers it fills in are dropped.
    return member.m_aid == g_session.m_aid || World().ActorHp(member.m_aid, &hp, &maxHp);
}

void UIMessengerGroupWnd::UpdateScrollBar() {
    // Takes the address of m_scrollPos so that the position can be corrected to fit the list. The
    // gauges are placed afterwards because their rows depend on the final position.
    m_scrollActive = social::UpdateListScrollBar(*m_scrollBar, int(m_members.size()), m_perRow, m_visibleRows, &m_scrollPos);
    PlaceGauges();
}

void UIMessengerGroupWnd::PlaceGauges() {
    for (int j = 0; j < kGauges; ++j) {
        UIPcGage* gauge = m_hpGauges[j];
        // With m_scrollPos 2, gauge 4 belongs to row 2 and gauge 1 to row -1, which is parked. A
        // gauge also needs the party tab and a member who is online and on screen.
        const int row = j - m_scrollPos;
        const bool shown = m_tab == kPartyTab && size_t(j) < m_members.size() && row >= 0 && row < m_visibleRows &&
                           m_members[size_t(j)].m_state == 0 && OnScreen(m_members[size_t(j)]);
        if (shown) gauge->Move(kGaugeX, row * kRowHeight + kGaugeTop);
        else gauge->Move(kParked, kParked);
    }
}

int UIMessengerGroupWnd::ScrollBy(int rows) {
    const int old = m_scrollPos;
    // Added without a range check: UpdateScrollBar corrects the position, and the return value is
    // the change that remains, 0 at either end of the list.
    m_scrollPos += rows;
    UpdateScrollBar();
    if (m_scrollPos != old) Invalidate();
    return m_scrollPos - old;
}

void UIMessengerGroupWnd::UpdateHp(int32_t accountId, int hp, int maxHp) {
    if (m_tab != kPartyTab) return;
    for (size_t j = 0; j < m_members.size() && j < size_t(kGauges); ++j) {
        const MEMBER_INFO& member = m_members[j];
        // Offline entries are passed over, so the update goes to the first online entry with this
        // account id.
        if (member.m_aid != accountId || member.m_state != 0) continue;
        int actorHp = 0, actorMax = 0;
        // Without an actor on screen the update is dropped, except for the player's own entry.
        if (!World().ActorHp(accountId, &actorHp, &actorMax) && accountId != g_session.m_aid) return;
        // For the player's own entry the session's numbers take the place of the ones passed in.
        if (accountId == g_session.m_aid) m_hpGauges[j]->SetHp(g_session.m_hp, g_session.m_maxHp);
        else m_hpGauges[j]->SetHp(hp, maxHp);
        PlaceGauges();
        Invalidate();
        return;
    }
}

// --- Size and place ---

void UIMessengerGroupWnd::ResizeTo(int w, int h) {
    // The lower limit is applied last, so it wins when the upper one is smaller, as a short list
    // can make it for the height.
    w = std::max(std::min(w, kRowHeight * 5 + 140), kMinWidth);
    h = std::max(std::min(h, kRowHeight * int(m_members.size()) + 65), kMinHeight);
    // Sizes grow from the minimum in whole steps of kRowHeight, and the rest is cut: the minimum
    // plus two and a half steps becomes the minimum plus two.
    const int width = kMinWidth + kRowHeight * ((w - kMinWidth) / kRowHeight);
    const int height = kMinHeight + kRowHeight * ((h - kMinHeight) / kRowHeight);
    // An unchanged size leaves before the scroll position is reset, so dragging the grip within
    // one step does not throw the list back to its top.
    if (width == m_w && height == m_h) return;
    m_scrollPos = 0;
    // Has to precede PlaceButtons and DockAll, which read the new m_h and m_w.
    Resize(width, height);
    m_resizer->Move(width - 15, height - 15);
    m_scrollBar->Move(width - 15, 17);
    m_scrollBar->Resize(m_scrollBar->m_w, height - 58);
    m_tabRadio[0]->Move(4, height - 16);
    m_tabRadio[1]->Move(64, height - 16);
    if (m_closeButton) m_closeButton->Move(width - 14, 3);
    PlaceButtons();
    // At kMinHeight the second formula gives 5 rows, and each further step adds one.
    // UpdateScrollBar below needs this new count.
    m_visibleRows = RowsByScrollBar() ? (height - 58) / kRowHeight : (height - kMinHeight) / kRowHeight + 5;
    RebuildTitle();
    UpdateScrollBar();
    DockAll();
    m_mgr.UpdateSnapRect(this);
}

void UIMessengerGroupWnd::PlaceButtons() {
    const int y = m_h - kButtonsFromBottom;
    // Places all ten buttons first, then parks those that do not apply. Friends tab: form, leave
    // and invite go. Party tab without a party: leave and invite go. Party tab in a party: form
    // goes.
    for (int i = 0; i < 10; ++i) m_buttons[i]->Move(kButtonX[i], y);
    // Parks the button for the state already in force, so a locked messenger shows the unlock
    // button.
    m_buttons[g_messengerLocked ? kLockButton : kUnlockButton]->Move(kParked, kParked);
    const bool party = m_tab == kPartyTab, inParty = social::InParty();
    if (!party || !inParty) {
        m_buttons[kInviteButton]->Move(kParked, kParked);
        m_buttons[kLeaveButton]->Move(kParked, kParked);
    }
    if (!party || inParty) m_buttons[kFormButton]->Move(kParked, kParked);
}

UIWindow* UIMessengerGroupWnd::DockedWindow() {
    if (m_tab == kFriendsTab) return m_mgr.FindWindowById(window_ids::kFriendOptionWnd);
    // The first open window in this order is the one that fades during a drag, whereas DockAll
    // moves all three.
    for (int id : {window_ids::kPartySettingWnd, window_ids::kPartyNameWnd, window_ids::kPartyInviteToWnd})
        if (UIWindow* window = m_mgr.FindWindowById(id)) return window;
    return nullptr;
}

// At the messenger's right edge; where the screen ends before the docked
// window does, at its left edge, and pulled onto the screen where neither
// side has room.
void UIMessengerGroupWnd::DockAt(int windowId) {
    UIWindow* window = m_mgr.FindWindowById(windowId);
    if (!window) return;
    const int screenWidth = m_mgr.m_screenWidth, screenHeight = m_mgr.m_screenHeight;
    int x = m_x + m_w + 2;
    // On a screen 800 wide, a messenger at x 600 that is 180 wide puts a 150 wide window at 782,
    // ending at 932. The left side has room, so it goes to 600 - 150 - 2 = 448.
    if (x + window->m_w > screenWidth && m_x - window->m_w - 2 >= 0) x = m_x - window->m_w - 2;
    // The outer max makes 0 win when the window is wider than the screen.
    x = std::max(0, std::min(x, screenWidth - window->m_w));
    const int y = std::max(0, std::min(m_y, screenHeight - window->m_h));
    window->Move(x, y);
}

void UIMessengerGroupWnd::DockAll() {
    if (m_tab == kFriendsTab) return DockAt(window_ids::kFriendOptionWnd);
    for (int id : {window_ids::kPartySettingWnd, window_ids::kPartyNameWnd, window_ids::kPartyInviteToWnd}) DockAt(id);
}

// --- Mouse ---

int UIMessengerGroupWnd::NameWidth(const MEMBER_INFO& member) {
    // Measures the name without the map name OnDraw may add, so the highlight and the clickable
    // part cover the name alone.
    return GetTextWidth(member.m_name.c_str(), 0, 0, 12, false);
}

MEMBER_INFO UIMessengerGroupWnd::HitTest(int x, int y) {
    // Besides returning a copy of the entry, this sets m_selected; a point off the names clears
    // the selection.
    if (x > 0 && x < m_w - 20 && y > 16 && y < kRowHeight * m_visibleRows + 17) {
        // The list starts at y 17, so with m_scrollPos 3 a click at y 17 + kRowHeight is row 1 and
        // gives index 4.
        const int index = m_scrollPos + (y - 17) / kRowHeight;
        if (index >= 0 && size_t(index) < m_members.size()) {
            const MEMBER_INFO& member = m_members[size_t(index)];
            if (x > 20 && x < NameWidth(member) + 26) {
                m_selected = index;
                return member;
            }
        }
    }
    m_selected = -1;
    return MEMBER_INFO{};
}

const MEMBER_INFO* UIMessengerGroupWnd::SelectedMember() const {
    // Null when nothing is selected or the index no longer fits. The pointer is into m_members and
    // holds until the next Refresh.
    if (m_selected < 0 || size_t(m_selected) >= m_members.size()) return nullptr;
    const MEMBER_INFO& member = m_members[size_t(m_selected)];
    return member.m_isFound ? &member : nullptr;
}

void UIMessengerGroupWnd::OnLBtnDown(int x, int y) {
    // Below the title bar a press selects; on the title bar it starts a drag. An online member hit
    // by the press is also offered as a skill target.
    if (y > 16) {
        const int before = m_selected;
        const MEMBER_INFO hit = HitTest(x, y);
        if (m_selected != before) Invalidate();
        if (hit.m_isFound && hit.m_state == 0) World().TargetMemberForSkill(hit.m_aid);
        return;
    }
    UIFrameWnd::OnLBtnDown(x, y);
    m_dragging = true;
    // The docked window is faded for the drag; OnLBtnUp sets its alpha back to 255.
    if (UIWindow* docked = DockedWindow()) docked->m_alpha = kDragAlpha;
}

void UIMessengerGroupWnd::OnMouseMove(int x, int y) {
    UIFrameWnd::OnMouseMove(x, y);
    // Runs after the base has handled the movement, so docking uses the messenger's current place.
    if (m_dragging) DockAll();
}

void UIMessengerGroupWnd::OnLBtnUp(int x, int y) {
    UIFrameWnd::OnLBtnUp(x, y);
    // A release that does not end a title bar drag needs no docking.
    if (!m_dragging) return;
    m_dragging = false;
    DockAll();
    if (UIWindow* docked = DockedWindow()) docked->m_alpha = 255;
}

void UIMessengerGroupWnd::OnRBtnDown(int x, int y) {
    if (g_messengerLocked) return;
    const int before = m_selected;
    HitTest(x, y);
    if (m_selected != before) Invalidate();
    // Turned into screen coordinates, because OpenMenu places a separate window with them: a
    // messenger at x 100 clicked at x 30 gives 130, and the menu opens at 131.
    m_menuX = m_x + x;
    m_menuY = m_y + y;
    if (m_selected >= 0) SendMsg(this, kMsgMenu);
}

void UIMessengerGroupWnd::OnLBtnDblClk(int x, int y) {
    if (g_messengerLocked) return;
    if (y <= 16) return UIFrameWnd::OnLBtnDblClk(x, y);
    // Works on the selection the first press made; where that press hit no name, RunButton finds
    // no member and does nothing.
    RunButton(kWhisper);
}

void UIMessengerGroupWnd::OnWheel(int delta) {
    if (!m_scrollActive || delta == 0) return;
    // At most a page less one row, so one row stays in view: 5 visible rows give a step of 3, and
    // 3 rows give 2. A negative delta scrolls down.
    const int step = std::min(m_visibleRows - 1, 3);
    SendMsg(this, UIScrollBar::kMsgLineV, delta < 0 ? step : -step);
}

// --- Buttons and the menu ---

void UIMessengerGroupWnd::SelectTab(int tab) {
    // Changed first, because the tooltips, the refresh and the button places below all depend on
    // it.
    m_tab = tab;
    m_tabRadio[0]->SendMsg(this, UIRadioBtn::kMsgSetState, tab == kFriendsTab);
    m_tabRadio[1]->SendMsg(this, UIRadioBtn::kMsgSetState, tab == kPartyTab);
    if (m_layoutRecord) m_layoutRecord->radio = tab;
    SetTooltips();
    Refresh();
    PlaceButtons();
}

void UIMessengerGroupWnd::RunButton(int id) {
    // May be null, so each case that needs a member checks it. The lock is not checked here;
    // callers do that before they call.
    const MEMBER_INFO* member = SelectedMember();
    const bool party = m_tab == kPartyTab;
    switch (id) {
    case kMail: {
        if (!member || !MailService()) return;
        UIWindow* window = m_mgr.FindWindowById(window_ids::kMailListWnd);
        if (!window) window = m_mgr.OpenWindowById(window_ids::kMailListWnd);
        // The cast also yields null when the window could not be opened, which skips the block.
        if (auto* mail = dynamic_cast<UIMailListWnd*>(window)) {
            mail->m_writeOnly = 1;
            mail->SendMsg(this, kMailWrite, reinterpret_cast<intptr_t>(member->m_name.c_str()));
        }
        return;
    }
    case kWhisper: {
        if (!member || social::IsPlayerName(member->m_name)) return;
        // A friend who is also in the guild gets the friends tag; someone who is neither gets
        // null.
        const char* tag = g_session.HasFriendNamed(member->m_name) ? MsgStr(kFriendsText)
                          : g_session.IsGuildMember(member->m_name) ? kGuildMemberMark
                                                                    : nullptr;
        const std::string code = CSession::GetIdCodeText(uint32_t(member->m_gid));
        // Both strings are held locally because the dispatch takes bare pointers, which must stay
        // valid even if the list is rebuilt during the call.
        const std::string name = member->m_name;
        m_mgr.DispatchUiMessage(ui_msg::kOpenWhisper, reinterpret_cast<intptr_t>(name.c_str()),
                                reinterpret_cast<intptr_t>(tag),
                                reinterpret_cast<intptr_t>(code.empty() ? nullptr : code.c_str()));
        return;
    }
    case kInfo: social::OkBox(m_mgr, MsgStr(kInfoText)); return;
    case kSettings:
        if (m_mgr.FindWindowById(window_ids::kPartyInviteToWnd)) m_mgr.CloseWindowById(window_ids::kPartyInviteToWnd);
        if (party) {
            m_mgr.CloseWindowById(window_ids::kFriendOptionWnd);
            // On the party tab the button opens the settings or docks them again but does not
            // close them. On the friends tab it toggles, using the result of CloseWindowById.
            if (!m_mgr.FindWindowById(window_ids::kPartySettingWnd) && social::InParty())
                m_mgr.OpenWindowById(window_ids::kPartySettingWnd);
            DockAt(window_ids::kPartySettingWnd);
        } else {
            m_mgr.CloseWindowById(window_ids::kPartySettingWnd);
            if (!m_mgr.CloseWindowById(window_ids::kFriendOptionWnd)) m_mgr.OpenWindowById(window_ids::kFriendOptionWnd);
            DockAt(window_ids::kFriendOptionWnd);
        }
        return;
    case kDelete: {
        if (!member) return;
        // Copied before the question is asked: a Refresh while it is open would clear m_members
        // and leave the pointer dangling.
        const MEMBER_INFO chosen = *member;
        if (party) {
            // A party member is expelled by name, and the player's own entry is refused. A friend
            // is deleted by the account and character ids below.
            if (!social::IsPlayerName(chosen.m_name) && social::AskYesNo(m_mgr, MsgStr(kExpelAsk)))
                social::PostMode(kModeExpel, reinterpret_cast<intptr_t>(chosen.m_name.c_str()));
        } else if (social::AskYesNo(m_mgr, MsgStr(kDeleteAsk))) {
            social::PostMode(kModeDeleteFriend, chosen.m_aid, chosen.m_gid);
        }
        return;
    }
    case kLeaveMenu:
        // The menu's way to leave requires the player's own entry to be selected; the kLeave
        // button below needs no selection.
        if (member && social::IsPlayerName(member->m_name) && social::AskYesNo(m_mgr, MsgStr(kLeaveAsk)))
            social::PostMode(kModeLeave);
        return;
    case kForm:
        if (m_mgr.FindWindowById(window_ids::kFriendOptionWnd)) m_mgr.CloseWindowById(window_ids::kFriendOptionWnd);
        // The order of the tests matters: the name window is closed or opened only on the party
        // tab and outside a party.
        if (!social::InParty() && party && !m_mgr.CloseWindowById(window_ids::kPartyNameWnd))
            m_mgr.OpenWindowById(window_ids::kPartyNameWnd);
        if (party) DockAll();
        return;
    case kLeave:
        if (!social::AskYesNo(m_mgr, MsgStr(kLeaveAsk))) return;
        social::PostMode(kModeLeave);
        if (m_mgr.FindWindowById(window_ids::kPartyInviteToWnd)) m_mgr.CloseWindowById(window_ids::kPartyInviteToWnd);
        return;
    case kInvite:
        if (m_mgr.FindWindowById(window_ids::kFriendOptionWnd)) m_mgr.CloseWindowById(window_ids::kFriendOptionWnd);
        if (m_mgr.FindWindowById(window_ids::kPartySettingWnd)) m_mgr.CloseWindowById(window_ids::kPartySettingWnd);
        // An open invite window is closed for anyone, but opening one takes the party leader.
        if (!m_mgr.CloseWindowById(window_ids::kPartyInviteToWnd)) {
            if (social::IsPartyLeader()) m_mgr.OpenWindowById(window_ids::kPartyInviteToWnd);
            else social::OkBox(m_mgr, MsgStr(kNotLeaderText));
        }
        if (party) DockAt(window_ids::kPartyInviteToWnd);
        return;
    default: return;
    }
}

void UIMessengerGroupWnd::OpenMenu() {
    m_mgr.CloseWindowById(window_ids::kMenuWnd);
    // Kept in a member because the choice arrives later as an index into this list. For a leader
    // clicking another party member, index 2 is the expel entry with command 0, which leads to
    // RunButton(kDelete).
    m_menuItems.clear();
    const MEMBER_INFO* member = SelectedMember();
    if (!member) return;
    if (m_tab == kPartyTab) {
        m_menuItems.push_back({MsgStr(kMenuInfo), 3});
        if (member->m_aid == g_session.m_aid) {
            m_menuItems.push_back({MsgStr(kMenuLeave), 9});
        } else {
            m_menuItems.push_back({MsgStr(kMenuWhisper), 7});
            if (social::IsPartyLeader()) {
                m_menuItems.push_back({MsgStr(kMenuExpel), 0});
                m_menuItems.push_back({MsgStr(kMenuLeader), 43});
            }
        }
    } else {
        m_menuItems.push_back({MsgStr(kMenuWhisper), 7});
        m_menuItems.push_back({MsgStr(kMenuDelete), 19});
        // A friend can be invited from here only by a party leader, while online and not yet in
        // the party.
        if (social::InParty() && social::IsPartyLeader() && member->m_state == 0 &&
            !g_session.IsPartyMember(member->m_aid, false))
            m_menuItems.push_back({text::CheckedFormat(MsgStr(kMenuInvite), {member->m_name.c_str()}), 5});
    }
    UIWindow* menu = m_mgr.OpenWindowById(window_ids::kMenuWnd);
    if (!menu) return;
    for (const UIMenuItem& item : m_menuItems)
        menu->SendMsg(this, kMenuAddEntry, reinterpret_cast<intptr_t>(item.text.c_str()));
    // Makes the menu send its choice to this window's id, where kMsgMenuChoice takes it up.
    menu->SendMsg(this, kMenuSetTarget, kWindowId);
    menu->SendMsg(this, kMenuFit);
    // The menu is fitted before this, since its size enters the limits. The inner max keeps the
    // upper limit from falling below 0, which std::clamp does not allow.
    const int x = std::clamp(m_menuX + 1, 0, std::max(m_mgr.m_screenWidth - menu->m_w, 0));
    const int y = std::clamp(m_menuY + 1, 0, std::max(m_mgr.m_screenHeight - menu->m_h, 0));
    menu->Move(x, y);
}

void UIMessengerGroupWnd::RunMenuChoice(int index) {
    if (index < 0 || size_t(index) >= m_menuItems.size()) return;
    // Read afresh, so a Refresh since the menu opened leaves no member, and the choices that need
    // one do not act on someone else.
    const MEMBER_INFO* member = SelectedMember();
    switch (m_menuItems[size_t(index)].commandId) {
    case 0: case 19: return RunButton(kDelete);
    case 3: return RunButton(kInfo);
    case 5:
        if (member) social::PostMode(kModeInvite, reinterpret_cast<intptr_t>(member->m_name.c_str()));
        return;
    case 7: return RunButton(kWhisper);
    case 9: return RunButton(kLeaveMenu);
    case 43:
        if (!member || member->m_state != 0) {
            social::ChatLine(m_mgr, MsgStr(kLeaderOfflineText), social::kRed, kLeaderChannel, true);
            return;
        }
        {
            // The id is taken before the question, as the list may be rebuilt while it is open.
            const int32_t accountId = member->m_aid;
            if (social::AskYesNo(m_mgr, MsgStr(kLeaderAsk))) social::PostMode(kModeLeader, accountId);
        }
        return;
    default: return;
    }
}

// --- Drawing ---

void UIMessengerGroupWnd::OnDraw() {
    DrawTitleBar(true, nullptr);
    TextOutWithColor(16, 3, ShortenText(m_title.c_str(), m_w - 32, 0, 12, false), 0, 0, 12, kBlack, false);
    FillBox(0, 17, m_w, m_h - 38, OpaqueColorChip(2, 2));
    DrawBox(0, 17, m_w, m_h - 38, kOutline);
    DrawButtonBar(0, 0, 1);
    const int strip = m_h - kButtonsFromBottom;
    // The middle piece is repeated every 7 pixels from x 7, and the end pieces are drawn
    // afterwards to cover its overlap at the edges.
    if (CBitmapRes* middle = UIPicture(kStripMiddle))
        for (int x = kStripStep; x < m_w; x += kStripStep) DrawBitmap(x, strip, middle, false);
    if (CBitmapRes* left = UIPicture(kStripLeft)) DrawBitmap(0, strip, left, false);
    if (CBitmapRes* right = UIPicture(kStripRight)) DrawBitmap(m_w - right->m_width, strip, right, false);
    for (int row = 0; row < m_visibleRows; ++row) {
        const size_t j = size_t(m_scrollPos + row);
        if (j >= m_members.size()) break;
        const MEMBER_INFO& member = m_members[j];
        const int y0 = row * kRowHeight;
        if (int(j) == m_selected) FillBox(20, y0 + 20, NameWidth(member) + 3, 16, OpaqueColorChip(6, 2));
        const bool online = member.m_state == 0;
        // Role 0 marks the leader, and only on the party tab; friends get the plain icon and text
        // whatever their role.
        const bool leader = m_tab == kPartyTab && member.m_role == 0;
        if (online)
            if (CBitmapRes* icon = UIPicture(leader ? kLeaderIcon : kOnlineIcon)) DrawBitmap(4, y0 + 21, icon, true);
        std::string text = member.m_name;
        if (online && !member.m_mapName.empty())
            text += "(" + g_session.GetMapDisplayName(member.m_mapName) + ")";
        if (leader) TextOutWithOutline(22, y0 + 23, text.c_str(), 0, Drawn(member.m_colour), kWhite, 0, 12, true);
        else TextOutWithColor(22, y0 + 23, text.c_str(), 0, 0, 12, Drawn(member.m_colour), false);
        const UIPcGage* gauge = j < size_t(kGauges) ? m_hpGauges[j] : nullptr;
        // The numbers are drawn only beside a gauge PlaceGauges has put on a row, and they come
        // from that gauge, so bar and text agree.
        if (m_tab == kPartyTab && online && gauge && gauge->m_x != kParked) {
            const std::string hp = std::to_string(gauge->m_hp) + "/" + std::to_string(gauge->m_maxHp);
            TextOutWithColor(90, y0 + 35, hp.c_str(), 0, 0, 10, kBlack, false);
        }
    }
}

// --- Messages ---

intptr_t UIMessengerGroupWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                                      intptr_t d) {
    switch (message) {
    case kMsgCommand:
        if (a == kCmdHp) {
            if (m_tab != kPartyTab) return 0;
            // Returns 1 when an online member has this account id, even if UpdateHp then drops the
            // numbers because no actor is on screen.
            const auto found = std::find_if(m_members.begin(), m_members.end(), [b](const MEMBER_INFO& m) {
                return m.m_aid == int32_t(b) && m.m_state == 0;
            });
            if (found == m_members.end()) return 0;
            UpdateHp(int32_t(b), int(c), int(d));
            return 1;
        }
        if (a == kClose) {
            // Closed here alone: a recorded replay keeps the close.
            RecordReplayMsg(a, b, c, d);
            m_mgr.CloseWindowById(window_ids::kPartyWnd);
            return 0;
        }
        if (a == kTab) {
            // The radio button that sent the command decides; from another sender, b = 1 picks
            // friends and b = 2 the party.
            if (sender && (sender == m_tabRadio[0] || sender == m_tabRadio[1])) SelectTab(sender == m_tabRadio[0] ? kFriendsTab : kPartyTab);
            else if (b == 1 || b == 2) SelectTab(b == 1 ? kFriendsTab : kPartyTab);
            return 0;
        }
        if (a == kLock) {
            // Any sender other than the unlock button locks, since both buttons send the same id.
            g_messengerLocked = sender == m_buttons[kUnlockButton] ? 0 : 1;
            PlaceButtons();
            Invalidate();
            return 0;
        }
        if ((a >= kMail && a <= kLeaveMenu) || (a >= kForm && a <= kInvite)) {
            // A locked messenger still reports the command as handled, so it does not reach the
            // base.
            if (!g_messengerLocked) RunButton(int(a));
            return 0;
        }
        break;
    // Clamped before the conversion to int, so a huge value cannot wrap; one message moves at most
    // kGauges rows.
    case UIScrollBar::kMsgLineV: return ScrollBy(int(std::clamp<intptr_t>(a, -kGauges, kGauges)));
    case UIScrollBar::kMsgPageUpV: return ScrollBy(-(m_visibleRows - 1));
    case UIScrollBar::kMsgPageDownV: return ScrollBy(m_visibleRows - 1);
    case kMsgResize:
        if (a == UIResizer::kBottomRight) ResizeTo(int(b), int(c));
        return 0;
    // The buttons are placed again because joining or leaving a party changes which of them apply.
    case kMsgRefresh: Refresh(); PlaceButtons(); return 0;
    case kMsgLayout: {
        auto* record = reinterpret_cast<MESSENGERGROUPWNDINFO*>(a);
        m_layoutRecord = record;
        if (!record) return 0;
        if (!record->IsValid(m_mgr.m_screenWidth, m_mgr.m_screenHeight))
            record->SetDefault(m_mgr.m_screenWidth, m_mgr.m_screenHeight);
        // The recorded size passes through ResizeTo's limits, so a short list can make the window
        // lower than the record says.
        ResizeTo(record->w, record->h);
        Move(record->x, record->y);
        return 0;
    }
    case kMsgMenuChoice:
        if (!g_messengerLocked) RunMenuChoice(int(a));
        return 0;
    case kMsgMenu:
        if (!g_messengerLocked) OpenMenu();
        return 0;
    default: break;
    }
    return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
}

void RegisterMessengerWindows(UIWindowMgr& mgr) {
    RegisterWindowConstructor(UIMessengerGroupWnd::kWindowId,
                              [&mgr](int) -> UIWindow* { return new UIMessengerGroupWnd(mgr); });
    // Registered along with the messenger, which opens these windows by their ids; the removal
    // below runs in reverse order.
    RegisterFriendOptionWnd(mgr);
    RegisterPartySettingWindows(mgr);
}

void UnregisterMessengerWindows() {
    UnregisterPartySettingWindows();
    UnregisterFriendOptionWnd();
    UnregisterWindowConstructor(UIMessengerGroupWnd::kWindowId);
}
