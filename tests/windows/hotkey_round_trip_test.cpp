// The key bindings survive a restart: the key binding window binds a key
// with the sample world's hot-key library, OK writes the player's key file,
// and a new Lua state that runs the library and then the file as a saved
// file has the binding back. A hand-written file is read as data only, and
// a save that cannot be written says so.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <lua.hpp>
#include <string>
#include <vector>

#include "../files/temp_dir.h"
#include "data/lua/lua_bridge.h"
#include "data/lua/neighbours.h"
#include "sample_hotkey_script.h"
#include "session/session.h"
#include "shell/neighbour_slot.h"
#include "ui/manager/ui_window_mgr.h"
#include "windows/skills/hotkey_wnd.h"
#include "windows/window_harness.h"
#include "support/scoped_session.h"

namespace {

// The error box a file that stops with an error shows.
struct RecordingDialogs final : IDataDialogs {
    void MessageBox(const std::string&, const std::string& text) override { boxes.push_back(text); }
    void ErrorBox(const std::string& text) override { boxes.push_back(text); }
    std::vector<std::string> boxes;
};

constexpr int kCheck = 4, kF1 = 112, kF3 = 114, kF5 = 116, kCtrl = 17, kBackslash = 220;

class HotKeyRoundTripTest : public ::testing::Test {
    support::ScopedSession m_sessionKept;  // first member: the session is put back after the rest goes
protected:
    void SetUp() override {
        m_previousFolder = std::filesystem::current_path();
        std::filesystem::current_path(m_folder.Path());
        Reopen();
    }
    void TearDown() override {
        std::filesystem::current_path(m_previousFolder);
        g_windowMgr.DestroyAllWindows();
    }
    // A fresh state with the library, then the player's file as start-up
    // runs it.
    void Reopen() {
        lua.bridge.Close();
        lua.bridge.Open();
        ASSERT_TRUE(lua.Define(sampleworld::SampleHotKeyScript()));
        lua.bridge.LoadFile("SaveData\\UserKeys", false, true);
    }
    int Behaviour(int key, int modifier) {
        int32_t behaviour = -2;
        lua.bridge.CallByName("GetBehaviorOfHotKey", "dd>d", key, modifier, &behaviour);
        return behaviour;
    }
    // Opens the window, binds the key to list 1's entry, answers yes to a
    // move, and presses OK; the chat lines it wrote.
    std::vector<std::string> BindAndSave(int entry, int key, int modifier) {
        std::vector<std::string> lines;
        UIHotKeyWnd wnd;
        wnd.m_ask = [](const std::string&) { return int(UIWindowMgr::kAnswerYes); };
        wnd.m_chatLine = [&lines](const std::string& line, uint32_t) { lines.push_back(line); };
        wnd.Create(280, 440);
        wnd.OnLBtnDown(20, wnd.m_titleHeight + 3 + 20 + entry * 20 + 5);
        EXPECT_TRUE(wnd.TakeBindingKey(kCheck, key, modifier));
        wnd.SendMsg(nullptr, UIWindow::kMsgCommand, UIHotKeyWnd::kOkId);
        return lines;
    }

    windows_test::WindowHarness harness;
    windows_test::BuiltInMessages messages;
    windows_test::LuaStubs lua;
    RecordingDialogs dialogs;
    shell::ScopedInstall<IDataDialogs> installDialogs{&dialogs};
    TempDir m_folder;
    std::filesystem::path m_previousFolder;
};

TEST_F(HotKeyRoundTripTest, ABindingMovedInTheWindowIsBackAfterARestart) {
    EXPECT_EQ(Behaviour(kF1, 0), 0);
    EXPECT_EQ(Behaviour(kF3, 0), 2);
    const std::vector<std::string> lines = BindAndSave(0, kF3, 0);  // slot 1 takes slot 3's F3
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("Key bindings saved: ", 0), 0u) << lines[0];
    ASSERT_TRUE(std::filesystem::exists("SaveData/UserKeys.lua"));

    Reopen();
    EXPECT_EQ(Behaviour(kF3, 0), 0);
    EXPECT_EQ(Behaviour(kF1, 0), -1);
    HOTKEY_INFO entry;
    g_session.GetHotKey(entry, 0, 0);
    EXPECT_EQ(entry.key, kF3);
    EXPECT_EQ(entry.firstText, "F3");
    EXPECT_EQ(entry.secondText, "Shortcut 1-1");
    g_session.GetHotKey(entry, 0, 2);
    EXPECT_EQ(entry.key, 0);
    EXPECT_EQ(entry.secondText, "Shortcut 1-3");

    // A key whose text needs quoting comes back whole, with the others.
    BindAndSave(1, kBackslash, kCtrl);
    Reopen();
    g_session.GetHotKey(entry, 0, 1);
    EXPECT_EQ(entry.firstText, "Ctrl+\\");
    EXPECT_EQ(Behaviour(kBackslash, kCtrl), 1);
    EXPECT_EQ(Behaviour(kF3, 0), 0);
}

TEST_F(HotKeyRoundTripTest, AHandWrittenFileIsReadAsDataOnly) {
    std::filesystem::create_directory("SaveData");
    std::ofstream("SaveData/UserKeys.lua") << "UserHotKeys = { [1] = { [0] = { key = 116, modifier = 0 },\n"
                                              "  [1] = { key = \"]]\", modifier = 0 } } }\n"
                                              "GetBehaviorOfHotKey = 7\n"
                                              "os.execute(\"touch owned\")\n"
                                              "io.open(\"owned\", \"w\")\n";
    Reopen();
    EXPECT_FALSE(std::filesystem::exists("owned"));
    EXPECT_EQ(dialogs.boxes.size(), 1u);  // the call to a library that is not there stopped it
    EXPECT_EQ(Behaviour(kF5, 0), 0);  // the binding it held
    EXPECT_EQ(Behaviour(kF1 + 1, 0), 1);  // a malformed entry keeps its default
    HOTKEY_INFO entry;
    g_session.GetHotKey(entry, 0, 0);
    EXPECT_EQ(entry.firstText, "F5");
}

TEST_F(HotKeyRoundTripTest, ASaveThatCannotBeWrittenWritesTheFailureLine) {
    std::ofstream("SaveData") << "not a folder";
    const std::vector<std::string> lines = BindAndSave(0, 'A', 18);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "The key bindings could not be saved to SaveData\\UserKeys.lua.");
}

} // namespace
