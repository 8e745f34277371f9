#pragma once
// The quest display (window 204): a frameless, see-through overlay at the
// right of the screen listing up to five of the quests marked for display,
// each with its title, a one-line summary and the progress of its hunts. A
// right click on a title opens a menu: show the quest in the quest window,
// or switch its display mark on the server.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/manager/window_id.h"
#include "ui/window/ui_frame_wnd.h"

struct QUEST_STATE_INFO;

namespace quest_display {

constexpr int kSummaryBytes = 30;
constexpr int kTitleRows = 10;  // a title's hit band below its top
constexpr int kMaxShown = 5;
constexpr int kCompleteMsg = 2030;

// The summary without its colour codes, cut to 30 bytes at a character
// boundary with "..." when longer.
std::string Summary(const char* text);
// The title of a quest the display table does not know.
std::string UnknownTitle(uint32_t questId);
// One hunt line: "name ( done )" when all are killed, else "name ( n / m )".
std::string HuntLine(const QUEST_STATE_INFO& quest, int entry);
// Switches the display on or off: the session's flag, the saved layout
// value, and window 204 opened or closed.
void SetDisplayOn(bool on);

} // namespace quest_display

class UIQuestDisplay final : public UIWindow {
public:
    static constexpr int kWindowId = window_ids::kQuestDisplayWnd, kQuestWndId = window_ids::kNewQuestWnd,
                         kMenuWndId = window_ids::kMenuWnd;
    static constexpr int kMsgLayout = 34, kMsgOpenMenu = 49, kMsgMenuChoice = 48;
    static constexpr int kCmdShowQuest = 49, kCmdToggleMark = 48;
    static constexpr int kShowMsg = 1622, kToggleMsg = 351;
    static constexpr int kWidth = 250, kHeight = 400, kLayer = 5;

    UIQuestDisplay() { m_layer = kLayer; }
    ~UIQuestDisplay() override = default;

    bool IsClickThrough() override { return true; }
    // Shown only while the session's display flag is on.
    void SetShow(bool show) override;
    void SaveLayout() override;
    void OnDraw() override;
    void OnRBtnUp(int x, int y) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;

    // The position in the session's quest list of the marked quest whose
    // title band holds y; -1 for none.
    static int HitQuest(int y);

    int m_highlightQuestId = -1;
    int m_hoverIndex = -1;
    std::vector<UIMenuItem> m_menuItems;
    int* m_showFlag = nullptr;
    int m_menuX = 0, m_menuY = 0;  // the screen point of the right click

private:
    void OpenMenu();
    void RunChoice(int index);
};
