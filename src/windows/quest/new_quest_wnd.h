#pragma once
// The quest window (window 205): a vertical tab strip of seven tabs on its
// left edge: the player's quests in progress and on hold, four catalogue
// lists as trees of episodes, chapters and quests, and an introduction page.
// Right of the list stands the information panel with the quest clicked
// last. A check box at the bottom switches the quest display (204) on and
// off.
#include <array>
#include <cstdint>
#include <string>

#include "ui/manager/window_id.h"
#include "ui/manager/window_messages.h"
#include "windows/items/item_base_wnd.h"

struct QUESTWNDINFO;
class UIBitmapButton;
class UICheckBox;
class UIQuestFildMain;
class UIQuestInfoWnd;
class UIQuestListWnd;
class UIStaticText;
class UITabControl;

class UINewQuestWnd final : public UIItemBaseWnd {
public:
    static constexpr int kWindowId = window_ids::kNewQuestWnd, kDisplayWndId = window_ids::kQuestDisplayWnd;
    static constexpr int kCmdClose = 164, kCmdMinimize = 165, kCmdDisplay = 288;
    static constexpr int kMsgTab = 22, kMsgReread = window_msg::kReread, kMsgLayout = 34, kMsgRebuildList = 136;
    // Message 23's first value when the session's quest list changed: the
    // in-progress list is rebuilt and the information panel reads its
    // quest again.
    static constexpr intptr_t kQuestListChanged = 1;
    static constexpr int kTabCount = 7, kListCount = 6, kIntroTab = 6, kCatalogueTab = 2;
    static constexpr int kWidth = 600, kHeight = 422, kTitleRows = 17, kDragRows = 16;
    static constexpr int kFirstTabMsg = 2184, kDisplayLabelMsg = 2019;

    UINewQuestWnd();
    ~UINewQuestWnd() override;

    bool WantsInfoRedraw() override { return true; }
    void SaveLayout() override;
    void OnCreate(int cx, int cy) override;
    void OnDestroy() override {}
    void OnProcess() override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnLBtnDblClk(int, int) override {}
    void OnMouseHover(int, int) override {}
    void OnRBtnDown(int, int) override {}
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;

    void ShowQuestInfo(int questId);
    void RelayoutCurrentList();

    int CurrentTab() const { return m_curTab; }
    UIQuestListWnd* ListPanel(int tab) const;
    UIQuestInfoWnd* InfoPanel() const;
    UIQuestFildMain* IntroPage() const;
    UICheckBox* DisplayCheck() const;
    UITabControl* TabControl() const { return m_tabControl; }
    int TabStripWidth() const;

    UITabControl* m_tabControl = nullptr;
    UIBitmapButton* m_baseButton = nullptr;
    UIBitmapButton* m_titleCloseButton = nullptr;
    UIBitmapButton* m_closeButton = nullptr;
    // The list panels of tabs 0..5, the information panel (7), the
    // introduction page (8), the display check box (9) and its label (10).
    std::array<UIWindow*, 11> m_children{};
    std::array<std::string, kTabCount> m_tabLabels;
    int m_curTab = 0;
    int m_orgHeight = 0;
    QUESTWNDINFO* m_layout = nullptr;
    int m_keptCurTab = 1;

    bool IsFolded() const;

private:
    void ToggleMinimize();
    void DrawTabTitle();
};

// The one quest window, when it is open.
UINewQuestWnd* FindNewQuestWnd();
