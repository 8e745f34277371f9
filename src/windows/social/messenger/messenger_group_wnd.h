#pragma once
// The messenger (window 34): a resizable list with two tabs, the player's
// friends and the members of the player's party, each with an online mark,
// the map and, for party members on screen, an HP gauge. Its buttons and
// pop-up menu whisper, write letters, invite, expel, delete friends and hand
// the leadership over; it docks the party windows and the friend option
// window at its right edge. The lists are the session's, copied on message 23.
#include <cstdint>
#include <string>
#include <vector>

#include "session/session_records.h"
#include "ui/manager/window_id.h"
#include "ui/manager/window_messages.h"
#include "ui/window/ui_frame_wnd.h"
#include "windows/social/party/social_parts.h"

class UIBitmapButton;
class UIPcGage;
class UIRadioBtn;
class UIResizer;
class UIScrollBar;
class UIWindowMgr;
struct MESSENGERGROUPWNDINFO;

// While set, the messenger ignores its buttons (but unlock), its menu and
// double clicks. It outlives the window.
extern int g_messengerLocked;

class UIMessengerGroupWnd final : public UIFrameWnd {
public:
    static constexpr int kWindowId = window_ids::kMessengerGroupWnd;
    static constexpr int kMsgResize = 14, kMsgRefresh = window_msg::kReread, kMsgLayout = 34, kMsgMenuChoice = 48,
                         kMsgMenu = 49;
    static constexpr int kCmdHp = 34, kClose = 164, kTab = 178;
    static constexpr int kMail = 194, kWhisper = 195, kInfo = 196, kSettings = 197, kDelete = 198, kLeaveMenu = 199,
                         kLock = 340, kForm = 408, kLeave = 409, kInvite = 410;
    static constexpr int kFriendsTab = 0, kPartyTab = 1;
    static constexpr int kRowHeight = 23, kGauges = 40, kMaxFriends = 40;
    static constexpr int kMinWidth = 220, kMinHeight = 180;

    explicit UIMessengerGroupWnd(UIWindowMgr& mgr) : m_mgr(mgr) {}
    ~UIMessengerGroupWnd() override;

    void SaveLayout() override;
    void OnCreate(int cx, int cy) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnLBtnUp(int x, int y) override;
    void OnMouseMove(int x, int y) override;
    void OnRBtnDown(int x, int y) override;
    void OnLBtnDblClk(int x, int y) override;
    void OnWheel(int delta) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;

    // The member under the point (the selection follows), or an empty record.
    MEMBER_INFO HitTest(int x, int y);

    int Tab() const { return m_tab; }
    int Selected() const { return m_selected; }
    int ScrollPos() const { return m_scrollPos; }
    int VisibleRows() const { return m_visibleRows; }
    const std::vector<MEMBER_INFO>& Members() const { return m_members; }
    const std::string& Title() const { return m_title; }
    UIPcGage* Gauge(int j) const { return m_hpGauges[j]; }
    UIBitmapButton* Button(int index) const { return m_buttons[index]; }
    UIRadioBtn* TabRadio(int k) const { return m_tabRadio[k]; }
    const std::vector<UIMenuItem>& MenuItems() const { return m_menuItems; }

private:
    void SelectTab(int tab);
    void SetTooltips();
    void Refresh();
    void ResizeTo(int w, int h);
    void UpdateScrollBar();
    void PlaceGauges();
    void RebuildTitle();
    void PlaceButtons();
    int ScrollBy(int rows);
    void UpdateHp(int32_t accountId, int hp, int maxHp);
    void RunButton(int id);
    void OpenMenu();
    void RunMenuChoice(int index);
    void DockAt(int windowId);
    void DockAll();
    UIWindow* DockedWindow();
    const MEMBER_INFO* SelectedMember() const;
    int NameWidth(const MEMBER_INFO& member);
    bool OnScreen(const MEMBER_INFO& member);

    UIWindowMgr& m_mgr;
    MESSENGERGROUPWNDINFO* m_layoutRecord = nullptr;
    UIScrollBar* m_scrollBar = nullptr;
    UIRadioBtn* m_tabRadio[2] = {};
    UIBitmapButton* m_buttons[10] = {};
    UIResizer* m_resizer = nullptr;
    UIBitmapButton* m_closeButton = nullptr;
    std::string m_title;
    std::vector<MEMBER_INFO> m_members;
    std::vector<UIMenuItem> m_menuItems;
    int m_scrollPos = 0, m_perRow = 1, m_visibleRows = 5, m_selected = -1;
    bool m_scrollActive = false;
    bool m_dragging = false;
    int m_menuX = 0, m_menuY = 0;  // where the menu opens, on the screen
    UIPcGage* m_hpGauges[kGauges] = {};
    int m_tab = kPartyTab;
};

void RegisterMessengerWindows(UIWindowMgr& mgr);
void UnregisterMessengerWindows();
