#pragma once
// The guild window's frame: one 400 x 317 window with a row of tabs, each
// tab a window class of its own (ids 60 to 66) derived from UIGuildWnd.
// Switching tabs closes the open tab and opens the other at the same place;
// all tabs share one layout record. The base draws the frame and the tab
// strip, takes the tab clicks (with the player's guild rights), posts the
// tab's data requests when it is made, and offers the list mechanics and
// the pop-up menu the list tabs share.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/manager/window_id.h"
#include "ui/manager/window_messages.h"
#include "ui/manager/window_layout.h"
#include "ui/window/ui_frame_wnd.h"

class UIBitmapButton;
class UIScrollBar;
class UIStaticText;
class UIWindowMgr;

namespace guild_tabs {

constexpr int kTabCount = 7, kLabelledTabs = 6;
constexpr int kTabWidth = 66, kStripTop = 17, kStripBottom = 41;
// The mode messages the guild windows post.
constexpr int kModeAskRights = 105, kModeAskData = 107;

// The tab a click at x on the strip names: 0 to 5 in steps of 66 pixels,
// 6 from x 396 on.
int TabAt(int x);
// Whether the rights mask lets the player open the tab by clicking it:
// tab 1 needs bit 0x01, 2 needs 0x02, 4 needs 0x10, 5 needs 0x80; 0 and 3
// need nothing; 6 and anything outside 0..6 never open.
bool TabAllowed(int tab, int32_t rights);
// The data kinds (mode message 107) a tab asks for when it is made, after
// kind 0 when the master's name is not known yet.
std::vector<int> TabRequestKinds(int tab);

// The list state the member, position, skill, expelled and totals tabs
// share: scroll position (first row shown), selected entry, rows visible.
struct ListState {
    int scrollPos = 0;
    int selected = -1;
    int perRow = 1;
    int visibleRows = 5;
    bool canScroll = false;

    // Sets the bar's range and clamps the position for `entries` entries.
    void UpdateBar(UIScrollBar* bar, int entries);
    // Scroll messages 7 (by a rows), 9 (up a page less one), 10 (down a
    // page less one); the change made.
    int Scroll(UIScrollBar* bar, int entries, int message, int a);
    // The entry under (x, y), or -1: inside 3 < x <= width - 14 and the
    // rows from `firstTop` of `rowHeight` pixels.
    int HitTest(int x, int y, int width, int firstTop, int rowHeight, int entries) const;
};

// The text cut at the last whole character within `maxBytes` bytes, so a
// packet field of maxBytes + 1 keeps its closing zero.
std::string CutToBytes(const std::string& text, int maxBytes);
// The number a share field holds: its leading digits ("7x" is 7, empty or
// no digit 0), kept within 0..100.
int ShareFromText(const std::string& text);

} // namespace guild_tabs

class UIGuildWnd : public UIFrameWnd {
public:
    static constexpr int kMsgLayout = 34, kMsgRefresh = window_msg::kRefresh, kMsgSwitchTab = 69, kMsgOpenMenu = 49,
                         kMsgMenuChoice = 48;
    static constexpr int kCmdClose = 164;

    explicit UIGuildWnd(UIWindowMgr& manager) : m_mgr(manager) {}

    // The tab this class shows (0 to 6).
    virtual int GetTabIndex() = 0;
    void OnCreate(int cx, int cy) override = 0;
    void SaveLayout() override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;

    GUILDWNDINFO* m_layout = nullptr;
    UIStaticText* m_tabLabels[guild_tabs::kLabelledTabs] = {};

protected:
    // The labels, the close button and (while the rights are unknown) the
    // rights request; once per window.
    void CreateTabs();
    void DrawTabs(int active);
    // Posts the requests of this tab and sets its request flags.
    void PostTabRequests();
    // Opens the pop-up menu with the entries at the screen point + 1, kept
    // on the screen, answering to this tab's window id; nothing when there
    // are none.
    void OpenMenu(const std::vector<UIMenuItem>& entries, int screenX, int screenY);
    void PostModeMsg(int message, intptr_t a = 0, intptr_t b = 0);
    void PostModeMsg3(int message, intptr_t a, intptr_t b, intptr_t c);
    // The list tabs' table: fills (4, 45, width - 22, fillHeight), then the
    // header and eleven rows of cells 18 high every 19 pixels from y 46, in
    // columns of the widths with one pixel between, and the header texts.
    void DrawTable(const std::vector<int>& widths, const std::vector<int>& headers, int fillHeight);
    // The wheel over a list: three rows (at most a page less one) a step,
    // only while the list can scroll.
    void WheelList(const guild_tabs::ListState& list, int delta);
    // A w x 15 row label, out of sight until a row is drawn.
    UIStaticText* AddRowLabel(int w);
    // A button of three pictures (normal, under the mouse, pressed), sized
    // to them, at (x, y).
    UIBitmapButton* AddStateButton(const char* normal, const char* hover, const char* pressed, int id, int x, int y);

    UIWindowMgr& m_mgr;

private:
    void TakeLayout(GUILDWNDINFO* record);
    void SwitchTab(int tab);
};
