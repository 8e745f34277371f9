/*
 * Keeps one tab's quests as a flat vector of rows and draws the part that is scrolled into view.
 * Rebuild makes the row windows, either quest buttons from the session's list or an episode tree
 * from the catalogue, and FlattenRows turns the open branches of that tree into m_rows. OnDraw
 * places the rows from m_firstRow on, while ScrollBy changes m_firstRow and asks for a redraw.
 * Wheel and line messages go through kMsgLine to ScrollBy, and page messages call it directly.
 */
#include "windows/quest/quest_list_wnd.h"

#include <algorithm>

#include "data/items/item_tables.h"
#include "data/tables/quest_mgr.h"
#include "session/session.h"
#include "ui/controls/ui_scroll_bar.h"
#include "ui/controls/ui_text_button.h"
#include "windows/quest/new_quest_wnd.h"
#include "windows/quest/quest_chapter_row.h"
#include "windows/quest/quest_episode_row.h"
#include "windows/quest/quest_info_wnd.h"
#include "windows/quest/quest_wnd_neighbours.h"

namespace {

constexpr uint32_t kBackground = 0xEEEEEE, kBlack = 0x000000;
constexpr int kScrollBarInset = 12;

// The title the own-quest lists show: the catalogue's, else the display
// table's; empty when neither knows the quest.
std::string OwnQuestTitle(uint32_t questId) {
    // The text of kNoTitle doubles as the mark for "not found". It remains when there is no
    // manager, and a manager's title equal to it also leads on to the display table.
    std::string title = quest_list::kNoTitle;
    if (CQuestMgr* quests = CQuestMgr::GetInstance()) title = quests->GetQuestTitle(int(questId));
    if (title != quest_list::kNoTitle) return title;
    const char* shown = GetQuestDisplayInfo(int32_t(questId)).m_text[0];
    return shown ? shown : "";
}

} // namespace

namespace quest_list {

void ShowQuestTitle(UITextButton& button, const std::string& title, bool outlined) {
    button.SetText(title.c_str(), kBlack, kFontKind, kFontHeight, outlined, false);
    // The width is measured with the same font and outline as the text is drawn with, or the limit
    // would be tested against the wrong size.
    const int width = button.GetTextWidth(title.c_str(), 0, kFontKind, kFontHeight, outlined);
    if (width > kTitleLimit) {
        button.SetToolTip(title.c_str());
        button.LimitWidth(kTitleLimit, kFontHeight + 2);
    } else {
        button.FitToText();
    }
}

UITextButton* MakeQuestButton(UIWindow& panel, const std::string& title, int questId) {
    auto* button = new UITextButton;
    button->Create(kTitleLimit, kFontHeight + 2);
    ShowQuestTitle(*button, title, false);
    button->m_id = questId;
    panel.AddChild(button);
    return button;
}

} // namespace quest_list

void UIQuestListWnd::Setup(int w, int h, int tab) {
    Create(w, h);
    m_scrollBar = new UIScrollBar;
    m_scrollBar->CreateAt(w - kScrollBarInset, 0, UIScrollBar::kVertical, h);
    m_scrollBar->SetPos(0);
    AddChild(m_scrollBar);
    m_tab = tab;
    UpdateScrollBar();
}

void UIQuestListWnd::UpdateScrollBar() {
    const int visible = VisibleRows();
    const int rows = int(m_rows.size());
    // A height of 200 shows 10 rows, so 25 rows give a maximum first row of 15. With 8 rows the
    // result is -2, which becomes 0 and turns scrolling off; exactly 10 rows turn it off too.
    int maximum = rows - visible;
    if (maximum < 0) {
        m_canScroll = false;
        maximum = 0;
    } else {
        m_canScroll = rows != visible;
    }
    if (!m_scrollBar) return;
    m_scrollBar->SetRange(m_canScroll ? maximum : 0, visible, rows);
    m_scrollBar->Invalidate();
}

void UIQuestListWnd::Rebuild() {
    if (IsCatalogue())
        RebuildCatalogue();
    else
        RebuildOwnQuests();
}

void UIQuestListWnd::RebuildCatalogue() {
    // The former tree stays among the children until the window goes, out
    // of sight.
    for (UIQuestFild* episode : m_episodes) {
        episode->SetShow(false);
        // Chapters and quests are children of the panel, not of the episode header, so hiding the
        // header alone would leave them in sight.
        for (UIQuestItem* chapter : episode->m_chapters) {
            chapter->SetShow(false);
            for (UITextButton* quest : chapter->m_quests) quest->SetShow(false);
        }
    }
    m_episodes.clear();
    CQuestMgr* quests = CQuestMgr::GetInstance();
    const int count = quests ? quests->GetEpisodeCount(m_tab) : 0;
    for (int i = 0; i < count; ++i) {
        auto* episode = new UIQuestFild;
        episode->Setup(UIQuestFild::kWidth, UIQuestFild::kHeight, m_tab, i, *this);
        // The spacing is only a starting place, since OnDraw stacks the rows anew by m_rowHeight.
        episode->Move(0, 53 * i);
        AddChild(episode);
        m_episodes.push_back(episode);
    }
    // m_rows still points at the former tree until this call replaces its entries.
    FlattenRows();
}

void UIQuestListWnd::RebuildOwnQuests() {
    // Here the rows are the buttons AddQuestRow made, so they are removed for good, and m_rows
    // must be emptied at once because its pointers are no longer usable.
    for (auto& [window, depth] : m_rows) DeleteChild(window);
    m_rows.clear();
    m_questRows = 0;
    // Tab 0 takes quests whose m_isActive is 1, and the other own-quest tab those with 0.
    const uint8_t wanted = m_tab == 0 ? 1 : 0;
    for (const QUEST_STATE_INFO& quest : g_session.m_questList) {
        if (quest.m_isActive != wanted) continue;
        const std::string title = OwnQuestTitle(quest.m_questId);
        if (title.empty()) continue;
        AddQuestRow(title, int(quest.m_questId), m_questRows);
    }
    Invalidate();
}

void UIQuestListWnd::AddQuestRow(const std::string& title, int questId, int) {
    UITextButton* button = quest_list::MakeQuestButton(*this, title, questId);
    button->m_commandParam = 1;
    button->SetShow(true);
    button->SetDisabled(false);
    m_rows.emplace_back(button, quest_list::kDepthQuest);
    ++m_questRows;
}

// Walks the tree in display order and goes down only into open branches: two episodes, the first
// open with three closed chapters, give five rows. OnDraw hides and shows only windows in m_rows,
// so code that closes a branch must hide its windows itself, as the episode's SetExpanded does
// with its chapters.
void UIQuestListWnd::FlattenRows() {
    m_rows.clear();
    for (UIQuestFild* episode : m_episodes) {
        m_rows.emplace_back(episode, quest_list::kDepthEpisode);
        if (!episode->m_expanded) continue;
        for (UIQuestItem* chapter : episode->m_chapters) {
            m_rows.emplace_back(chapter, quest_list::kDepthChapter);
            if (!chapter->m_expanded) continue;
            for (UITextButton* quest : chapter->m_quests) m_rows.emplace_back(quest, quest_list::kDepthQuest);
        }
    }
    Invalidate();
}

void UIQuestListWnd::OnDraw() {
    ClearDC(kBackground);
    // The list may have become shorter since the last draw, so the index is brought back into
    // range before it is used.
    m_firstRow = std::clamp(m_firstRow, 0, int(m_rows.size()));
    // Hiding the rows first keeps those above m_firstRow out of sight, as the loop below never
    // reaches them.
    for (auto& [window, depth] : m_rows) window->SetShow(false);
    int y = 0;
    for (size_t i = size_t(m_firstRow); i < m_rows.size(); ++i, y += m_rowHeight) {
        UIWindow* row = m_rows[i].first;
        // The depth sets the indent at 10 pixels a level: episodes at 0, chapters at 10 and
        // quests, with depth 3, at 30.
        row->Move(m_rows[i].second * 10, y);
        // Rows past the panel's bottom would stand over the window's frame.
        row->SetShow(y < m_h);
    }
    UpdateScrollBar();
}

int UIQuestListWnd::ScrollBy(int delta) {
    const int before = m_firstRow;
    const int rows = int(m_rows.size()), visible = VisibleRows();
    // With fewer rows than fit, nothing scrolls: every row stays in sight.
    const int first = std::clamp(m_firstRow + delta, 0, std::max(rows - visible, 0));
    m_firstRow = first;
    if (m_scrollBar) {
        m_scrollBar->SetPos(m_firstRow);
        m_scrollBar->Invalidate();
    }
    Invalidate();
    // Returns the rows really moved, not those asked for: from row 12 with a last possible first
    // row of 15, a delta of 5 gives 3.
    return m_firstRow - before;
}

void UIQuestListWnd::OnWheel(int delta) {
    // A negative wheel delta moves down the list, a zero or positive one up, three rows at a time
    // whatever its size.
    if (m_canScroll) SendMsg(this, kMsgLine, delta < 0 ? kWheelStep : -kWheelStep);
}

intptr_t UIQuestListWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
    switch (message) {
    // The bound is applied before the value is narrowed to int, so a huge argument can neither
    // change sign nor overflow the sum in ScrollBy.
    case kMsgLine: return ScrollBy(int(std::clamp<intptr_t>(a, -100000, 100000)));
    // A page is one row less than fits, so one row of the old view stays as a guide: with 10
    // visible rows it moves 9.
    case kMsgPageUp: return ScrollBy(-(VisibleRows() - 1));
    case kMsgPageDown: return ScrollBy(VisibleRows() - 1);
    case kMsgLineUp:
    case kMsgLineDown:
        if (m_canScroll) SendMsg(this, kMsgLine, message == kMsgLineUp ? -1 : 1);
        return 0;
    case kMsgLeftClick:
        if (b == 1) {
            if (UINewQuestWnd* window = FindNewQuestWnd()) window->ShowQuestInfo(int(a));
            Invalidate();
        }
        return 0;
    case kMsgRightClick:
        // A quest the player does not hold has no record, so the click is ignored. Otherwise the
        // request carries the opposite state, 0 for an active quest and 1 for one on hold; the row
        // itself is not changed here.
        if (const QUEST_STATE_INFO* quest = g_session.FindQuestState(uint32_t(a)))
            quest_wnd::SendStateRequest(quest->m_questId, quest->m_isActive != 1 ? 1 : 0);
        return 0;
    default: return UIWindow::SendMsg(sender, message, a, b, c, d);
    }
}
