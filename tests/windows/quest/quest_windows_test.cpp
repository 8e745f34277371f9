// The quest window (205), its list and information panels, the quest
// display (204) and the quest list window (134): what the quest packets'
// refreshes rebuild, the tabs, the layout record, dragging and folding, the
// display switch, the catalogue tree with its masked quests, the requests
// right clicks send byte by byte, and the portraits' route requests.
#include <functional>

#include "quest_windows_fixture.h"
#include "render/text/language_values.h"
#include "ui/controls/ui_button.h"
#include "ui/controls/ui_check_radio.h"
#include "ui/controls/ui_scroll_bar.h"
#include "ui/controls/ui_static_text.h"
#include "ui/controls/ui_tab_control.h"
#include "ui/controls/ui_text_view_ex.h"
#include "ui/manager/window_layout.h"
#include "windows/quest/quest_chapter_row.h"
#include "windows/quest/quest_display.h"
#include "windows/quest/quest_episode_row.h"
#include "windows/quest/quest_info_npc_wnd.h"
#include "windows/quest/quest_info_wnd.h"
#include "windows/quest/quest_intro_page.h"
#include "windows/quest/quest_wnd.h"

namespace {

using namespace quest_test;
using windows_test::CaptureConnection;

// --- The quest window ---

TEST_F(QuestWindowsTest, QuestPacketsRebuildTheInProgressListAndTheSwitchBothLists) {
    // The cases run in order against one window and one session, so each starts from what the one
    // before left. Adding, moving or removing a case changes what the later ones must expect.
    struct Case {
        const char* packet;
        std::function<void()> change;  // what the packet's handler does to the session and the windows
        std::vector<int> tab0, tab1;
        // tab0Rebuilt asks whether the in-progress list got new rows, even when the ids stay the
        // same; infoReread asks whether the information panel has to follow the session or keep
        // its old text.
        bool tab0Rebuilt, infoReread;
    };
    // The session's call comes back to the window under test through the fixture's forwarding
    // window calls, which act only after Open has set their window pointer.
    const auto refresh = [] { g_session.RefreshQuestWnds(); };
    // Captures by value, because the lambda runs long after the parameters are gone. The quest
    // must be held when it runs, as the record found is used without a null check. It rebuilds
    // lists 0 and 1 but asks for no reread of the panel, hence infoReread is false in its cases.
    const auto switched = [](int id, uint8_t active) {
        return [=] {
            g_session.FindQuestState(uint32_t(id))->m_isActive = active;
            if (UINewQuestWnd* window = FindNewQuestWnd()) {
                window->SendMsg(nullptr, UINewQuestWnd::kMsgRebuildList, 0);
                window->SendMsg(nullptr, UINewQuestWnd::kMsgRebuildList, 1);
            }
        };
    };
    // The on-hold quest 7105 shows that the plain refresh leaves tab 1 alone: after 0x2B3 it is
    // held, yet tab 1 stays empty. It appears there only when the switch rebuilds both lists, and
    // then behind 7103, which entered the session's list first.
    const Case cases[] = {
        {"0x2B1 (the list)", [&] { g_session.ClearQuestStateList(); Hold(Held(kHeldThird, 1, {{"Pond Frog", 3}})); refresh(); },
         {kHeldThird}, {}, true, true},
        {"0x2B3 (added on hold)", [&] { Hold(Held(7105, 0)); refresh(); }, {kHeldThird}, {}, true, true},
        {"0x2B2 (limits, silently)", [&] { g_session.FindQuestState(kHeldThird)->m_huntCount[0] = 2; },
         {kHeldThird}, {}, false, false},
        {"0x2B5 (counts told)", [&] { g_session.FindQuestState(kHeldThird)->m_huntCount[0] = 1; refresh(); },
         {kHeldThird}, {}, true, true},
        {"0x8FE (counts)", [&] { g_session.FindQuestState(kHeldThird)->m_huntCount[0] = 2; refresh(); },
         {kHeldThird}, {}, true, true},
        {"0x2B7 (switched)", switched(kHeldThird, 0), {}, {kHeldThird, 7105}, true, false},
        {"0x2B7 (back)", switched(kHeldThird, 1), {kHeldThird}, {7105}, true, false},
        {"0x2B4 (removed)", [&] { g_session.m_questList.remove_if([](const QUEST_STATE_INFO& q) { return q.m_questId == kHeldThird; }); refresh(); },
         {}, {7105}, true, true},
    };
    // Held only until the first case clears the session, so that a list which kept its former row
    // would be noticed there.
    Hold(Held(kChapterFirst, 1));
    QUESTWNDINFO layout;
    UINewQuestWnd window;
    Open(window, layout);
    // The quest is not held yet; the catalogue alone lets the panel show it. The refreshes in the
    // cases then bring the counts in.
    window.ShowQuestInfo(kHeldThird);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.packet);
        // The rows before are marked: a rebuilt list holds new ones.
        constexpr int kOld = 77;
        for (auto& [row, depth] : window.ListPanel(0)->m_rows) static_cast<UITextButton*>(row)->m_commandParam = kOld;
        const std::string description = window.InfoPanel()->m_descriptionText;
        // Everything compared below is either marked or copied before this call, so rows and text
        // from before the change can be told from those after it.
        c.change();
        EXPECT_EQ(Ids(*window.ListPanel(0)), c.tab0);
        EXPECT_EQ(Ids(*window.ListPanel(1)), c.tab1);
        bool rebuilt = true;
        // With no rows the loop leaves the value true, which is what the cases with an empty
        // in-progress list expect.
        for (auto& [row, depth] : window.ListPanel(0)->m_rows)
            rebuilt = rebuilt && static_cast<UITextButton*>(row)->m_commandParam != kOld;
        EXPECT_EQ(rebuilt, c.tab0Rebuilt);
        // The expected number is read from the session, so after 0x2B5 the text must contain "Pond
        // Frog(1)". After the removal there is no record to read a count from, and the text is not
        // compared.
        if (c.infoReread && g_session.FindQuestState(kHeldThird))
            EXPECT_NE(window.InfoPanel()->m_descriptionText.find("Pond Frog(" +
                                                                 std::to_string(g_session.FindQuestState(kHeldThird)->m_huntCount[0]) + ")"),
                      std::string::npos);
        // After the silent 0x2B2 the session already counts 2 while the panel must still show the
        // text from before; the next refresh brings it up to date.
        if (!c.infoReread) EXPECT_EQ(window.InfoPanel()->m_descriptionText, description);
    }
    // The handlers' refresh tells the quest window that its list changed.
    EXPECT_NE(std::find(sessionWindows.calls.begin(), sessionWindows.calls.end(), "205:23:1"), sessionWindows.calls.end());
}

TEST_F(QuestWindowsTest, TabsClampAndTheLayoutRecordIsCheckedAndKept) {
    struct Case {
        intptr_t asked;
        int tab;
        bool infoShown, introShown;
    };
    // The window keeps the address of this record and SaveLayout writes into it, so the record has
    // to outlive the window. Declaring it first ensures that, since locals are destroyed in
    // reverse order.
    QUESTWNDINFO layout;
    layout.Set(300, 200, 600, 422);
    layout.orgHeight = 422;
    layout.curTab = 3;  // past the record's tabs: the defaults
    UINewQuestWnd window;
    Open(window, layout);
    // Open moves the window to (0, 120) before it sends the record, so a record place of (300,
    // 200) that was applied in spite of the invalid tab would show here.
    EXPECT_EQ(window.m_x, 0);
    EXPECT_EQ(window.m_y, 120);
    EXPECT_EQ(window.m_w, 600);  // the record's size is not applied
    // The caller's record is corrected too, not just the window's own state: the 3 it came with
    // has become 0.
    EXPECT_EQ(layout.curTab, 0);
    EXPECT_EQ(window.CurrentTab(), 0);
    // Requests outside the range go to the nearest end: 9 becomes 6 and -1 becomes 0. The case for
    // 6 stands last because the bobbing checked below needs the introduction page to be open.
    for (const Case& c : {Case{9, 6, false, true}, Case{-1, 0, true, false}, Case{2, 2, true, false}, Case{6, 6, false, true}}) {
        SCOPED_TRACE(c.asked);
        window.SendMsg(nullptr, UINewQuestWnd::kMsgTab, c.asked);
        window.OnDraw();
        EXPECT_EQ(window.CurrentTab(), c.tab);
        EXPECT_EQ(window.InfoPanel()->IsShow(), c.infoShown);
        EXPECT_EQ(window.IntroPage()->IsShow(), c.introShown);
        for (int tab = 0; tab < UINewQuestWnd::kListCount; ++tab) EXPECT_EQ(window.ListPanel(tab)->IsShow(), tab == c.tab);
    }
    // On the introduction page the shortcut bobs: a step each 100 ms past,
    // up to 10 pixels and back.
    UIBitmapButton& shortcut = *window.IntroPage()->m_shortcut;
    std::vector<int> heights;
    for (int step = 0; step < 22; ++step) {
        // An advance of exactly 100 ms is not yet past the limit, so the first pass uses 100 and
        // the others 101.
        harness.AdvanceMs(step == 0 ? 100 : 101);
        window.OnProcess();
        // Screen y grows downwards, so subtracting from the resting place makes a rise positive.
        heights.push_back(UIQuestFildMain::kButtonY - shortcut.m_y);
    }
    // The first two readings are both 0. From the third on the height changes by one each time,
    // reaching 10 at the twelfth reading and 0 again at the twenty-second.
    EXPECT_EQ(heights, (std::vector<int>{0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}));
    // The introduction page's shortcut, clicked, opens the suggested quests.
    OnTheScreen shown{window};
    std::string why;
    EXPECT_TRUE(pointer.ClickControl(*window.IntroPage(), UIQuestFildMain::kCmdShortcut, &why)) << why;
    EXPECT_EQ(window.CurrentTab(), 2);
    // The story is the six texts one after the other.
    EXPECT_EQ(window.IntroPage()->m_story, std::string(MsgStr(2482)) + MsgStr(2483) + MsgStr(2484) + MsgStr(2485) +
                                               MsgStr(2486) + MsgStr(2487));
    // Saving writes the place, the full height and the kept tab value.
    window.Move(40, 60);
    window.SaveLayout();
    EXPECT_EQ(layout.x, 40);
    EXPECT_EQ(layout.y, 60);
    EXPECT_EQ(layout.orgHeight, 422);
    // Tab 2 is open by now, yet 0 is saved: the value set when the invalid 3 was dropped stays,
    // whatever tabs were chosen by message or click since.
    EXPECT_EQ(layout.curTab, 0);
}

TEST_F(QuestWindowsTest, OnlyTheTopRowsDragAndFoldingTwiceRestores) {
    QUESTWNDINFO layout;
    UINewQuestWnd window;
    Open(window, layout);
    window.Move(100, 100);
    OnTheScreen shown{window};
    struct Case {
        int y;
        bool moves;
    };
    // Row 16 is the last of the 17 that remain when the window is folded. The 300 only marks the
    // third case: its press goes 410 pixels down, not 300.
    for (const Case& c : {Case{8, true}, Case{16, true}, Case{300, false}}) {
        SCOPED_TRACE(c.y);
        // The place is read anew for each case, because a drag that worked has moved the window by
        // (40, 24) and the next press is reckoned from there.
        const int x0 = window.m_x, y0 = window.m_y;
        // Between the list and the information panel, or on the title bar.
        const int x = window.m_x + 205, y = window.m_y + (c.y == 300 ? 410 : c.y);
        // The press must land on the window itself. If a child control took it, a window that
        // stayed put would say nothing about which rows drag.
        ASSERT_EQ(pointer.Reached(x, y), &window);
        pointer.DragFromTo(x, y, x + 40, y + 24);
        EXPECT_EQ(window.m_x != x0 || window.m_y != y0, c.moves);
    }
    // One command serves both ways: it folds an open window and unfolds a folded one, so the
    // second send below is the same message.
    window.SendMsg(nullptr, UIWindow::kMsgCommand, UINewQuestWnd::kCmdMinimize);
    EXPECT_EQ(window.m_h, 17);
    window.OnDraw();
    // Folded, nothing of the body stands below the title bar.
    EXPECT_FALSE(window.ListPanel(0)->IsShow());
    EXPECT_FALSE(window.InfoPanel()->IsShow());
    EXPECT_FALSE(window.DisplayCheck()->IsShow());
    window.SendMsg(nullptr, UIWindow::kMsgCommand, UINewQuestWnd::kCmdMinimize);
    EXPECT_EQ(window.m_h, 422);
    // The full height is kept apart from the current one, which is how the window finds its way
    // back from 17 to 422.
    EXPECT_EQ(window.m_orgHeight, 422);
    window.OnDraw();
    EXPECT_TRUE(window.ListPanel(0)->IsShow());
    EXPECT_TRUE(window.InfoPanel()->IsShow());
    EXPECT_TRUE(window.DisplayCheck()->IsShow());
}

TEST_F(QuestWindowsTest, DisplayBoxOpensAndClosesTheDisplayAndANewWindowTakesTheFlag) {
    // The fixture resets the session's display flag but not this field of the global window
    // manager, which an earlier test may have left set.
    g_windowMgr.m_layout.questDisp.questDisplay = 0;
    {
        // The first window lives only in this block, so the second one below is built after it is
        // gone and can learn the flag only from what outlasts it.
        QUESTWNDINFO layout;
        UINewQuestWnd window;
        Open(window, layout);
        EXPECT_EQ(window.DisplayCheck()->m_state, 0);
        OnTheScreen shown{window};
        // Drops whatever was opened while the window was being set up, so that the lists compared
        // below hold just what the clicks did.
        harness.services.openedIds.clear();
        harness.services.closedIds.clear();
        // On the box's picture (its label lies over the rest of it).
        const UIWindow& box = *window.DisplayCheck();
        int x = 5, y = 5;
        box.ClientToScreen(&x, &y);
        ASSERT_EQ(pointer.Reached(x, y), &box);
        pointer.ClickAt(x, y);
        EXPECT_EQ(g_session.m_isQuestDisplayOn, 1);
        EXPECT_EQ(g_windowMgr.m_layout.questDisp.questDisplay, 1);
        EXPECT_EQ(harness.services.openedIds, std::vector<int>{204});
        pointer.ClickAt(x, y);
        EXPECT_EQ(g_session.m_isQuestDisplayOn, 0);
        EXPECT_EQ(harness.services.closedIds, std::vector<int>{204});
        // The second click has just cleared the flag, so it is set by hand for the next window to
        // find.
        g_session.m_isQuestDisplayOn = 1;
    }
    QUESTWNDINFO layout;
    UINewQuestWnd window;
    // Cleared before Open and not after it, because the display is opened while the window is
    // being set up.
    harness.services.openedIds.clear();
    Open(window, layout);
    EXPECT_EQ(window.DisplayCheck()->m_state, 1);
    EXPECT_EQ(harness.services.openedIds, std::vector<int>{204});  // the display comes with it
}

// --- The panels ---

TEST_F(QuestWindowsTest, TimeTextsTakeTheHoursModuloSixtyAndAStoredZeroHasNoDeadline) {
    QUEST_STATE_INFO ending = Held(1, 1);
    ending.m_endYear = 2027, ending.m_endMonth = 1, ending.m_endDay = 5, ending.m_endHour = 10, ending.m_endMinute = 30;
    const QUEST_STATE_INFO none = Held(1, 1);  // time 0 reads 1970
    // The limit is 90061000 ms: 25 hours, one minute and one second. Hours are not folded into
    // days, but they wrap at 60, so the 60 hours on the next line read 00.
    EXPECT_EQ(quest_info::LimitText(25 * 3600000 + 60000 + 1000, "L"), "L[25:01:01] ");
    EXPECT_EQ(quest_info::LimitText(60 * 3600000, "L"), "L[00:00:00] ");
    EXPECT_EQ(quest_info::LimitText(0, "L"), "");
    EXPECT_EQ(quest_info::DeadlineText(&ending, "D"), "D[2027/01/05 10:30]");
    EXPECT_EQ(quest_info::DeadlineText(&none, "D"), "");
    // A null record stands for a quest that is not held and gives an empty text, just as the 1970
    // date does.
    EXPECT_EQ(quest_info::DeadlineText(nullptr, "D"), "");
}

TEST_F(QuestWindowsTest, InformationPanelReadsTheTablesOrTheDisplayTableAndTheHeldCounts) {
    struct Case {
        const char* name;
        int quest;
        bool held;
        std::string title, hunt, time;
        bool startNpc;
    };
    const std::string limit = std::string(MsgStr(2194)) + "[25:01:01] ";
    // For a quest in the catalogue the hunt names come from there and only the counts from the
    // held record, matched by position. So the record's "Lantern Moth" with count 2 shows as "Pond
    // Frog(2)", and "Marsh Newt", for which the record has no entry, shows 0. A quest known only
    // to the display table takes name, count and needed number from the record: "Lantern
    // Moth(1/4)".
    const Case cases[] = {
        {"known, held", kHeldThird, true, "QUEST : Frogs of the Pond", "Pond Frog(2) \nMarsh Newt(0) \n", limit, true},
        {"known, not held", kHeldThird, false, "QUEST : Frogs of the Pond", "Pond Frog \nMarsh Newt \n", limit, true},
        {"held, known to the display table only", kUnknownHeld, true, "QUEST : Lost Lantern", "Lantern Moth(1/4) \n", "",
         false},
    };
    QUESTWNDINFO layout;
    UINewQuestWnd window;
    Open(window, layout);
    UIQuestInfoWnd& info = *window.InfoPanel();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_session.ClearQuestStateList();
        if (c.held) {
            QUEST_STATE_INFO quest = Held(uint32_t(c.quest), 1, {{"Lantern Moth", 4}});
            quest.m_huntCount[0] = c.quest == kHeldThird ? 2 : 1;
            Hold(quest);
        }
        // Forced, because the first two cases show the same quest and differ only in whether it is
        // held; unforced, the second would keep the first one's text.
        info.ShowQuest(c.quest, true);
        EXPECT_EQ(info.m_questId, c.quest);
        EXPECT_EQ(info.m_title->GetText(), c.title);
        const std::string hunt = c.hunt.empty() ? "" : std::string(" \n[") + MsgStr(2191) + "] \n" + c.hunt;
        EXPECT_NE(info.m_descriptionText.find(hunt), std::string::npos) << info.m_descriptionText;
        EXPECT_EQ(info.m_time->GetText(), c.time);
        EXPECT_TRUE(info.m_time->IsShow());  // shown also when empty
        EXPECT_EQ(info.m_startNpc->IsShow(), c.startNpc);
    }
    // The display table's summary is its fourth text.
    EXPECT_EQ(info.m_descriptionText.rfind("Find the keeper's lost lantern.", 0), 0u);
    // A quest nobody knows leaves the panel as it was; the same quest again
    // reads nothing unless forced.
    info.ShowQuest(4242, false);
    EXPECT_EQ(info.m_questId, kUnknownHeld);
    // Changes the session behind the panel's back. The unforced call that follows must still leave
    // the old count in the text, and the reread message must then bring in 3/4.
    g_session.FindQuestState(kUnknownHeld)->m_huntCount[0] = 3;
    info.ShowQuest(kUnknownHeld, false);
    EXPECT_EQ(info.m_descriptionText.find("(3/4)"), std::string::npos);
    info.SendMsg(nullptr, UIQuestInfoWnd::kMsgReread);
    EXPECT_NE(info.m_descriptionText.find("(3/4)"), std::string::npos);
}

TEST_F(QuestWindowsTest, PortraitsGuideToTheirCharacterOnlyWithAMap) {
    QUESTWNDINFO layout;
    UINewQuestWnd window;
    Open(window, layout);
    window.ShowQuestInfo(kHeldThird);
    window.OnDraw();
    OnTheScreen shown{window};
    struct Case {
        UIQuestInfoNpcWnd* panel;
        size_t requests;
    };
    // The recorded requests add up over both clicks, so the order matters: the end character,
    // whose map name is empty, comes first and must leave the list at 0; the start character then
    // makes it 1.
    for (const Case& c : {Case{window.InfoPanel()->m_endNpc, 0}, Case{window.InfoPanel()->m_startNpc, 1}}) {
        ASSERT_TRUE(c.panel->IsShow());
        std::string why;
        ASSERT_TRUE(pointer.Click(*c.panel, &why)) << why;
        EXPECT_EQ(navigation.requests.size(), c.requests);
    }
    const LinkNaviRequest& request = navigation.requests.at(0);
    // Map and position are those the fixture's catalogue gives the quest's start character.
    EXPECT_EQ(request.mapName, "tarnwick01");
    EXPECT_EQ(request.type, 2);
    EXPECT_EQ(request.flags, 5);
    EXPECT_EQ(request.flagByte, 0);
    EXPECT_EQ(request.x, kKeeperX);
    EXPECT_EQ(request.y, kKeeperY);
    EXPECT_EQ(request.id, 1002);
}

TEST_F(QuestWindowsTest, ListsScrollPastEighteenRows) {
    struct Case {
        int quests;
        bool scrolls;
        int maximum;
    };
    // The two counts on either side of the limit matter most: 18 rows still fit, and the
    // nineteenth gives one line to scroll, 19 - 18 = 1.
    for (const Case& c : {Case{0, false, 0}, Case{3, false, 0}, Case{18, false, 0}, Case{19, true, 1}}) {
        SCOPED_TRACE(c.quests);
        g_session.ClearQuestStateList();
        // The same id is held many times over. Neither the session's list nor the panel merges
        // equal ids, so each record makes its own row.
        for (int i = 0; i < c.quests; ++i) Hold(Held(uint32_t(i < 1 ? kHeldThird : kUnknownHeld), 1));
        UIQuestListWnd list;
        list.Setup(192, 370, 0);
        list.Rebuild();
        list.OnDraw();
        EXPECT_EQ(int(list.m_rows.size()), c.quests);
        EXPECT_EQ(list.m_canScroll, c.scrolls);
        EXPECT_EQ(list.m_scrollBar->m_maxPos, c.maximum);
        // Five lines are asked for, but the answer stops at the list's maximum: 1 with nineteen
        // rows and 0 while everything fits.
        EXPECT_EQ(list.SendMsg(nullptr, UIQuestListWnd::kMsgLine, 5), c.maximum);
    }
}

TEST_F(QuestWindowsTest, ChapterShowsHeldQuestsOutlinedAndMasksTheOthersButTheFirst) {
    // On hold, not in progress: the catalogue tree must name and outline a held quest in either
    // state.
    Hold(Held(kHeldThird, 0));
    QUESTWNDINFO layout;
    UINewQuestWnd window;
    Open(window, layout);
    window.SendMsg(nullptr, UINewQuestWnd::kMsgTab, 3);
    window.OnDraw();
    UIQuestListWnd& list = *window.ListPanel(3);
    ASSERT_EQ(list.m_episodes.size(), 1u);
    UIQuestFild& episode = *list.m_episodes[0];
    EXPECT_EQ(episode.m_title->GetText(), "Tarnwick Evenings(1)");
    OnTheScreen shown{window};
    std::string why;
    ASSERT_TRUE(pointer.Click(*episode.m_banner, &why)) << why;
    window.OnDraw();
    ASSERT_EQ(episode.m_chapters.size(), 2u);
    UIQuestItem& chapter = *episode.m_chapters[0];
    ASSERT_TRUE(pointer.Click(*chapter.m_caption, &why)) << why;
    window.OnDraw();
    list.OnDraw();

    struct Row {
        std::string shown;
        bool outlined;
        int clickable;
    };
    // Two rules give a row its name: being first in the chapter, held or not, and being held. Only
    // the held one is outlined, and the rows with neither are masked and carry 0 in
    // m_commandParam.
    const Row rows[] = {{"Lantern Rounds", false, 1}, {UIQuestItem::kMasked, false, 0}, {"Frogs of the Pond", true, 1},
                        {UIQuestItem::kMasked, false, 0}, {UIQuestItem::kMasked, false, 0}};
    ASSERT_EQ(chapter.m_quests.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(chapter.m_quests[i]->m_shownText, rows[i].shown);
        EXPECT_EQ(chapter.m_quests[i]->m_outlined, rows[i].outlined);
        EXPECT_EQ(chapter.m_quests[i]->m_commandParam, rows[i].clickable);
    }
    EXPECT_EQ(chapter.m_caption->m_caption, "By the Pond(1)");
    EXPECT_TRUE(chapter.m_caption->m_outlined);
    EXPECT_EQ(chapter.m_check->m_state, 1);
    // Eight rows: the episode, the opened chapter with its five quests, and the second chapter,
    // still closed. Episode and chapter rows have no id, while masked quests keep theirs, so the
    // id alone does not tell whether a row may be clicked.
    EXPECT_EQ(Ids(list), (std::vector<int>{UIWindow::kNoId, UIWindow::kNoId, kChapterFirst, 7102, kHeldThird, 7104, 7105,
                                           UIWindow::kNoId}));

    // Right clicks: the on-hold quest asks to go on (state 1), a masked row
    // sends nothing; then the quest in progress asks to go on hold.
    ASSERT_TRUE(pointer.Reached(Pointer::Centre(*chapter.m_quests[2]).x, Pointer::Centre(*chapter.m_quests[2]).y));
    pointer.RightClickAt(Pointer::Centre(*chapter.m_quests[2]).x, Pointer::Centre(*chapter.m_quests[2]).y);
    pointer.RightClickAt(Pointer::Centre(*chapter.m_quests[1]).x, Pointer::Centre(*chapter.m_quests[1]).y);
    // Only the session is changed and no list is told, so the second request comes out right only
    // if the state is read at the moment of the click.
    g_session.FindQuestState(kHeldThird)->m_isActive = 1;
    pointer.RightClickAt(Pointer::Centre(*chapter.m_quests[2]).x, Pointer::Centre(*chapter.m_quests[2]).y);
    // Three right clicks, two packets: the one on the masked row left nothing.
    ASSERT_EQ(Sent().size(), 2u);
    // The numbers are little-endian: B6 02 is packet 0x02B6 and BF 1B 00 00 is 0x1BBF, which is
    // 7103. The last byte is the state asked for, the opposite of the one the quest has.
    EXPECT_EQ(CaptureConnection::Hex(Sent()[0]), "B6 02 BF 1B 00 00 01");
    EXPECT_EQ(CaptureConnection::Hex(Sent()[1]), "B6 02 BF 1B 00 00 00");

    // A left click on a masked row shows nothing; on the held one, the quest.
    ASSERT_TRUE(pointer.Click(*chapter.m_quests[1], &why)) << why;
    EXPECT_EQ(window.InfoPanel()->m_questId, 0);
    ASSERT_TRUE(pointer.Click(*chapter.m_quests[2], &why)) << why;
    EXPECT_EQ(window.InfoPanel()->m_questId, kHeldThird);

    // Closing the episode closes its chapters; opened again they stay
    // closed, the check box as it was.
    ASSERT_TRUE(pointer.Click(*episode.m_banner, &why)) << why;
    EXPECT_FALSE(chapter.m_expanded);
    ASSERT_TRUE(pointer.Click(*episode.m_banner, &why)) << why;
    EXPECT_FALSE(chapter.m_expanded);
    EXPECT_EQ(chapter.m_check->m_state, 1);
    // The episode and its two closed chapters.
    EXPECT_EQ(list.m_rows.size(), 3u);

    // Rebuilt, the list starts collapsed and the former tree is out of sight.
    window.SendMsg(nullptr, UINewQuestWnd::kMsgRebuildList, 3);
    list.OnDraw();
    EXPECT_EQ(list.m_rows.size(), 1u);
    // These references were taken before the rebuild, so the list has to keep the former widgets
    // alive as well as hide them.
    EXPECT_FALSE(episode.IsShow());
    EXPECT_FALSE(chapter.IsShow());
    for (UITextButton* quest : chapter.m_quests) EXPECT_FALSE(quest->IsShow());
}

TEST_F(QuestWindowsTest, TitlesPastOneHundredFiftyPixelsAreShortenedWithTheirTooltip) {
    // The fixture returns an empty title when no mix of letters gives the exact width in the font
    // at hand; the test stops here then, as the limit could not be checked to the pixel.
    ASSERT_FALSE(title150.empty());
    ASSERT_FALSE(title151.empty());
    Hold(Held(kWide150, 1));
    Hold(Held(kWide151, 1));
    QUESTWNDINFO layout;
    UINewQuestWnd window;
    Open(window, layout);
    const UIQuestListWnd& list = *window.ListPanel(0);
    ASSERT_EQ(list.m_rows.size(), 2u);
    // Rows follow the order in which the quests were held, so the title of 150 pixels, which just
    // fits, comes first and the one a single pixel wider second.
    const auto* whole = static_cast<const UITextButton*>(list.m_rows[0].first);
    const auto* cut = static_cast<const UITextButton*>(list.m_rows[1].first);
    EXPECT_EQ(whole->m_shownText, title150);
    EXPECT_TRUE(whole->m_tooltip.empty());
    EXPECT_NE(cut->m_shownText, title151);
    EXPECT_NE(cut->m_shownText.find("..."), std::string::npos);
    EXPECT_EQ(cut->m_tooltip, title151);
    EXPECT_EQ(cut->m_w, quest_list::kTitleLimit);
}

// --- The quest display ---

TEST_F(QuestWindowsTest, DisplayTextsSummaryCutAndHuntLines) {
    // 40 bytes with a colour code: 30 bytes and "..."; a double-byte
    // character across byte 30 is left out whole.
    const std::string plain40 = "^FF0000" + std::string(40, 'a');
    // The colour code neither counts towards the 30 bytes nor appears in the result.
    EXPECT_EQ(quest_display::Summary(plain40.c_str()), std::string(30, 'a') + "...");
    // The two-byte character takes bytes 30 and 31, so a plain cut after 30 would keep half of it;
    // the expected text ends after the 29 letters before it.
    const std::string wide = std::string(29, 'a') + "\xB0\xA1" + std::string(9, 'b');
    const int codePage = g_codePage;
    // The global code page decides which bytes start a double-byte character. It is put back after
    // the check so that other tests see their own value.
    g_codePage = 949;
    EXPECT_EQ(quest_display::Summary(wide.c_str()), std::string(29, 'a') + "...");
    g_codePage = codePage;
    EXPECT_EQ(quest_display::Summary("short"), "short");
    EXPECT_EQ(quest_display::Summary(nullptr), "");
    EXPECT_EQ(quest_display::UnknownTitle(1234), "\xBE\xCB \xBC\xF6 \xBE\xF8\xB4\xC2 \xC4\xF9\xBD\xBA\xC6\xAE, ID=1234");

    QUEST_STATE_INFO quest = Held(kHeldThird, 1, {{"Pond Frog", 3}});
    quest.m_huntCount[0] = 3;
    // Once the count reaches the number needed, a message text takes the place of the figures.
    EXPECT_EQ(quest_display::HuntLine(quest, 0), std::string("Pond Frog ( ") + MsgStr(2030) + " )");
    quest.m_huntCount[0] = 1;
    EXPECT_EQ(quest_display::HuntLine(quest, 0), "Pond Frog ( 1 / 3 )");
}

TEST_F(QuestWindowsTest, DisplayDrawsFiveMarkedQuestsAndItsMenuReachesOnlyTitles) {
    // Six marked quests, plain: five are laid out 40 pixels apart.
    for (int i = 0; i < 6; ++i) Hold(Held(uint32_t(kUnknownHeld), 1));
    // Held but on hold, so it must take no place among the titles.
    Hold(Held(kHeldThird, 0));  // not marked
    struct Case {
        int y, hit;
    };
    // Titles start every 40 pixels and answer on their first 11 rows: 10 still hits the first and
    // 11 hits nothing. The fifth begins at 160; 200 is where a sixth would begin, and although six
    // quests are marked it must miss.
    for (const Case& c : {Case{0, 0}, Case{10, 0}, Case{11, -1}, Case{40, 1}, Case{160, 4}, Case{200, -1}}) {
        SCOPED_TRACE(c.y);
        EXPECT_EQ(UIQuestDisplay::HitQuest(c.y), c.hit);
    }
    g_session.m_isQuestDisplayOn = 1;
    UIQuestDisplay display;
    display.Create(UIQuestDisplay::kWidth, UIQuestDisplay::kHeight);
    display.Move(700, 150);
    EXPECT_EQ(display.m_highlightQuestId, -1);
    EXPECT_EQ(display.m_hoverIndex, -1);
    // The display lets clicks through, yet the right click on a title further down must still
    // reach it.
    EXPECT_TRUE(display.IsClickThrough());
    OnTheScreen shown{display};
    harness.services.openedIds.clear();
    pointer.RightClickAt(710, 150 + 11);  // 11 pixels below the first title's top
    EXPECT_EQ(display.m_hoverIndex, -1);
    EXPECT_TRUE(harness.services.openedIds.empty());
    // 45 pixels down is 5 into the second title, 45 - 40, hence index 1.
    pointer.RightClickAt(710, 150 + 45);
    EXPECT_EQ(display.m_hoverIndex, 1);
    // All six marked quests share this id, so it is the hover index, not the highlighted id, that
    // tells which title was hit.
    EXPECT_EQ(display.m_highlightQuestId, kUnknownHeld);  // the hovered quest is highlighted
    EXPECT_EQ(harness.services.openedIds, std::vector<int>{18});
    ASSERT_EQ(display.m_menuItems.size(), 2u);
    // The mark switch sends the quest with its mark toggled.
    display.SendMsg(nullptr, UIQuestDisplay::kMsgMenuChoice, 1);
    ASSERT_EQ(Sent().size(), 1u);
    // 3F 1F 00 00 is 0x1F3F, or 7999, and the closing 00 takes the mark off a quest that had it.
    EXPECT_EQ(CaptureConnection::Hex(Sent()[0]), "B6 02 3F 1F 00 00 00");
    display.SendMsg(nullptr, UIQuestDisplay::kMsgMenuChoice, 0);
    EXPECT_EQ(harness.services.openedIds.back(), 205);
}

// --- The quest list window ---

TEST_F(QuestWindowsTest, QuestListWindowDefaultsPicksRowsAndSwitchesQuests) {
    // The three records differ in what the tabs make of them: 1234 is in no table, 7999 is on hold
    // and must be left out of the in-progress tab, and 7102 therefore becomes that tab's second
    // row.
    Hold(Held(1234, 1));
    Hold(Held(kUnknownHeld, 0));
    Hold(Held(7102, 1));
    QUESTWNDINFO layout;
    layout.curTab = 7;  // invalid: the defaults
    UIQuestWnd window;
    window.m_id = UIQuestWnd::kWindowId;
    // Made larger than the default on purpose of the check below: the layout message with an
    // invalid tab must bring it to 280 x 206.
    window.Create(600, 422);
    window.Move(0, 120);
    window.SendMsg(nullptr, UIQuestWnd::kMsgLayout, reinterpret_cast<intptr_t>(&layout));
    EXPECT_EQ(window.m_x, 0);
    EXPECT_EQ(window.m_y, 120);
    EXPECT_EQ(window.m_w, 280);
    EXPECT_EQ(window.m_h, 206);
    EXPECT_EQ(window.m_rows, 4);
    struct Case {
        int y;
        uint32_t quest;
    };
    // The first row answers down to 59 and the second starts at 60, where 7102 is found because
    // the on-hold quest between them is skipped.
    for (const Case& c : {Case{17, 1234}, Case{59, 1234}, Case{60, 7102}}) {
        SCOPED_TRACE(c.y);
        const QUEST_STATE_INFO* picked = window.PickRow(c.y);
        ASSERT_NE(picked, nullptr);
        EXPECT_EQ(picked->m_questId, c.quest);
    }
    // Another 40 pixels down would be a third row, and just two quests are in progress.
    EXPECT_EQ(window.PickRow(100), nullptr);
    // A quest the display table lacks shows its id and state.
    EXPECT_EQ(quest_rows::RowText(Held(1234, 1)), "ID=1234 , active=1");
    EXPECT_EQ(quest_rows::RowText(Held(kUnknownHeld, 0)), "Lost Lantern");
    // Through the pointer: a right click on the second row switches it.
    OnTheScreen shown{window};
    pointer.RightClickAt(window.m_x + 150, window.m_y + 70);
    ASSERT_EQ(Sent().size(), 1u);
    // BE 1B 00 00 is 7102, and the final 00 asks for a quest in progress to go on hold.
    EXPECT_EQ(CaptureConnection::Hex(Sent()[0]), "B6 02 BE 1B 00 00 00");
    // The right click also selects the row it switches.
    EXPECT_EQ(window.m_selectedQuest, 7102);
    // The on-hold tab asks for the quest to go on.
    window.SendMsg(nullptr, UIQuestWnd::kMsgTab, 1);
    // The request above was only recorded and changed nothing in the session, so 7102 is still in
    // progress and 7999 is the one row of this tab.
    pointer.RightClickAt(window.m_x + 150, window.m_y + 30);
    ASSERT_EQ(Sent().size(), 2u);
    EXPECT_EQ(CaptureConnection::Hex(Sent()[1]), "B6 02 3F 1F 00 00 01");
    // A double click and the view button ask for the detail window.
    harness.services.openedIds.clear();
    pointer.DoubleClickAt(window.m_x + 150, window.m_y + 30);
    std::string why;
    ASSERT_TRUE(pointer.ClickControl(window, UIQuestWnd::kCmdView, &why)) << why;
    // One entry from the double click and one from the button.
    EXPECT_EQ(harness.services.openedIds, (std::vector<int>{135, 135}));
}

} // namespace
