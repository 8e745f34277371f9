#pragma once
// The command list (window 112): the chat commands in two tabs, two to a
// row. Tab 0 lists the on/off commands with a mark for their state, tab 1
// the plain commands. A click runs the command (the current mode message
// 42) and brings the detail-level window's boxes up to date; resting the
// mouse on one shows its help text from Lua.
#include <string>

#include "game/mode_messages.h"
#include "ui/manager/window_id.h"
#include "ui/window/ui_frame_wnd.h"

class UIScrollBar;
class UITab;

class UICommandListWnd final : public UIFrameWnd {
public:
    static constexpr int kWindowId = window_ids::kCommandListWnd;
    static constexpr int kMsgLine = 7, kMsgPageUp = 9, kMsgPageDown = 10, kMsgTabChanged = 22;
    static constexpr int kModeMsgRunCommand = mode_msg::kChatCommand;
    static constexpr int kDetailLevelWnd = window_ids::kDetailLevelWnd, kMsgRefreshSwitches = 60;
    // The command whose help text takes its on/off value.
    static constexpr int kSwitchHelpCommand = 107;
    static constexpr int kTop = 17, kRowHeight = 20, kColumns = 2;

    UICommandListWnd() { m_id = kWindowId; }

    void OnCreate(int cx, int cy) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnLBtnDblClk(int x, int y) override;
    void OnMouseHover(int x, int y) override;
    void OnWheel(int delta) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;
    // Fits the scroll bar to the rows of the tab shown and clamps the first
    // row into them.
    virtual void UpdateScrollRange();

    // The entry of the tab shown at a point of the window, -1 for none.
    int EntryAt(int x, int y) const;
    // The tab shown (0 or 1).
    int Tab() const;

    UITab* m_tab = nullptr;
    UIScrollBar* m_scrollBar = nullptr;
    int m_hoverIndex = -1;
    int m_columns = kColumns;
    int m_visibleRows = 0;
    int m_canScroll = 0;
    int m_firstRow = 0;

private:
    struct Entry {
        std::string text;
        int commandId = 0;
        int switchValue = -1;  // -1 without an on/off value
    };
    int EntryCount() const;
    Entry EntryOf(int index) const;
    // Moves the first row; answers how far it really moved.
    int ScrollBy(int delta);
    void SetHover(int index);
    void DrawEdges();
    void DrawEntries();
};

// Registers window 112's class with the window manager's registry.
void RegisterCommandListWnd();
void UnregisterCommandListWnd();
