// The quest windows under the client's own wiring on the null platform: the
// window manager makes the quest window by its id (as the menu bar, the hot
// key and the notice buttons ask for it), with its lists and information
// panel, and its display box opens and closes the quest display; the quest
// list window opens by its id as well.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/client_wiring.h"
#include "platform/window/null_backend.h"
#include "session/session.h"
#include "support/scoped_session.h"
#include "text/msg_str.h"
#include "ui/controls/ui_check_radio.h"
#include "ui/manager/ui_window_mgr.h"
#include "windows/quest/entry_queue_list.h"
#include "windows/quest/entry_queue_mgr.h"
#include "windows/quest/entry_queue_wnds.h"
#include "windows/quest/new_quest_wnd.h"
#include "windows/quest/quest_display.h"
#include "windows/quest/quest_wnd.h"

namespace {

TEST(ClientQuestWindows, TheManagerMakesThemByTheirIds) {
    support::ScopedSession sessionKept;  // first: the session is put back after the rest goes
    platform::NullBackend backend;
    ClientWiring wiring(backend);
    wiring.Install();
    LoadMsgStringTable();
    g_session.ClearQuestStateList();
    g_session.m_isQuestDisplayOn = 0;

    auto* quest = dynamic_cast<UINewQuestWnd*>(g_windowMgr.OpenWindowById(window_ids::kNewQuestWnd));
    ASSERT_NE(quest, nullptr);
    EXPECT_EQ(g_windowMgr.FindWindowById(window_ids::kNewQuestWnd), quest);
    EXPECT_EQ(FindNewQuestWnd(), quest);
    EXPECT_EQ(quest->m_w, 600);
    EXPECT_NE(quest->ListPanel(0), nullptr);
    EXPECT_NE(quest->InfoPanel(), nullptr);
    // A second request shows the same window.
    EXPECT_EQ(g_windowMgr.OpenWindowById(window_ids::kNewQuestWnd), quest);

    // The display box: set, the display is made; clear, it goes.
    quest->DisplayCheck()->SetCheck(1);
    EXPECT_EQ(g_session.m_isQuestDisplayOn, 1);
    auto* display = dynamic_cast<UIQuestDisplay*>(g_windowMgr.FindWindowById(window_ids::kQuestDisplayWnd));
    ASSERT_NE(display, nullptr);
    EXPECT_TRUE(display->IsShow());
    quest->DisplayCheck()->SetCheck(0);
    EXPECT_EQ(g_session.m_isQuestDisplayOn, 0);
    g_windowMgr.PurgeDeletedWindows();
    EXPECT_EQ(g_windowMgr.FindWindowById(window_ids::kQuestDisplayWnd), nullptr);

    // Made again while the switch is off, the display stays hidden.
    g_windowMgr.OpenWindowById(window_ids::kQuestDisplayWnd);
    display = dynamic_cast<UIQuestDisplay*>(g_windowMgr.FindWindowById(window_ids::kQuestDisplayWnd));
    ASSERT_NE(display, nullptr);
    EXPECT_FALSE(display->IsShow());
    g_windowMgr.OpenWindowById(window_ids::kQuestDisplayWnd);
    EXPECT_FALSE(display->IsShow());

    EXPECT_TRUE(g_windowMgr.CloseWindowById(window_ids::kNewQuestWnd));
    EXPECT_NE(dynamic_cast<UIQuestWnd*>(g_windowMgr.OpenWindowById(window_ids::kQuestWnd)), nullptr);
    EXPECT_TRUE(g_windowMgr.CloseWindowById(window_ids::kQuestWnd));
    g_windowMgr.CloseWindowById(window_ids::kQuestDisplayWnd);
    g_windowMgr.PurgeDeletedWindows();
}

// The battleground queue's windows by their ids under the wiring: the list
// at its layout's place with the listed battleground current, the stand-by
// window the first queue packet opens, the call window and the rules.
TEST(ClientQuestWindows, TheEntryQueueWindowsOpenByTheirIds) {
    support::ScopedSession sessionKept;  // first: the session is put back after the rest goes
    platform::NullBackend backend;
    ClientWiring wiring(backend);
    wiring.Install();
    LoadMsgStringTable();
    EntryQueueList().Clear();
    ENTRY_QUEUE_INFO field;
    field.m_id = 1;
    std::snprintf(field.m_text1, sizeof field.m_text1, "%s", "reedmarsh");
    std::snprintf(field.m_text2, sizeof field.m_text2, "%s", "Reedmarsh Skirmish");
    EntryQueueList().AddEntryQueue(field);
    ASSERT_TRUE(CEntryQueueMgr::CreateInstance());
    CEntryQueueMgr& queue = *CEntryQueueMgr::GetInstance();

    auto* list = dynamic_cast<UIEntryQueueWnd*>(g_windowMgr.OpenWindowById(window_ids::kEntryQueueWnd));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->m_w, 350);
    EXPECT_EQ(list->ListBox()->m_items, std::vector<std::string>{"Reedmarsh Skirmish"});
    EXPECT_EQ(queue.Current(), EntryQueueList().Find(1));
    queue.OnWaitStatus("reedmarsh", 3);
    auto* standBy = dynamic_cast<UIEntryQueueStandByWnd*>(g_windowMgr.FindWindowById(window_ids::kEntryQueueStandByWnd));
    ASSERT_NE(standBy, nullptr);
    EXPECT_EQ(standBy->QueueNumber(), 3);
    queue.OnEntryRequest("reedmarsh", "ferry-bell");
    UIWindow* call = g_windowMgr.FindWindowById(window_ids::kEntryQueueRequestWnd);
    EXPECT_NE(dynamic_cast<UIEntryQueueRequestWnd*>(call), nullptr);
    // Both show at their own size at the call's place, their buttons on
    // them (the window table's row made them 0 x 0 at the corner once).
    struct Shown {
        UIWindow* window;
        int w, h;
    };
    for (const Shown& s : {Shown{standBy, 280, 120}, Shown{call, 300, 250}}) {
        if (!s.window) continue;
        SCOPED_TRACE(s.window->m_id);
        EXPECT_EQ(s.window->m_w, s.w);
        EXPECT_EQ(s.window->m_h, s.h);
        EXPECT_EQ(s.window->m_x, 185 + (g_windowMgr.m_screenWidth - 640) / 2);
        EXPECT_EQ(s.window->m_y, 180 + (g_windowMgr.m_screenHeight - 480) / 2);
        for (UIWindow* child : s.window->m_children)
            if (child->m_id >= 0 && child->m_id < 2) {
                EXPECT_LE(child->m_x + child->m_w, s.window->m_w) << "button " << child->m_id;
                EXPECT_LE(child->m_y + child->m_h, s.window->m_h) << "button " << child->m_id;
            }
    }
    auto* help = dynamic_cast<UIEntryQueueHelpWnd*>(g_windowMgr.OpenWindowById(window_ids::kEntryQueueHelpWnd));
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->m_w, 280);
    for (int id : {window_ids::kEntryQueueWnd, window_ids::kEntryQueueStandByWnd, window_ids::kEntryQueueRequestWnd,
                   window_ids::kEntryQueueHelpWnd})
        g_windowMgr.CloseWindowById(id);
    g_windowMgr.PurgeDeletedWindows();
    CEntryQueueMgr::DestroyInstance();
    EntryQueueList().Clear();
}

} // namespace
