// The messenger on the real device (offscreen GL): the party tab with the
// leader's mark and a member's HP gauge filled to its share, the friends tab
// with an online friend's mark; a chat room window with its member list.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "../render/gl_fixture.h"
#include "../data/data_test_env.h"
#include "files/file_error.h"
#include "session/session.h"
#include "ui/fixed_width_fonts.h"
#include "ui/gauges/ui_gauges.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/controls/ui_chat_his_box.h"
#include "ui/window/snap_mgr.h"
#include "windows/social/chatroom/chat_room_wnd.h"
#include "windows/social/messenger/messenger_group_wnd.h"
#include "windows/window_harness.h"
#include "support/scoped_session.h"

namespace party_messenger_screen_test {
namespace {

using Gl = GlDevice;
using windows_test::WindowHarness;

// Every member is on screen with half its HP.
struct HalfHpWorld final : social::ISocialWindowNeighbours {
    bool ActorHp(int32_t, int* hp, int* maxHp) override {
        *hp = 50;
        *maxHp = 100;
        return true;
    }
    void TargetMemberForSkill(int32_t) override {}
    void SendPacket(const uint8_t*, int) override {}
};

void NoFileErrors(const std::string&) {}

// 0xAABBGGRR as 0xRRGGBB.
uint32_t Rgb(uint32_t drawn) { return ((drawn & 0xFF) << 16) | (drawn & 0xFF00) | ((drawn >> 16) & 0xFF); }

MEMBER_INFO Member(int32_t aid, const char* name, int role) {
    MEMBER_INFO m;
    m.m_isFound = 1;
    m.m_aid = aid;
    m.m_name = name;
    m.m_role = role;
    return m;
}

class MessengerScreenTest : public ::testing::Test {
    support::ScopedSession m_sessionKept;  // first member: the session is put back after the rest goes
protected:
    static void SetUpTestSuite() { Gl::Open(); }
    static void TearDownTestSuite() { Gl::Close(); }

    void SetUp() override {
        ASSERT_NE(Gl::Renderer(), nullptr) << Gl::Error();
        previousFileErrors = SetFileErrorHandler(&NoFileErrors);
        g_windowMgr.SetScreenSize(Gl::kWidth, Gl::kHeight);
        RegisterMessengerWindows(g_windowMgr);
        g_session.m_aid = 2001;
        g_session.AddPartyMember(Member(2002, "Corwen Ashby", 0));
        g_session.AddPartyMember(Member(2003, "Brannoc Vell", 1));
        g_session.AddFriend(Member(3001, "Tamsin Weir", 1));
    }
    void TearDown() override {
        harness.services.focus = nullptr;
        g_windowMgr.DestroyAllWindows();
        g_snapMgr.Clear();
        UnregisterMessengerWindows();
        g_session.ClearPartyList();
        g_session.ClearFriendList();
        SetFileErrorHandler(previousFileErrors);
        Gl::Renderer()->ClearRenderList();
        Gl::Renderer()->FlushRenderList();
    }
    std::vector<uint32_t> Frame(UIWindow& window, int x = 0, int y = 0) {
        window.m_x = x, window.m_y = y;
        window.InvalidateAll();
        Gl::Renderer()->Clear(true);
        g_windowMgr.DrawAllWindows();
        EXPECT_TRUE(Gl::Renderer()->DrawScene());
        return Gl::ReadBack();
    }

    WindowHarness harness;
    windows_test::BuiltInMessages messages;
    FixedWidthFonts fonts;
    HalfHpWorld world;
    shell::ScopedInstall<social::ISocialWindowNeighbours> installWorld{&world};
    datatest::FakeText text;
    FileErrorHandler previousFileErrors = nullptr;
};

TEST_F(MessengerScreenTest, BothTabsShowTheirMarksAndThePartyItsGauges) {
    auto* window = static_cast<UIMessengerGroupWnd*>(g_windowMgr.OpenWindowById(window_ids::kMessengerGroupWnd));
    ASSERT_NE(window, nullptr);
    window->SendMsg(nullptr, UIWindow::kMsgCommand, UIMessengerGroupWnd::kTab, 2);
    std::vector<uint32_t> px = Frame(*window);
    const uint32_t leader = WindowHarness::ColourOf("basic_interface\\grp_leader.bmp");
    const uint32_t online = WindowHarness::ColourOf("basic_interface\\grp_online.bmp");
    // Row 0 leads: its mark at (4, 21); row 1's plain mark at (4, 44).
    EXPECT_TRUE(NearRgb(Gl::At(px, 9, 26), leader)) << std::hex << Gl::At(px, 9, 26);
    EXPECT_TRUE(NearRgb(Gl::At(px, 9, 49), online)) << std::hex << Gl::At(px, 9, 49);
    // Row 1's gauge at (25, 60), 60 x 5: the bar fills its left half only.
    const UIPcGage* gauge = window->Gauge(1);
    ASSERT_EQ(gauge->m_x, 25);
    ASSERT_EQ(gauge->m_y, 60);
    EXPECT_TRUE(NearRgb(Gl::At(px, 30, 62), Rgb(gauge->m_colors.bar))) << std::hex << Gl::At(px, 30, 62);
    EXPECT_TRUE(NearRgb(Gl::At(px, 78, 62), Rgb(gauge->m_colors.background))) << std::hex << Gl::At(px, 78, 62);
    const auto colours = fonts.RunColours();
    EXPECT_EQ(colours.count(u"50/100"), 1u) << "the gauge's numbers";

    window->SendMsg(nullptr, UIWindow::kMsgCommand, UIMessengerGroupWnd::kTab, 1);
    px = Frame(*window);
    EXPECT_TRUE(NearRgb(Gl::At(px, 9, 26), online)) << "the friend on line";
    EXPECT_FALSE(NearRgb(Gl::At(px, 30, 62), Rgb(gauge->m_colors.bar))) << "no gauge on the friends tab";
}

TEST_F(MessengerScreenTest, TheRoomWindowListsItsMembersBesideTheTalk) {
    RegisterChatRoomWnd(g_windowMgr);
    g_session.SetPlayerName("Rowan");
    auto* room = static_cast<UIChatRoomWnd*>(g_windowMgr.OpenWindowById(window_ids::kChatRoomWnd));
    ASSERT_NE(room, nullptr);
    room->SendMsg(nullptr, UIChatRoomWnd::kMsgAddMember, reinterpret_cast<intptr_t>("Corwen Ashby"), 0);
    room->SendMsg(nullptr, UIChatRoomWnd::kMsgAddMember, reinterpret_cast<intptr_t>("Rowan"), 1);
    room->SendMsg(nullptr, UIChatRoomWnd::kMsgLine, reinterpret_cast<intptr_t>("Corwen Ashby : hi"), 0);
    // The list's right part on the device: its own box, apart from the talk.
    fonts.runs.clear();
    const UIMemberListBox& list = *room->MemberList();
    const int shift = -160;
    std::vector<uint32_t> px = Frame(*room, shift, 0);
    const uint32_t box = Rgb(uint32_t(list.m_boxRed) | uint32_t(list.m_boxGreen) << 8 | uint32_t(list.m_boxBlue) << 16);
    const int listX = list.m_x + shift;
    const int below = list.m_y + 2 * list.m_lineHeight + 6;  // under the two names
    EXPECT_TRUE(NearRgb(Gl::At(px, listX + 30, below), box)) << std::hex << Gl::At(px, listX + 30, below);
    // The owner in the owner's colour, the member in black, one line each,
    // the owner first; the talk's line elsewhere.
    std::vector<TextRun> names;
    for (const TextRun& run : fonts.runs)
        if (run.text == u"Corwen Ashby" || run.text == u"Rowan") names.push_back(run);
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0].text, u"Corwen Ashby");
    EXPECT_EQ(names[1].y - names[0].y, list.m_lineHeight);
    EXPECT_EQ(names[0].color & 0xFFFFFF, 0x808000u);
    EXPECT_EQ(names[1].color & 0xFFFFFF, 0u);
    EXPECT_EQ(fonts.RunColours().count(u"Corwen Ashby : hi"), 1u);
    g_windowMgr.DestroyAllWindows();
    UnregisterChatRoomWnd();
}

} // namespace
} // namespace party_messenger_screen_test
