#pragma once
// The guild storage log window (window 270): what was put into the guild
// storage or taken out of it, how many, by whom and when, ten entries a
// page on three tabs (all entries, those put in, the others). The window
// keeps the three lists as they were when it opened, so that pages and
// rows never read past what it counted; closing it empties the session's
// log.
#include <array>
#include <vector>

#include "session/session_records.h"
#include "ui/manager/window_id.h"
#include "ui/window/ui_frame_wnd.h"

class UIStaticText;
class UITabControl;
class UIWindowMgr;

class UIGuildStorageLogWnd final : public UIFrameWnd {
public:
    static constexpr int kWindowId = window_ids::kGuildStorageLogWnd;
    static constexpr int kRows = 10, kTabs = 3;
    static constexpr int kClose = 147, kNext = 181, kPrevious = 209;
    static constexpr int kMsgTab = 22, kMsgEmptyRows = 60;

    explicit UIGuildStorageLogWnd(UIWindowMgr& mgr);
    ~UIGuildStorageLogWnd() override;

    void OnCreate(int cx, int cy) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;

    // The page text as drawn ("01 / 03").
    std::string PageText() const;
    // Fills the rows of the page that are not filled yet.
    void FillPage();

    std::array<UIStaticText*, kRows> m_nameText{}, m_countText{}, m_whoText{}, m_timeText{};
    int m_tab = 0;
    UITabControl* m_tabControl = nullptr;
    int m_page = 1;
    std::array<int, kTabs> m_pageCount{};
    int m_nextEntry = 0;
    int m_nextRow = 1;
    std::array<int, kTabs> m_entryCount{};
    std::vector<int> m_rowKinds;

private:
    void EmptyRows();
    void ResetPage();

    UIWindowMgr& m_mgr;
    std::array<std::vector<GUILD_STORAGE_LOG>, kTabs> m_lists;  // as they were at opening
};

// Registers window 270 with the window manager, and takes it off again.
void RegisterGuildStorageLogWnd(UIWindowMgr& mgr);
void UnregisterGuildStorageLogWnd();
