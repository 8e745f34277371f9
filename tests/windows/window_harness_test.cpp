// The harness the window tests stand on: pictures at their writers' sizes,
// the recording mode, captured packets, private settings, Lua stubs and the
// built-in texts.
#include "windows/window_harness.h"

#include <gtest/gtest.h>

#include "packets/character_packets_requests.h"
#include "shell/mode_mgr.h"
#include "ui/window/ui_frame_wnd.h"

namespace {

using windows_test::BuiltInMessages;
using windows_test::CaptureConnection;
using windows_test::LuaStubs;
using windows_test::RecordingMode;
using windows_test::TempSettings;
using windows_test::WindowHarness;

TEST(WindowHarnessTest, FramePicturesAreFoundAtTheirWriterSizes) {
    WindowHarness harness;
    UIFrameWnd window;
    window.Create(60, 40);
    EXPECT_EQ(window.DrawTitleBar(false, ""), WindowHarness::HeightOf("basic_interface\\titlebar_mid.bmp"));
    EXPECT_EQ(WindowHarness::WidthOf("basic_interface\\sys_close_off.bmp"), 11);
    EXPECT_EQ(WindowHarness::WidthOf("QO_menu_icon\\status_3.bmp"), 24);
    harness.RemovePicture("basic_interface\\titlebar_mid.bmp");
    // The same window now gets 0, so the bar's picture is looked up as it is drawn.
    EXPECT_EQ(window.DrawTitleBar(false, ""), 0);
}

TEST(WindowHarnessTest, ClockMovesTheServicesFadeClock) {
    WindowHarness harness;
    harness.AdvanceMs(125);
    // The clock starts at 1000, so 125 more give 1125.
    EXPECT_EQ(harness.services.NowMs(), 1125u);
    // Setting is absolute and may go backwards, here from 1125 to 7.
    harness.SetNowMs(7);
    EXPECT_EQ(harness.clock.NowMs(), 7u);
}

TEST(WindowHarnessTest, ModeRecordsMessagesWhileCurrent) {
    CMode* before = g_modeMgr.m_curMode;
    {
        RecordingMode mode;
        mode.answers[41] = 5;
        // Sent through the mode manager, not the object, to show that the recorder is current; the
        // two values left out arrive as 0.
        EXPECT_EQ(g_modeMgr.m_curMode->SendMsg(41, 1, 2), 5);
        EXPECT_EQ(mode.calls, (std::vector<windows_test::ModeCall>{{41, 1, 2, 0, 0}}));
    }
    EXPECT_EQ(g_modeMgr.m_curMode, before);
}

TEST(WindowHarnessTest, CaptureKeepsPacketBytes) {
    CaptureConnection connection;
    const windows_test::Bytes packet = packets::LongRequest(0x09AB, 0x01020304);
    connection.Send(packet.data(), static_cast<int>(packet.size()));
    ASSERT_EQ(connection.sent.size(), 1u);
    // Low byte first: 0x09AB gives AB 09, then 0x01020304 gives 04 03 02 01.
    EXPECT_EQ(CaptureConnection::Hex(connection.sent[0]), "AB 09 04 03 02 01");
}

TEST(WindowHarnessTest, SettingsSurviveARestartInTheirOwnFolder) {
    TempSettings settings;
    settings.Store().SetNumber("Options", "Flag", 1);
    // Without the restart the value could come from memory; after it, the store reads the saved
    // file.
    ASSERT_TRUE(settings.Restart());
    EXPECT_EQ(settings.Store().GetNumber("Options", "Flag"), 1u);
}

TEST(WindowHarnessTest, LuaStubsDefineFunctions) {
    LuaStubs lua;
    // The chunk runs in the session's bridge, as no other is named.
    ASSERT_TRUE(lua.Define("Answer = 42"));
    EXPECT_EQ(lua.Global("Answer"), 42);
}

TEST(WindowHarnessTest, BuiltInMessagesHaveTexts) {
    {
        BuiltInMessages messages;
        EXPECT_TRUE(BuiltInMessages::HasText(1));
    }
    // The destructor has reset the table, so id 1 reads "NO MSG" again.
    EXPECT_FALSE(BuiltInMessages::HasText(1));
}

} // namespace
