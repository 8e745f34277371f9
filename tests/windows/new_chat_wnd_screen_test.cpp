// The main chat window on the real device, drawn through the window
// manager's draw list over a white scene: the translucent text area, a
// chat line in its colour in the tab "All" and, after a click on "Talk"
// through the manager's mouse pass, there too; a system line only in "All".
// A tab torn off shows its own lines in its window, and the message filter
// draws each row's on or off picture.
#include <gtest/gtest.h>

#include "../ui/fake_window_mgr_input.h"
#include "data/lua/sub_chat_wnd_info.h"
#include "render/gl_fixture.h"
#include "render/screen_prims.h"
#include "session/session.h"
#include "ui/controls/ui_tab_control.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/window/snap_mgr.h"
#include "windows/manager_window_services.h"
#include "windows/social/chat/chat_window_duties.h"
#include "windows/social/chat/new_chat_wnd.h"
#include "windows/social/chat/battle_msg_option_wnd.h"
#include "windows/social/chat/sub_chat_his_wnd.h"
#include "windows/window_harness.h"
#include "shell/ui_messages.h"
#include "support/scoped_session.h"

namespace {

constexpr uint32_t kChatGreen = 0x00FF00;   // 0x00BBGGRR and 0xRRGGBB alike
constexpr uint32_t kSystemBlue = 0xFF0000;  // 0x00BBGGRR: blue
constexpr uint32_t kSystemBlueRgb = 0x0000FF;

class NewChatWndScreenTest : public GlDeviceTest {
    support::ScopedSession m_sessionKept;  // first member: the session is put back after the rest goes
protected:
    void SetUp() override {
        GlDeviceTest::SetUp();
        ClearSubChatWndLists();
        const int32_t all = AddSubChatWnd("On", "All", 0, 0, 0, 0);
        for (int position = 1; position <= 21; ++position) SetSubChatWndOption("On", all, position, true);
        const int32_t talk = AddSubChatWnd("On", "Talk", 0, 0, 0, 0);
        for (int position = 2; position <= 5; ++position) SetSubChatWndOption("On", talk, position, true);
        g_session.SetPlayerName("Cyd");
        shell::Install<IWindowServices>(&services);
        shell::Install<IWindowMgrInputNeighbours>(&input);
        shell::Install<IWindowMgrNeighbours>(&modes);
        InstallWindowMgrOwners({.chat = &duties});
        services.screenWidth = kWidth, services.screenHeight = kHeight;
        mgr.SetScreenSize(kWidth, kHeight);
        mgr.m_layout.chatWndStatus = 2;
        RegisterNewChatWnd(mgr);
        chat = dynamic_cast<UINewChatWnd*>(mgr.OpenWindowById(UINewChatWnd::kWindowId));
    }
    void TearDown() override {
        mgr.DestroyAllWindows();
        g_snapMgr.Clear();
        UnregisterNewChatWnd();
        InstallWindowMgrOwners({});
        shell::Install<IWindowMgrNeighbours>(nullptr);
        shell::Install<IWindowMgrInputNeighbours>(nullptr);
        shell::Install<IWindowServices>(nullptr);
        ClearSubChatWndLists();
        GlDeviceTest::TearDown();
    }
    std::vector<uint32_t> Frame() {
        m_renderer->Clear(true);
        DrawFilledRect(0, 0, kWidth, kHeight, 0xFFFFFFFF);  // the scene
        mgr.DrawAllWindows();
        EXPECT_TRUE(m_renderer->DrawScene());
        return ReadBack();
    }
    // Pixels of that colour in the history area of the window.
    int Count(const std::vector<uint32_t>& px, uint32_t rgb) {
        int n = 0;
        for (int y = chat->m_y + 18; y < chat->m_y + chat->m_h - 24 && y < kHeight; ++y)
            for (int x = 5; x < kWidth; ++x) n += NearRgb(At(px, x, y), rgb, 40) ? 1 : 0;
        return n;
    }
    void Say(const char* text, uint32_t colour, int type) {
        mgr.DispatchUiMessage(ui_msg::kChatLine, reinterpret_cast<intptr_t>(text), colour, type);
    }

    windows_test::WindowHarness harness;
    windows_test::BuiltInMessages messages;
    UIWindowMgr mgr;
    windows_test::ManagerWindowServices services{mgr, &harness.services};
    FakeWindowMgrInput input;
    FakeWindowMgrModes modes;
    ChatWindowDuties duties{&mgr};
    UINewChatWnd* chat = nullptr;
};

TEST_F(NewChatWndScreenTest, LinesShowInTheTabsWhoseFiltersTakeThemOverTheShadedTextArea) {
    ASSERT_NE(chat, nullptr);
    ASSERT_EQ(chat->m_y + chat->m_h, kHeight);  // at the bottom of the screen
    Say("Ann : hello there", kChatGreen, 1);
    Say("The gate opens at dawn", kSystemBlue, 0);
    std::vector<uint32_t> px = Frame();
    EXPECT_GT(Count(px, kChatGreen), 20);
    EXPECT_GT(Count(px, kSystemBlueRgb), 20);
    // The text area's shade (0x66 of black) over the white scene, below the
    // last line; above the window the scene is untouched.
    const int shadeY = chat->m_y + chat->m_h - 30;
    EXPECT_TRUE(Near(At(px, 100, shadeY), 153, 153, 153, 12)) << std::hex << At(px, 100, shadeY);
    EXPECT_TRUE(Near(At(px, 100, chat->m_y - 4), 255, 255, 255, 4)) << std::hex << At(px, 100, chat->m_y - 4);

    // A press and release on the second tab of the strip.
    const int tabX = chat->m_x + chat->Tabs()->m_x + chat->Tabs()->GetTabOffset(1) + 6;
    const int tabY = chat->m_y + chat->Tabs()->m_y + 8;
    input.Frame(tabX, tabY);
    mgr.HandleMouseInput();
    input.Frame(tabX, tabY, 1);
    mgr.HandleMouseInput();
    input.Frame(tabX, tabY, 3);
    mgr.HandleMouseInput();
    ASSERT_EQ(chat->CurrentTab(), 1);
    px = Frame();
    EXPECT_GT(Count(px, kChatGreen), 20);
    EXPECT_EQ(Count(px, kSystemBlueRgb), 0);
}

TEST_F(NewChatWndScreenTest, ATornOffTabShowsItsOwnLinesAndTheFilterItsPictures) {
    ASSERT_NE(chat, nullptr);
    g_session.m_canDragWnd = 1;
    chat->Tabs()->SelectTab(1);
    chat->SendMsg(nullptr, UIWindow::kMsgCommand, UINewChatWnd::kCmdDetachTab);
    g_session.m_canDragWnd = 0;
    ASSERT_EQ(mgr.m_subChatWindows.size(), 1u);
    auto* sub = dynamic_cast<UISubChatHisWnd*>(mgr.m_subChatWindows.begin()->second);
    ASSERT_NE(sub, nullptr);
    sub->Move(0, 0);
    // Only the torn-off window on the scene: the chat window itself hidden.
    chat->UIFrameWnd::SetShow(false);
    Say("Ann : hello there", kChatGreen, 1);
    Say("The gate opens at dawn", kSystemBlue, 0);
    std::vector<uint32_t> px = Frame();
    auto count = [&](uint32_t rgb, int top, int bottom) {
        int n = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < kWidth; ++x) n += NearRgb(At(px, x, y), rgb, 40) ? 1 : 0;
        return n;
    };
    EXPECT_GT(count(kChatGreen, 20, sub->m_h - 15), 20);
    EXPECT_EQ(count(kSystemBlueRgb, 0, kHeight), 0);

    // Its filter: "Talk" shows positions 2 to 5, so row 0 is off and row 1 on.
    sub->SendMsg(nullptr, UIWindow::kMsgCommand, UISubChatHisWnd::kCmdFilter);
    UIWindow* filter = mgr.FindWindowById(window_ids::kBattleMsgFilterWnd);
    ASSERT_NE(filter, nullptr);
    filter->Move(0, 0);
    px = Frame();
    auto picture = [&](int row) {
        std::vector<uint32_t> cells;
        for (int y = 22 + 20 * row; y < 22 + 20 * row + 8; ++y)
            for (int x = 27; x < 35; ++x) cells.push_back(At(px, x, y));
        return cells;
    };
    EXPECT_NE(picture(0), picture(1));
    EXPECT_EQ(picture(1), picture(2));
}

} // namespace
