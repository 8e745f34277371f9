#pragma once
// The message filter window (window 132): the 21 display types a chat tab
// or a separate chat window shows, each row a label with an on/off picture
// that a click flips, and an "all on" box below. It edits the entry it was
// pointed at (a tab or a separate window) in place.
#include <array>
#include <string>

#include "ui/manager/window_id.h"
#include "ui/window/ui_frame_wnd.h"

class UICheckBox;
class UIScrollBar;
class UIWindowMgr;
struct SUBCHATWND_INFO;

class UIBattleMsgOptionWnd final : public UIFrameWnd {
public:
    static constexpr int kWindowId = window_ids::kBattleMsgFilterWnd;
    static constexpr int kWidth = 280, kHeight = 200, kRows = 21, kRowHeight = 20, kRowsTop = 17;
    static constexpr int kCmdRetarget = 156, kCmdAllOn = 176;
    static constexpr int kMsgScroll = 7, kMsgPageBack = 9, kMsgPageForward = 10;
    // What a retarget (command 156, value d) says: open on the entry, the
    // entry was just deleted, or refresh what is shown.
    static constexpr int kOpen = 0, kDeleted = 1, kRefresh = 2;

    explicit UIBattleMsgOptionWnd(UIWindowMgr& mgr);

    void OnCreate(int cx, int cy) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnLBtnDblClk(int x, int y) override;
    void OnMouseHover(int x, int y) override;
    void OnWheel(int delta) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;
    virtual void UpdateScrollBar();

    // The row under the point (0-based), or -1.
    int RowAt(int x, int y) const;

    int EntryIndex() const { return m_entryIndex; }
    bool EditsTab() const { return m_isTab; }
    bool Flag(int row) const { return m_flags[size_t(row)]; }
    bool AllOn() const { return m_allOn; }
    const std::string& Title() const { return m_title; }
    UICheckBox* AllOnCheck() const { return m_allOnCheck; }
    int FirstRow() const { return m_firstRow; }

private:
    SUBCHATWND_INFO* Entry() const;
    void Retarget(int index, bool isTab, int how);
    void SetAll(bool on);
    int ScrollBy(int rows);

    UIWindowMgr& m_mgr;
    std::array<std::string, kRows> m_labels;
    std::array<bool, kRows> m_flags{};
    std::string m_title;
    int m_entryIndex = -1;
    bool m_isTab = true;
    bool m_allOn = false;
    int m_hoverRow = -1;
    int m_firstRow = 0;
    int m_visibleRows = 0;
    UIScrollBar* m_scrollBar = nullptr;
    UICheckBox* m_allOnCheck = nullptr;
};

// The strip of two switches at the main chat window's bottom-right corner
// (window 133); their states are kept with the window layout.
class UISubChatMiniWnd final : public UIFrameWnd {
public:
    static constexpr int kWindowId = window_ids::kSubChatMiniWnd;
    static constexpr int kCmdCorner = 160, kCmdPress = 165;

    explicit UISubChatMiniWnd(UIWindowMgr& mgr);

    void OnCreate(int cx, int cy) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;

private:
    void Press(int button);

    UIWindowMgr& m_mgr;
};

void RegisterSubChatWindows(UIWindowMgr& mgr);
void UnregisterSubChatWindows();
