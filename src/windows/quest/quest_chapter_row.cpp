/*
 * Builds and runs one chapter row: a check box and caption in the row itself, and one button per
 * titled quest placed in the surrounding panel. Setup creates them once, with the quest buttons
 * hidden. A click on the check box or the caption ends in Refresh, which flips the open state,
 * rewrites each quest button from the session's quest list and recounts the caption. m_quests and
 * m_questTitles are filled together, so an index into one fits the other.
 */
#include "windows/quest/quest_chapter_row.h"

#include "data/tables/quest_mgr.h"
#include "session/session.h"
#include "ui/controls/ui_check_radio.h"
#include "ui/controls/ui_text_button.h"
#include "ui/window/ui_folder.h"
#include "windows/quest/new_quest_wnd.h"
#include "windows/quest/quest_list_wnd.h"

namespace {

constexpr uint32_t kBlack = 0x000000;
constexpr int kCheckWidth = 18, kCheckHeight = 9, kCheckY = 2, kCaptionX = 15;
constexpr int kQuestX = 20, kQuestY = 16, kQuestStep = 16;

bool Holds(int questId) { return g_session.FindQuestState(uint32_t(questId)) != nullptr; }

} // namespace

void UIQuestItem::Setup(int w, int h, int tab, int episode, int chapter, UIWindow& panel) {
    Create(w, h);
    m_tab = tab;
    m_episode = episode;
    m_chapter = chapter;
    CQuestMgr* quests = CQuestMgr::GetInstance();
    m_title = quests ? quests->GetChapterText(tab, episode, chapter).m_title : std::string(quest_list::kNoTitle);

    m_check = new UICheckBox;
    m_check->SetBitmaps(QV_BASIC_INTERFACE "txtdown_btn_a.bmp", QV_BASIC_INTERFACE "txtup_btn_a.bmp");
    m_check->Create(kCheckWidth, kCheckHeight);
    m_check->Move(0, kCheckY);
    m_check->m_state = 0;
    m_check->m_id = kCmdCheck;
    AddChild(m_check);

    m_caption = new UITextButton;
    m_caption->Create(w - kCaptionX, h);
    m_caption->SetText(m_title.c_str(), kBlack, quest_list::kFontKind, quest_list::kFontHeight, false, false);
    m_caption->Move(kCaptionX, 0);
    m_caption->m_id = kCmdCaption;
    m_caption->SetDisabled(false);
    AddChild(m_caption);

    BuildQuestButtons(panel);
    // Must follow BuildQuestButtons, which fills m_builtCount.
    ShowCaption(m_builtCount);
}

void UIQuestItem::BuildQuestButtons(UIWindow& panel) {
    CQuestMgr* quests = CQuestMgr::GetInstance();
    if (!quests) return;
    // With a count of 4 the loop visits indexes 0 to 2; a count of 0 gives -1 and builds nothing.
    const int count = quests->GetQuestCount(m_tab, m_episode, m_chapter) - 1;
    for (int q = 0; q < count; ++q) {
        const QUEST_TEXT_INFO info = quests->GetQuest(m_tab, m_episode, m_chapter, q);
        // An untitled quest gets no button but keeps its 16-pixel slot, because the place below
        // comes from q and not from the number of buttons: q = 2 lands at 16 + 32 = 48.
        if (info.m_title == quest_list::kNoTitle) continue;
        UITextButton* button = quest_list::MakeQuestButton(panel, info.m_title, info.m_questId);
        button->Move(kQuestX, kQuestY + kQuestStep * q);
        button->SetShow(false);
        button->SetDisabled(true);
        m_quests.push_back(button);
        m_questTitles.push_back(info.m_title);
        if (Holds(info.m_questId)) ++m_builtCount;
    }
}

void UIQuestItem::ShowCaption(int count) {
    if (!m_caption) return;
    if (count == 0) {
        m_caption->SetText(m_title.c_str(), kBlack, quest_list::kFontKind, quest_list::kFontHeight, false, false);
    } else {
        const std::string text = m_title + "(" + std::to_string(count) + ")";
        m_caption->SetText(text.c_str(), kBlack, quest_list::kFontKind, quest_list::kFontHeight, true, false);
    }
    m_caption->FitToText();
    m_caption->Invalidate();
}

void UIQuestItem::EnableCaption() {
    if (!m_caption) return;
    m_caption->SetDisabled(false);
    m_caption->Invalidate();
}

void UIQuestItem::Refresh(bool expanded) {
    m_expanded = expanded;
    m_shownCount = 0;
    for (size_t i = 0; i < m_quests.size(); ++i) {
        UITextButton& button = *m_quests[i];
        button.SetShow(expanded);
        button.SetDisabled(false);
        // Set back to 1 on each pass, so a quest gained since the last refresh loses the 0 that
        // its masked state left.
        button.m_commandParam = 1;
        // If only the third of three quests is held, the first shows its plain title, the second
        // the mask, the third its held title, and the caption ends in "(1)".
        if (Holds(button.m_id)) {
            quest_list::ShowQuestTitle(button, m_questTitles[i], true);
            ++m_shownCount;
        } else if (i > 0) {
            button.SetText(kMasked, kBlack, quest_list::kFontKind, quest_list::kFontHeight, false, false);
            button.FitToText();
            button.m_commandParam = 0;
        } else {
            quest_list::ShowQuestTitle(button, m_questTitles[i], false);
        }
        button.Invalidate();
    }
    ShowCaption(m_shownCount);
    // m_expanded is already set here, so the relayout runs with the row's new state.
    if (UINewQuestWnd* window = FindNewQuestWnd()) window->RelayoutCurrentList();
    Invalidate();
}

intptr_t UIQuestItem::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
    // A check box click is turned into a caption click, so both take the same path; the box's mark
    // is then set from m_expanded below.
    if (message == kMsgCommand && a == kCmdCheck) return SendMsg(this, kMsgLeftClick, kCmdCaption);
    if (message == kMsgLeftClick) {
        if (a != kCmdCaption) return 0;
        Refresh(!m_expanded);
        if (m_check) {
            m_check->m_state = m_expanded ? 1 : 0;
            m_check->Invalidate();
        }
        return 0;
    }
    return UIWindow::SendMsg(sender, message, a, b, c, d);
}
