// The quest windows under the client's own wiring on the null platform: the
// window manager makes the quest window by its id (as the menu bar, the hot
// key and the notice buttons ask for it), with its lists and information
// panel, and its display box opens and closes the quest display; the quest
// list window opens by its id as well.
#include <gtest/gtest.h>

#include "app/client_wiring.h"
#include "platform/window/null_backend.h"
#include "session/session.h"
#include "text/msg_str.h"
#include "ui/controls/ui_check_radio.h"
#include "ui/manager/ui_window_mgr.h"
#include "windows/quest/new_quest_wnd.h"
#include "windows/quest/quest_display.h"
#include "windows/quest/quest_wnd.h"

namespace {

TEST(ClientQuestWindows, TheManagerMakesThemByTheirIds) {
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

} // namespace
