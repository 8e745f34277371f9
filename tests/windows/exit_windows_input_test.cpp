// The exit windows reached as a person reaches them, with the client's
// window input, its exit-window adapter and a running game mode: Escape
// opens the escape window in the form the character's life gives; a click
// on a button of the quit, restart, rebirth or escape window makes the game
// mode send its request to the zone server, byte for byte; every request
// for the notice box makes a new one.
#include <gtest/gtest.h>

#include <vector>

#include "../game/fake_move_services.h"
#include "../game/game_services_fixture.h"
#include "app/adapters/ui/client_exit_window_neighbours.h"
#include "platform/window/keys.h"
#include "shell/mode_mgr.h"
#include "shell/neighbour_slot.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/manager/ui_window_registry.h"
#include "windows/client_input_fixture.h"
#include "windows/hud/exit_boxes.h"
#include "windows/hud/exit_esc_option_wnd.h"
#include "windows/hud/notice_box_wnd.h"
#include "windows/window_harness.h"

namespace {

using Bytes = std::vector<uint8_t>;

class ExitWindowsInputTest : public gametest::GameServicesTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(input.Open(harness));
        m_previousMode = g_modeMgr.m_curMode, m_previousType = g_modeMgr.m_curModeType;
        g_modeMgr.m_curMode = mode.get(), g_modeMgr.m_curModeType = CModeMgr::kGameMode;
        RegisterExitWindows();
        RegisterNoticeConfirmWindow();
        Sent();
    }
    void TearDown() override {
        input.Close();
        UnregisterExitWindows();
        UnregisterWindowConstructor(UINoticeConfirmWnd::kWindowId);
        g_modeMgr.m_curMode = m_previousMode, g_modeMgr.m_curModeType = m_previousType;
    }
    void PressEscape() {
        platform::Event key;
        key.type = platform::EventType::KeyDown;
        key.key = platform::keys::kEscape;
        input.backend.lastWindow->PushEvent(key);
        key.type = platform::EventType::KeyUp;
        input.backend.lastWindow->PushEvent(key);
        PumpWindowMessages();
    }
    // A click on the button of that control id in an open window; the
    // closes it asks of the window services go to the manager, as the
    // client's services hand them on.
    void ClickButton(UIWindow& window, int control) {
        for (UIWindow* child : window.m_children)
            if (child->m_id == control) {
                input.Click(window.m_x + child->m_x + 5, window.m_y + child->m_y + 5);
                for (int id : harness.services.closedIds) g_windowMgr.CloseWindowById(id);
                harness.services.closedIds.clear();
                return;
            }
        ADD_FAILURE() << "no button " << control;
    }

    gametest::FakeMoveServices moves;
    windows_test::WindowHarness harness;
    windows_test::BuiltInMessages messages;
    windows_test::ClientInput input;
    ClientExitWindowNeighbours exitNeighbours;
    shell::ScopedInstall<IExitWindowNeighbours> installed{&exitNeighbours};
    CMode* m_previousMode = nullptr;
    int m_previousType = 0;
};

TEST_F(ExitWindowsInputTest, EscapeOpensTheEscapeWindowInTheFormOfTheCharactersLife) {
    PressEscape();
    auto* alive = dynamic_cast<UIEscOptionWnd*>(g_windowMgr.FindWindowById(UIEscOptionWnd::kWindowId));
    ASSERT_NE(alive, nullptr);
    EXPECT_EQ(alive->m_layoutMode, UIEscOptionWnd::kAlive);
    EXPECT_EQ(alive->m_h, 162);
    // Its cancel button closes it.
    ClickButton(*alive, 148);
    EXPECT_EQ(g_windowMgr.FindWindowById(UIEscOptionWnd::kWindowId), nullptr);

    mode->m_isPlayerDead = 1;
    PressEscape();
    auto* dead = dynamic_cast<UIEscOptionWnd*>(g_windowMgr.FindWindowById(UIEscOptionWnd::kWindowId));
    ASSERT_NE(dead, nullptr);
    EXPECT_EQ(dead->m_layoutMode, UIEscOptionWnd::kDead);
    EXPECT_EQ(dead->m_h, 70);
}

TEST_F(ExitWindowsInputTest, AClickOnAButtonMakesTheGameModeSendItsRequest) {
    const struct {
        int window, control;
        Bytes packet;
    } rows[] = {
        {UIQuitWnd::kWindowId, 184, {0x8A, 0x01, 0x00, 0x00}},  // leave the game
        {UIQuitWnd::kWindowId, 183, {0xB2, 0x00, 0x01}},        // back to character selection
        {UIRestartWnd::kWindowId, 183, {0xB2, 0x00, 0x00}},     // restart
        {UIRebirthWnd::kWindowId, 316, {0x92, 0x02}},           // rebirth on the spot
        {UIEscOptionWnd::kWindowId, 214, {0x8A, 0x01, 0x00, 0x00}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << "window " << row.window << ", control " << row.control);
        UIWindow* window = g_windowMgr.OpenWindowById(row.window);
        ASSERT_NE(window, nullptr);
        ClickButton(*window, row.control);
        EXPECT_EQ(Sent(), row.packet);
        EXPECT_EQ(g_windowMgr.FindWindowById(row.window), nullptr);
    }
}

TEST_F(ExitWindowsInputTest, EveryRequestForTheNoticeBoxMakesANewOne) {
    UIWindow* first = g_windowMgr.OpenWindowById(UINoticeConfirmWnd::kWindowId);
    UIWindow* second = g_windowMgr.OpenWindowById(UINoticeConfirmWnd::kWindowId);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->m_x, second->m_x);
    EXPECT_EQ(first->m_y, second->m_y);
}

} // namespace
