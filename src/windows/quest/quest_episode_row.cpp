/*
 * Builds an episode header and opens or closes the chapter rows under it. Setup loads the banner,
 * creates the chapters as children of the list panel and then writes the title, which needs the
 * quest count gathered from those chapters. A click on the banner comes back through SendMsg to
 * SetExpanded, which flips the shared m_expanded flag before it asks the quest window for a new
 * layout.
 */
#include "windows/quest/quest_episode_row.h"

#include "data/tables/quest_mgr.h"
#include "ui/controls/ui_button.h"
#include "ui/controls/ui_static_text.h"
#include "ui/window/ui_folder.h"
#include "windows/quest/new_quest_wnd.h"
#include "windows/quest/quest_chapter_row.h"

namespace {

constexpr int kFontKind = 0, kFontHeight = 12;
constexpr int kTitleWidth = 320, kTitleHeight = 20, kTitleY = 5;

} // namespace

void UIQuestFild::Setup(int w, int h, int tab, int episode, UIWindow& panel) {
    Create(w, h);
    m_tab = tab;
    m_episode = episode;
    CQuestMgr* quests = CQuestMgr::GetInstance();
    const QUEST_TEXT_INFO info = quests ? quests->GetEpisodeText(tab, episode) : QUEST_TEXT_INFO{};

    m_banner = new UIBitmapButton;
    const std::string banner = std::string(QV_UI_FOLDER) + "questitem\\" + info.m_text;
    for (int kind : {UIBitmapButton::kNormal, UIBitmapButton::kHover, UIBitmapButton::kPressed})
        m_banner->SetBitmapName(banner.c_str(), kind);
    // The bitmaps must be named first, as the button takes its size from them.
    m_banner->Create(m_banner->m_bitmapWidth, m_banner->m_bitmapHeight);
    m_banner->Move(0, 0);
    m_banner->m_id = kCmdBanner;
    AddChild(m_banner);
    m_bannerHeight = m_banner->m_bitmapHeight;

    m_title = new UIStaticText;
    m_title->Create(kTitleWidth, kTitleHeight);
    m_banner->AddChild(m_title);

    int held = 0;
    const int chapters = quests ? quests->GetChapterCount(tab, episode) : 0;
    for (int c = 0; c < chapters; ++c) {
        auto* chapter = new UIQuestItem;
        chapter->Setup(kChapterWidth, kChapterHeight, tab, episode, c, panel);
        // This is only a starting place: the panel moves listed rows again when it draws. The
        // chapter starts hidden because the header starts closed.
        chapter->Move(0, m_bannerHeight + kChapterHeight * c);
        chapter->SetShow(false);
        panel.AddChild(chapter);
        m_chapters.push_back(chapter);
        held += chapter->m_builtCount;
    }

    std::string text = info.m_title;
    if (held > 0) text += "(" + std::to_string(held) + ")";
    m_title->SetFont(kFontKind, kFontHeight);
    const int width = GetTextWidth(text.c_str(), 0, kFontKind, kFontHeight, false);
    // A title wider than the header is cut with an ellipsis and kept whole in the tooltip.
    // Otherwise it is centred: in a width of 180, a text of 100 starts at x = 40.
    if (width > w) {
        m_title->Resize(w, kTitleHeight);
        m_title->SetTextEllipsis(text.c_str());
        m_banner->SetToolTip(text.c_str());
        m_title->Move(0, kTitleY);
    } else {
        m_title->SetText(text.c_str());
        m_title->Move((w - width) / 2, kTitleY);
    }
}

void UIQuestFild::SetExpanded(bool expanded) {
    m_expanded = expanded;
    for (UIQuestItem* chapter : m_chapters) {
        chapter->SetShow(expanded);
        if (expanded)
            chapter->EnableCaption();
        else
            chapter->Refresh(false);
    }
    // m_expanded has to be set by now, since the panel's FlattenRows reads it to decide which
    // chapters get a row.
    if (UINewQuestWnd* window = FindNewQuestWnd()) window->RelayoutCurrentList();
    if (m_parent) m_parent->Invalidate();
}

intptr_t UIQuestFild::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
    if (message == kMsgCommand && a == kCmdBanner) SetExpanded(!m_expanded);
    return UIWindow::SendMsg(sender, message, a, b, c, d);
}
