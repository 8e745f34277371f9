/*
 * Paints the marked quests as an overlay and turns a right click on a title into a menu command.
 * ForEachShown alone decides which quests appear and at what height; drawing and hit testing both
 * walk it, so they agree. A hit gives a position in the session's whole list, which OnRBtnUp keeps
 * in m_hoverIndex and RunChoice uses to find the quest again. Whether the overlay shows depends on
 * the session's flag, which the layout message loads from the window manager's saved value and
 * SaveLayout writes back.
 */
#include "windows/quest/quest_display.h"

#include <algorithm>
#include <cstring>

#include "data/items/item_tables.h"
#include "session/session.h"
#include "text/msg_str.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/window/window_services.h"
#include "windows/quest/new_quest_wnd.h"
#include "windows/quest/quest_wnd_neighbours.h"

namespace {

constexpr uint32_t kColourKey = 0xFFFF00FF, kBlack = 0x000000, kWhite = 0xFFFFFF, kTitleColour = 0x00D6E1;
constexpr uint32_t kHighlight = 0xFF000000;
constexpr int kFontKind = 0, kFontHeight = 12;
constexpr int kQuestRows = 40, kOneHuntExtra = 50, kHuntStart = 28, kHuntStep = 13;
constexpr int kMsgAddEntry = 31, kMsgSetTarget = 83, kMsgFit = 30;
// "Unknown quest, ID=%d" in the Korean tables.
constexpr const char kUnknownQuest[] = "\xBE\xCB \xBC\xF6 \xBE\xF8\xB4\xC2 \xC4\xF9\xBD\xBA\xC6\xAE, ID=%d";

bool IsMarked(const QUEST_STATE_INFO& quest) { return quest.m_isActive == 1; }

// Walks the marked quests as the display lays them out, at most five:
// `visit` gets the quest, its position in the whole list and its top y.
template <class Visit>
void ForEachShown(Visit visit) {
    // A quest without hunts takes 40 rows, one hunt 50, two or three 80. Marked quests with 0, 1
    // and 2 hunts in that order start at 0, 40 and 90, and a fourth at 170. A hunt count outside 1
    // to 3 is laid out as none.
    int plain = 0, oneHunt = 0, moreHunts = 0, extra = 0, position = -1;
    for (const QUEST_STATE_INFO& quest : g_session.m_questList) {
        // Counted before the mark test, so the position includes unmarked quests and can be used
        // directly on m_questList.
        ++position;
        if (!IsMarked(quest)) continue;
        const int y = extra + (plain + 2 * moreHunts) * kQuestRows;
        if (!visit(quest, position, y)) return;
        const int hunts = quest.m_huntKinds;
        if (hunts == 1) {
            ++oneHunt;
            extra += kOneHuntExtra;
        } else if (hunts == 2 || hunts == 3) {
            ++moreHunts;
        } else {
            ++plain;
        }
        if (plain + oneHunt + moreHunts >= quest_display::kMaxShown) return;
    }
}

std::string Title(const QUEST_STATE_INFO& quest) {
    const char* title = GetQuestDisplayInfo(int32_t(quest.m_questId)).m_text[0];
    return title ? std::string(title) : quest_display::UnknownTitle(quest.m_questId);
}

} // namespace

namespace quest_display {

std::string Summary(const char* text) {
    std::string plain;
    for (const char* p = text ? text : ""; *p;) {
        if (*p == '^') {
            // The caret and the six characters after it are dropped: "^FF0000Rat" becomes "Rat".
            // Testing for the terminator ends the skip early when the text stops inside a code.
            for (int i = 0; i < 7 && *p; ++i) ++p;
            continue;
        }
        plain += *p++;
    }
    if (int(plain.size()) <= kSummaryBytes) return plain;
    return std::string(UIWindow::CutTextToLength(plain.c_str(), kSummaryBytes)) + "...";
}

std::string UnknownTitle(uint32_t questId) {
    char text[sizeof kUnknownQuest + 12];
    std::snprintf(text, sizeof text, kUnknownQuest, int(questId));
    return text;
}

std::string HuntLine(const QUEST_STATE_INFO& quest, int entry) {
    const std::string name(quest.m_huntMobName[entry], strnlen(quest.m_huntMobName[entry], sizeof quest.m_huntMobName[entry]));
    const int killed = quest.m_huntCount[entry], needed = quest.m_huntNeeded[entry];
    // Only an exact match counts as done: 10 of 10 shows the finished text, 9 of 10 shows "( 9 /
    // 10 )".
    if (killed == needed) return name + " ( " + MsgStr(kCompleteMsg) + " )";
    return name + " ( " + std::to_string(killed) + " / " + std::to_string(needed) + " )";
}

void SetDisplayOn(bool on) {
    // The flag is set before the window is opened, because SetShow keeps the window hidden while
    // the flag is 0.
    g_session.m_isQuestDisplayOn = on ? 1 : 0;
    g_windowMgr.m_layout.questDisp.questDisplay = on ? 1 : 0;
    IWindowServices* services = GetWindowServices();
    if (!services) return;
    if (on)
        services->OpenWindowById(UIQuestDisplay::kWindowId);
    else
        services->CloseWindowById(UIQuestDisplay::kWindowId);
}

} // namespace quest_display

void UIQuestDisplay::SetShow(bool show) { UIWindow::SetShow(show && g_session.m_isQuestDisplayOn != 0); }

void UIQuestDisplay::SaveLayout() {
    if (m_showFlag) *m_showFlag = g_session.m_isQuestDisplayOn;
}

void UIQuestDisplay::OnDraw() {
    ClearDC(kColourKey);
    ForEachShown([&](const QUEST_STATE_INFO& quest, int, int y) {
        const std::string title = Title(quest);
        if (int(quest.m_questId) == m_highlightQuestId) FillBox(-12, y - 2, m_w - 10, 40, kHighlight);
        TextOutWithColor(1, y + 1, title.c_str(), 0, kFontKind, kFontHeight, kBlack, false);
        TextOutWithColor(0, y, title.c_str(), 0, kFontKind, kFontHeight, kTitleColour, false);
        const std::string summary = quest_display::Summary(GetQuestDisplayInfo(int32_t(quest.m_questId)).m_text[4]);
        if (!summary.empty()) {
            TextOutWithColor(1, y + 16, summary.c_str(), 0, kFontKind, kFontHeight, kBlack, false);
            TextOutWithColor(0, y + 15, summary.c_str(), 0, kFontKind, kFontHeight, kWhite, false);
        }
        // The same range as in ForEachShown, so lines are drawn only where room was made for them.
        if (quest.m_huntKinds >= 1 && quest.m_huntKinds <= 3) {
            int line = y + kHuntStart;
            for (int i = 0; i < quest.m_huntKinds; ++i, line += kHuntStep) {
                // A slot with nothing to kill is skipped, but the loop still moves the line on,
                // leaving its 13 rows blank.
                if (quest.m_huntNeeded[i] <= 0) continue;
                const std::string hunt = quest_display::HuntLine(quest, i);
                TextOutWithColor(11, line + 1, hunt.c_str(), 0, kFontKind, kFontHeight, kBlack, false);
                TextOutWithColor(10, line, hunt.c_str(), 0, kFontKind, kFontHeight, kWhite, false);
            }
        }
        return true;
    });
}

int UIQuestDisplay::HitQuest(int y) {
    int hit = -1;
    ForEachShown([&](const QUEST_STATE_INFO&, int position, int top) {
        // Both edges count, so a title at 40 is hit from y 40 to 50. Returning true goes on to the
        // next quest; false ends the walk with the hit kept.
        if (y < top || y > top + quest_display::kTitleRows) return true;
        hit = position;
        return false;
    });
    return hit;
}

void UIQuestDisplay::OnRBtnUp(int x, int y) {
    const int hovered = HitQuest(y);
    // A repeated click on the same title asks for no repaint, but still opens the menu.
    const bool changed = hovered != m_hoverIndex;
    m_hoverIndex = hovered;
    m_highlightQuestId = -1;
    if (hovered >= 0) {
        auto quest = g_session.m_questList.begin();
        std::advance(quest, hovered);
        m_highlightQuestId = int(quest->m_questId);
    }
    if (changed) Invalidate();
    if (hovered < 0) return;
    m_menuX = x;
    m_menuY = y;
    ClientToScreen(&m_menuX, &m_menuY);
    SendMsg(this, kMsgOpenMenu);
}

void UIQuestDisplay::OpenMenu() {
    m_menuItems.clear();
    if (m_hoverIndex >= 0) {
        m_menuItems.push_back({MsgStr(kShowMsg), kCmdShowQuest});
        m_menuItems.push_back({MsgStr(kToggleMsg), kCmdToggleMark});
    }
    IWindowServices* services = GetWindowServices();
    if (m_menuItems.empty() || !services) return;
    // A menu left open from before gives way to this one.
    if (services->FindWindowById(kMenuWndId)) services->CloseWindowById(kMenuWndId);
    UIWindow* menu = services->OpenWindowById(kMenuWndId);
    if (!menu) return;
    // Entries go in the order of m_menuItems, because the choice comes back as an index into that
    // vector.
    for (const UIMenuItem& item : m_menuItems) menu->SendMsg(this, kMsgAddEntry, reinterpret_cast<intptr_t>(item.text.c_str()));
    menu->SendMsg(this, kMsgSetTarget, kWindowId);
    menu->SendMsg(this, kMsgFit);
    // The menu's size is read only after the fit message. On a screen 800 wide, a menu 100 wide
    // opened at 760 moves to 700; one larger than the screen starts at 0.
    const int x = std::max(0, std::min(m_menuX + 1, services->GetScreenWidth() - menu->m_w));
    const int y = std::max(0, std::min(m_menuY + 1, services->GetScreenHeight() - menu->m_h));
    menu->Move(x, y);
}

void UIQuestDisplay::RunChoice(int index) {
    // The quest list may have shrunk while the menu was open, so the position is tested again
    // before advancing.
    if (index < 0 || size_t(index) >= m_menuItems.size() || m_hoverIndex < 0 ||
        size_t(m_hoverIndex) >= g_session.m_questList.size())
        return;
    auto quest = g_session.m_questList.begin();
    std::advance(quest, m_hoverIndex);
    const uint32_t questId = quest->m_questId;
    if (m_menuItems[size_t(index)].commandId == kCmdToggleMark) {
        // Asks for the opposite of the present mark; m_isActive itself is not changed here.
        quest_wnd::SendStateRequest(questId, quest->m_isActive != 1 ? 1 : 0);
        Invalidate();
    } else if (m_menuItems[size_t(index)].commandId == kCmdShowQuest) {
        if (IWindowServices* services = GetWindowServices()) services->OpenWindowById(kQuestWndId);
        if (UINewQuestWnd* window = FindNewQuestWnd()) window->ShowQuestInfo(int(questId));
    }
}

intptr_t UIQuestDisplay::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
    switch (message) {
    case kMsgLayout:
        // The window manager hands itself over; the show flag is its
        // quest display record's.
        if (auto* manager = reinterpret_cast<UIWindowMgr*>(a)) m_showFlag = &manager->m_layout.questDisp.questDisplay;
        if (m_showFlag) {
            // The session's flag is loaded first, since SetShow tests it.
            g_session.m_isQuestDisplayOn = *m_showFlag;
            SetShow(*m_showFlag != 0);
        }
        return 0;
    case kMsgOpenMenu: OpenMenu(); return 0;
    case kMsgMenuChoice: RunChoice(int(a)); return 0;
    default: return UIWindow::SendMsg(sender, message, a, b, c, d);
    }
}
