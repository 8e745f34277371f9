/*
 * Fills the quest information panel from up to three sources: the quest manager's detail, the
 * display table when no detail is found, and the session's record of the held quest. ShowQuest is
 * the centre: it picks the texts, clears what the former quest left, then refills the viewers,
 * portraits and time line. The quest_info functions turn records into text and touch no window.
 * Setup must run before ShowQuest, which uses the child controls without checking them. A reread
 * message repeats ShowQuest for the current quest.
 */
#include "windows/quest/quest_info_wnd.h"

#include <cstdio>
#include <cstring>

#include "data/items/item_tables.h"
#include "session/session.h"
#include "text/msg_str.h"
#include "ui/controls/ui_static_text.h"
#include "ui/controls/ui_text_view_ex.h"
#include "ui/window/ui_folder.h"
#include "ui/window/window_services.h"
#include "windows/quest/quest_info_npc_wnd.h"

namespace {

constexpr int kFontKind = 0, kFontHeight = 12;
constexpr int kNpcWidth = 75, kNpcHeight = 145;
constexpr int kNoDeadlineYear = 1970;
constexpr const char* kTitlePrefix = "QUEST : ";

UITextViewEX* AddViewer(UIWindow& parent, int x, int y, int w, int h) {
    auto* viewer = new UITextViewEX;
    viewer->CreateAt(x, y, w, h, 1);
    parent.AddChild(viewer);
    return viewer;
}

UIStaticText* AddLabel(UIWindow& parent, int x, int y) {
    auto* label = new UIStaticText;
    label->Create(320, 20);
    label->SetFont(kFontKind, kFontHeight);
    label->Move(x, y);
    label->SetShow(false);
    parent.AddChild(label);
    return label;
}

UIQuestInfoNpcWnd* AddNpc(UIWindow& parent, int x, int y) {
    auto* npc = new UIQuestInfoNpcWnd;
    npc->Setup(kNpcWidth, kNpcHeight);
    npc->Move(x, y);
    npc->SetShow(false);
    parent.AddChild(npc);
    return npc;
}

// The leading line break sets the bracketed heading apart from the text before it, so this suits
// only sections that follow other text. The needed items open their own viewer and are put
// together without it.
std::string Section(int messageId, const std::string& body) { return std::string(" \n[") + MsgStr(messageId) + "] \n" + body; }

} // namespace

namespace quest_info {

std::string HuntText(const QUEST_DETAIL_INFO& detail, const QUEST_STATE_INFO* held) {
    std::string text;
    if (detail.m_found) {
        // The first empty name ends the list, so a target after a gap is not shown. A held count
        // is matched to its target by index: "Wolf" with a count of 3 gives "Wolf(3)".
        for (int i = 0; i < 3 && !detail.m_huntTargets[i].empty(); ++i) {
            if (held)
                text += detail.m_huntTargets[i] + "(" + std::to_string(held->m_huntCount[i]) + ") \n";
            else
                text += detail.m_huntTargets[i] + " \n";
        }
    } else if (held) {
        // The record's own number of kinds is capped at 3, the same limit as in the branch above.
        // These lines also show the goal, such as "Wolf(3/10)".
        for (int i = 0; i < held->m_huntKinds && i < 3; ++i) {
            // The name's length is bounded by its array, so a name that fills it without a closing
            // null is still read correctly.
            const std::string name(held->m_huntMobName[i], strnlen(held->m_huntMobName[i], sizeof held->m_huntMobName[i]));
            text += name + "(" + std::to_string(held->m_huntCount[i]) + "/" + std::to_string(held->m_huntNeeded[i]) + ") \n";
        }
    }
    return text;
}

std::string LimitText(int32_t limitMs, const std::string& label) {
    if (limitMs <= 0) return {};
    char text[100];
    // The divisions drop the part below each unit: 5430000 ms becomes 01:30:30. snprintf cuts the
    // whole text, label included, to 99 characters.
    std::snprintf(text, sizeof text, "%s[%02d:%02d:%02d] ", label.c_str(), (limitMs / 3600000) % 60,
                  (limitMs / 60000) % 60, (limitMs / 1000) % 60);
    return text;
}

std::string DeadlineText(const QUEST_STATE_INFO* held, const std::string& label) {
    // An end year of 1970 or earlier counts as no deadline, as does a quest that is not held.
    if (!held || held->m_endYear <= kNoDeadlineYear) return {};
    char text[100];
    std::snprintf(text, sizeof text, "%s[%02d/%02d/%02d %02d:%02d]", label.c_str(), held->m_endYear, held->m_endMonth,
                  held->m_endDay, held->m_endHour, held->m_endMinute);
    return text;
}

} // namespace quest_info

void UIQuestInfoWnd::Setup(int w, int h) {
    Create(w, h);
    m_description = AddViewer(*this, 87, 40, 270, 180);
    m_lower = AddViewer(*this, 15, 270, 270, 60);
    m_title = AddLabel(*this, 90, 15);
    m_time = AddLabel(*this, 15, 350);
    m_startNpc = AddNpc(*this, 2, 70);
    // The end character is placed from the panel's far corner. The 145 equals kNpcHeight, so the
    // portrait stands on the bottom edge, and 90 less its width of 75 leaves 15 pixels on the
    // right.
    m_endNpc = AddNpc(*this, w - 90, h - 145);
}

void UIQuestInfoWnd::ShowQuest(int questId, bool force) {
    // Choosing the same quest again costs nothing; a reread passes force because the data behind
    // the same id may have changed.
    if (questId == m_questId && !force) return;
    CQuestMgr* quests = CQuestMgr::GetInstance();
    const QUEST_DETAIL_INFO detail = quests ? quests->GetQuestDetail(questId) : QUEST_DETAIL_INFO{};
    std::string title, summary;
    if (detail.m_found) {
        title = detail.m_title;
        summary = detail.m_summary;
    } else {
        const QUEST_DISPLAY_INFO& shown = GetQuestDisplayInfo(questId);
        // This leaves before m_questId or any control is touched, so the quest shown until now
        // stays whole.
        if (!shown.m_text[0]) return;
        title = shown.m_text[0];
        summary = shown.m_text[3] ? shown.m_text[3] : "";
    }
    m_questId = questId;
    const QUEST_STATE_INFO* found = g_session.FindQuestState(uint32_t(questId));
    const QUEST_STATE_INFO held = found ? *found : QUEST_STATE_INFO{};
    // An id of 0 marks an empty record, and the text functions then get null for "not held". The
    // pointer leads to the local copy and must not outlive this call.
    const QUEST_STATE_INFO* record = held.m_questId != 0 ? &held : nullptr;

    // The parts below are filled only when the quest has them, so leftovers of the former quest
    // must go first.
    m_description->ResetContent();
    m_lower->ResetContent();
    m_startNpc->SetShow(false);
    m_endNpc->SetShow(false);
    m_time->SetShow(false);

    m_title->SetText((kTitlePrefix + title).c_str(), true);
    m_title->SetShow(true);

    const std::string hunt = quest_info::HuntText(detail, record);
    m_descriptionText = summary;
    // An empty part adds no heading, so a quest with no targets and no rewards shows its summary
    // alone.
    if (!hunt.empty()) m_descriptionText += Section(quest_info::kHuntMsg, hunt);
    if (!detail.m_rewardItems.empty()) m_descriptionText += Section(quest_info::kRewardMsg, detail.m_rewardItems);
    m_description->SendMsg(this, kViewerAddText, reinterpret_cast<intptr_t>(m_descriptionText.c_str()), kViewerWidthCode);
    if (!detail.m_needItems.empty()) {
        const std::string need = std::string("[") + MsgStr(quest_info::kNeedMsg) + "] \n" + detail.m_needItems;
        m_lower->SendMsg(this, kViewerAddText, reinterpret_cast<intptr_t>(need.c_str()), kViewerWidthCode);
    }
    if (!detail.m_npc1Text.empty()) {
        m_startNpc->SetNpc(detail.m_npc1Text, detail.m_npc1Key);
        m_startNpc->SetNavTarget(detail.m_npc1Map, detail.m_npc1X, detail.m_npc1Y);
        m_startNpc->SetShow(true);
    }
    if (!detail.m_npc2Text.empty()) {
        m_endNpc->SetNpc(detail.m_npc2Text, detail.m_npc2Key);
        m_endNpc->SetNavTarget(detail.m_npc2Map, detail.m_npc2X, detail.m_npc2Y);
        m_endNpc->SetShow(true);
    }
    // The limit text ends with a space, so both can share a line, such as "Limit[01:30:30]
    // End[2030/01/05 18:00]". When neither applies, the empty text replaces the former quest's.
    const std::string time = quest_info::LimitText(detail.m_timeLimit, MsgStr(quest_info::kLimitMsg)) +
                             quest_info::DeadlineText(record, MsgStr(quest_info::kDeadlineMsg));
    m_time->SetText(time.c_str());
    m_time->SetTextColor(255, 0, 0);
    m_time->SetShow(true);
    m_shown = true;
    Invalidate();
}

void UIQuestInfoWnd::OnDraw() {
    IWindowServices* services = GetWindowServices();
    // m_shown turns true at the end of the first ShowQuest that finds its quest and is not reset
    // here, so the empty-panel picture is used only before that.
    const char* background = m_shown ? QV_BASIC_INTERFACE "questInfoBackGround.bmp"
                                     : QV_UI_FOLDER "questitem\\questInfoBackGround_NO.bmp";
    ClearDC(kColorKey);
    DrawBitmap(0, 0, services ? services->GetUIBitmap(background) : nullptr, true);
}

intptr_t UIQuestInfoWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
    if (message != kMsgReread) return UIWindow::SendMsg(sender, message, a, b, c, d);
    ShowQuest(m_questId, true);
    Invalidate();
    return 0;
}
