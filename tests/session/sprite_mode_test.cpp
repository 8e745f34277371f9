// The sprite quality option sets the sprite halving flags.
#include <gtest/gtest.h>

#include "files/formats/spr_res.h"
#include "files/temp_dir.h"
#include "platform/core/fs.h"
#include "session/session_option_file.h"
#include "session/session.h"

namespace {

// Mode 0 halves both directions, mode 1 only the height, and mode 2 neither. Numbers outside that
// range, here 3 and -1, give full size like mode 2.
TEST(SpriteMode, SetsTheHalvingFlags) {
    const struct {
        int mode;
        int halfWidth, halfHeight;
    } cases[] = {{0, 1, 1}, {1, 0, 1}, {2, 0, 0}, {3, 0, 0}, {-1, 0, 0}};
    for (const auto& c : cases) {
        // Start from the opposite, so a flag left alone shows.
        g_spriteHalfWidth = 1 - c.halfWidth;
        g_spriteHalfHeight = 1 - c.halfHeight;
        ApplySpriteMode(c.mode);
        EXPECT_EQ(g_spriteHalfWidth, c.halfWidth) << c.mode;
        EXPECT_EQ(g_spriteHalfHeight, c.halfHeight) << c.mode;
    }
}

TEST(SpriteMode, TheOptionFileSetsTheSpriteModeAndNoFileTheFullSize) {
    TempDir dir;
    const std::string old = platform::CurrentDirectory();
    platform::SetCurrentDirectory(dir.Path());
    ASSERT_TRUE(dir.Write("SaveData/OptionInfo.lua", "OptionInfoList = { SPRITEMODE = 1 }\r\n"));
    {
        // Both flags start at 0, so the 1 in the height flag can only come from SPRITEMODE = 1.
        g_spriteHalfWidth = g_spriteHalfHeight = 0;
        CSession session;
        session.m_luaBridge.Open();
        ASSERT_TRUE(session.m_luaBridge.LoadFile("SaveData\\OptionInfo", false, true));
        session.LoadOptionFile();
        EXPECT_EQ(g_spriteHalfWidth, 0);
        EXPECT_EQ(g_spriteHalfHeight, 1);  // heights only
    }
    {
        // Now both start at 1, so the default has to clear them. The option file still lies in the
        // current directory, but LoadOptionFile reads only what the bridge has loaded.
        g_spriteHalfWidth = g_spriteHalfHeight = 1;
        CSession session;  // no option file read
        session.m_luaBridge.Open();
        session.LoadOptionFile();
        EXPECT_EQ(g_spriteHalfWidth, 0);
        EXPECT_EQ(g_spriteHalfHeight, 0);
    }
    platform::SetCurrentDirectory(old);
    // These globals outlive the test, so they are left at full size for the tests that follow.
    g_spriteHalfWidth = g_spriteHalfHeight = 0;
    g_spriteMode = 2;
}

} // namespace
