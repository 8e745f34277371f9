#pragma once
// One list panel of the quest window, one per tab 0..5. Tabs 0 and 1 list
// the quests the player holds (in progress, on hold) from the session's
// quest list; tabs 2 to 5 show a catalogue list as a tree of episode
// headers, chapter rows and quest buttons. Every row, whatever its depth,
// is a child of the panel and is laid out from a flat row vector at each
// redraw. A left click on a quest shows it in the information panel; a
// right click on a quest the player holds asks the server to switch it.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "ui/window/ui_window.h"

class UIQuestFild;
class UIScrollBar;
class UITextButton;

namespace quest_list {

constexpr int kRowHeight = 20;
constexpr int kTitleLimit = 150;  // wider quest titles are shortened, the whole title their tooltip
constexpr int kDepthEpisode = 0, kDepthChapter = 1, kDepthQuest = 3;
constexpr int kFontKind = 0, kFontHeight = 12;
constexpr const char* kNoTitle = "Error";

// A quest button: the title in black (shortened past 150 pixels, with the
// whole title as its tooltip), the quest id as its command id, added to
// `panel`.
UITextButton* MakeQuestButton(UIWindow& panel, const std::string& title, int questId);
// Shows the button's title whole or shortened as above, outlined or not,
// and fits the button to it.
void ShowQuestTitle(UITextButton& button, const std::string& title, bool outlined);

} // namespace quest_list

class UIQuestListWnd final : public UIWindow {
public:
    static constexpr int kMsgLine = 7, kMsgPageUp = 9, kMsgPageDown = 10, kMsgLineUp = 18, kMsgLineDown = 19;
    static constexpr int kMsgLeftClick = 98, kMsgRightClick = 99;
    static constexpr int kWheelStep = 3;

    ~UIQuestListWnd() override = default;
    void OnDestroy() override {}
    void OnDraw() override;
    void OnWheel(int delta) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;

    void Setup(int w, int h, int tab);
    void Rebuild();
    void FlattenRows();
    void UpdateScrollBar();
    void AddQuestRow(const std::string& title, int questId, int row);

    int VisibleRows() const { return m_h / quest_list::kRowHeight; }
    bool IsCatalogue() const { return m_tab >= 2; }

    int m_tab = 0;
    std::vector<UIQuestFild*> m_episodes;
    std::vector<std::pair<UIWindow*, int>> m_rows;  // (row window, depth)
    int m_rowHeight = quest_list::kRowHeight;
    int m_firstRow = 0;
    UIScrollBar* m_scrollBar = nullptr;
    bool m_canScroll = false;
    int m_questRows = 0;

private:
    int ScrollBy(int delta);
    void RebuildOwnQuests();
    void RebuildCatalogue();
};
