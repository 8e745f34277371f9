// The saved options: what the option file in the working folder gives, the
// option scripts' own lookup when they define one, and the defaults.
#include <gtest/gtest.h>

#include <string>

#include "files/temp_dir.h"
#include "platform/core/fs.h"
#include "session/session.h"
#include "shell/globals.h"

namespace {

// A temporary working folder holding "SaveData/OptionInfo.lua".
class SessionOptionsTest : public ::testing::Test {
protected:
    // The option file is looked up relative to the working folder, so the folder must be changed
    // before anything is loaded. The old folder is read first, because it applies to the whole
    // process.
    void SetUp() override {
        ASSERT_FALSE(dir.Path().empty());
        m_old = platform::CurrentDirectory();
        platform::SetCurrentDirectory(dir.Path());
        m_session.m_luaBridge.Open();
    }
    // The old folder is restored before the temporary one is removed, since Windows will not
    // delete a folder that is some process's current one. The sizes are globals that
    // LoadOptionFile writes, so they return to 640 by 480 here.
    void TearDown() override {
        m_session.m_luaBridge.Close();
        platform::SetCurrentDirectory(m_old);
        g_windowWidth = g_displayWidth = 640;
        g_windowHeight = g_displayHeight = 480;
        g_isFullScreenMode = 0;
    }
    // A failed ASSERT leaves just this helper, and the calling test carries on.
    void LoadSaved(const std::string& source) {
        ASSERT_TRUE(dir.Write("SaveData/OptionInfo.lua", source));
        ASSERT_TRUE(m_session.m_luaBridge.LoadFile("SaveData\\OptionInfo", false, true));
    }

    TempDir dir;
    std::string m_old;
    CSession m_session;
};

TEST_F(SessionOptionsTest, TheWindowTakesTheSizeTheOptionFileGives) {
    // What the read-me tells a player to write.
    LoadSaved("OptionInfoList = OptionInfoList or {}\r\n"
              "OptionInfoList[\"WIDTH\"] = 1024\r\n"
              "OptionInfoList[\"HEIGHT\"] = 768\r\n");
    // This step carries WIDTH and HEIGHT from the script table into the window globals.
    m_session.LoadOptionFile();
    EXPECT_EQ(g_windowWidth, 1024);
    EXPECT_EQ(g_windowHeight, 768);
    EXPECT_EQ(m_session.GetOptionValue("SPRITEMODE", 2), 2);  // not in the file
}

TEST_F(SessionOptionsTest, DefaultsWithoutAFileOrAnEntry) {
    struct Case {
        const char* what;
        const char* source;  // nullptr: no option file
        int expected;
    } cases[] = {
        {"no option file", nullptr, 640},
        {"the table without the key", "OptionInfoList = { HEIGHT = 600 }", 640},
        {"-1 stands for a missing value", "OptionInfoList = { WIDTH = -1 }", 640},
        {"a text is no number", "OptionInfoList = { WIDTH = 'wide' }", 640},
    };
    for (const Case& c : cases) {
        // Lua globals live as long as their state, so without a new one OptionInfoList from one
        // row would answer for the next.
        m_session.m_luaBridge.Close();
        m_session.m_luaBridge.Open();
        if (c.source) LoadSaved(c.source);
        EXPECT_EQ(m_session.GetOptionValue("WIDTH", 640), c.expected) << c.what;
    }
}

TEST_F(SessionOptionsTest, TheOptionScriptsLookupIsAskedWhenDefined) {
    const std::string script = "OptionInfoList = { WIDTH = 800, HEIGHT = 600 }\n"
                               "function l_GetOptionValue(key) if key == 'WIDTH' then return 1280 end return -1 end\n";
    ASSERT_TRUE(dir.Write("data/LuaFiles514/options.lua", script));
    ASSERT_TRUE(m_session.m_luaBridge.LoadFile("options", true, false));
    // The table says 800 and the function 1280, so the function wins. For HEIGHT its -1 leads to
    // the default of 480, not to the table's 600.
    EXPECT_EQ(m_session.GetOptionValue("WIDTH", 640), 1280);
    EXPECT_EQ(m_session.GetOptionValue("HEIGHT", 480), 480);  // its -1: the default
}

// The script state is not opened here. The large negative default must come back unchanged, and a
// null key is answered with the default as well.
TEST(SessionOptions, AClosedScriptStateGivesEveryDefault) {
    CSession session;
    EXPECT_EQ(session.GetOptionValue("WIDTH", 640), 640);
    EXPECT_EQ(session.GetOptionValue("Window_XPos", -0x7fffffff), -0x7fffffff);
    EXPECT_EQ(session.GetOptionValue(nullptr, 7), 7);
}

} // namespace
