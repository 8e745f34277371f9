#pragma once
// The quest list window (window 134): the character's quests in rows of 40
// pixels on three tabs (in progress, on hold, all). A click selects a quest,
// a double click or the view button opens its detail window (135), a right
// click switches it between in progress and on hold on the server. A check
// box switches the quest display (204) on and off.
#include <cstdint>
#include <string>

#include "ui/manager/window_id.h"
#include "ui/manager/window_messages.h"
#include "windows/items/item_base_wnd.h"

struct QUESTWNDINFO;
struct QUEST_STATE_INFO;
class UICheckBox;
class UIStaticText;
class UITab;

namespace quest_rows {

constexpr int kFirstRowY = 20, kRowHeight = 40;

// The row of a click at y: (y - 20) / 40, within 0 .. rows - 1.
int RowAt(int y, int rows);
// Whether the tab shows the quest: 0 all not on hold, 1 all not in
// progress, 2 all.
bool TabShows(int tab, const QUEST_STATE_INFO& quest);
// The quests the scroll range counts on the tab.
int TabCount(int tab);
// A row's text: the display table's name, else "ID=<id> , active=<state>".
std::string RowText(const QUEST_STATE_INFO& quest);

} // namespace quest_rows

class UIQuestWnd final : public UIItemBaseWnd {
public:
    static constexpr int kWindowId = window_ids::kQuestWnd, kDetailWndId = window_ids::kQuestDetailWnd,
                         kDisplayWndId = window_ids::kQuestDisplayWnd;
    static constexpr int kCmdView = 147, kCmdClose = 164, kCmdMinimize = 165, kCmdDisplay = 288;
    static constexpr int kMsgTab = 22, kMsgReread = window_msg::kReread, kMsgLayout = 34, kMsgNothing = 38,
                         kMsgDetail = 61;
    static constexpr int kTitleMsg = 1317, kDisplayLabelMsg = 2019;
    static constexpr int kMinWidth = 232, kMaxWidth = 320, kMinHeight = 180, kMaxHeight = 380;

    bool WantsInfoRedraw() override { return true; }
    void SaveLayout() override;
    void OnCreate(int cx, int cy) override;
    void OnDestroy() override {}
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnLBtnDblClk(int x, int y) override;
    void OnRBtnDown(int x, int y) override;
    void OnMouseHover(int, int) override {}
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;

    // The quest of the row under y on the current tab; null for none.
    const QUEST_STATE_INFO* PickRow(int y) const;
    void UpdateRange();
    void ResizeTo(int width, int height);

    QUESTWNDINFO* m_layout = nullptr;
    UITab* m_tab = nullptr;
    UIBitmapButton* m_baseButton = nullptr;
    UIBitmapButton* m_minimizeButton = nullptr;
    UIBitmapButton* m_closeButton = nullptr;
    UIBitmapButton* m_viewButton = nullptr;
    UIBitmapButton* m_listCloseButton = nullptr;
    UICheckBox* m_displayCheck = nullptr;
    UIStaticText* m_displayLabel = nullptr;
    int m_curTab = 0;
    int m_orgHeight = 0;
    int m_selectedQuest = 0;

private:
    void OpenDetail();
    void PlaceControls();
};
