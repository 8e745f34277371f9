// The window manager's session and sound neighbours in the client: the
// detail-level window's conditions, the whisper options, the friend list
// and guild by exact name, and the new-whisper sound found in the program's
// music folder.
#include <gtest/gtest.h>

#include <string>

#include "data/tables/guild_info.h"
#include "files/file_mgr.h"
#include "files/res_mgr.h"
#include "platform/core/fs.h"
#include "session/session.h"
#include "app/adapters/shell/client_file_layer.h"
#include "app/adapters/ui/client_window_mgr_neighbours.h"
#include "support/scoped_session.h"

namespace {

class ClientWindowMgrNeighboursTest : public ::testing::Test {
    support::ScopedSession m_sessionKept;  // first member: the session is put back after the rest goes
protected:
    void TearDown() override {
        g_session.m_isLowMemory = 0;
        g_session.m_bAutoOpenDetailWindowIfLowMemory = 0;
        g_session.m_friendList.clear();
        g_guildInfo.ClearMembers();
    }
    ClientWindowMgrNeighbours neighbours;
};

TEST_F(ClientWindowMgrNeighboursTest, DetailLevelWindowOnlyOnALowMemoryMachineThatAsksForIt) {
    // Sprite and texture quality stay at their stored default, the highest.
    const struct {
        int lowMemory, autoOpen;
        bool wanted;
    } cases[] = {{0, 0, false}, {1, 0, false}, {0, 1, false}, {1, 1, true}};
    for (const auto& c : cases) {
        g_session.m_isLowMemory = c.lowMemory;
        g_session.m_bAutoOpenDetailWindowIfLowMemory = c.autoOpen;
        EXPECT_EQ(neighbours.WantsDetailLevelWindow(), c.wanted) << c.lowMemory << c.autoOpen;
    }
}

// Alt + number says the macros the settings gave the session at start and
// the macro window saved (an emptied one says nothing); no index past ten.
TEST_F(ClientWindowMgrNeighboursTest, ChatMacrosAreTheSessionsLines) {
    const auto kept = g_session.m_emotionTable;
    g_session.m_emotionTable = {};
    g_session.m_emotionTable[0] = "Good evening, Tarnwick";
    g_session.m_emotionTable[9] = "/sit";
    const struct {
        int index;
        const char* text;
    } cases[] = {{0, "Good evening, Tarnwick"}, {1, ""}, {9, "/sit"}, {10, ""}, {-1, ""}};
    for (const auto& c : cases) EXPECT_EQ(neighbours.ChatMacro(c.index), c.text) << c.index;
    g_session.m_emotionTable = kept;
}

TEST_F(ClientWindowMgrNeighboursTest, WhisperOptionsFriendsAndGuildMembersByExactName) {
    g_session.m_isShowWhisperWnd = 1;
    g_session.m_isShowWhisperWnd_Friend = 0;
    g_session.m_isPlayWhisperOpenSound = 1;
    const auto options = neighbours.GetWhisperOptions();
    EXPECT_TRUE(options.forOthers);
    EXPECT_FALSE(options.forFriends);
    EXPECT_TRUE(options.buttonSound);

    MEMBER_INFO friendEntry;
    friendEntry.m_name = "Tamsin Holt";
    g_session.m_friendList.push_back(friendEntry);
    GUILD_MEMBER_INFO member;
    member.m_charName = "Wend Arrow";
    g_guildInfo.AddMember(member);
    const struct {
        const char* name;
        bool isFriend, isGuild;
    } cases[] = {{"Tamsin Holt", true, false}, {"Tamsin", false, false},   {"tamsin holt", false, false},
                 {"Wend Arrow", false, true},  {"Wend Arrow ", false, false}, {"", false, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(neighbours.IsInFriendList(c.name), c.isFriend) << c.name;
        EXPECT_EQ(neighbours.IsGuildMemberName(c.name), c.isGuild) << c.name;
    }
}

TEST_F(ClientWindowMgrNeighboursTest, NewWhisperSoundIsFoundInTheMusicFolder) {
    std::string pattern = "/tmp/qv-client-wndmgr-XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::string dir = pattern;
    ASSERT_TRUE(platform::CreateDirectories(dir + "/data/wav"));
    ASSERT_TRUE(platform::CreateDirectories(dir + "/BGM"));
    GetFileMgr().SetBaseFolder(dir);
    ASSERT_TRUE(ClientResourceTypesRegistered());
    const char* sound = "..\\..\\BGM\\Msg_NewMsg.wav";
    EXPECT_FALSE(neighbours.HasResource(sound));
    ASSERT_TRUE(platform::WriteFile(dir + "/BGM/Msg_NewMsg.wav", "RIFF", 4));
    EXPECT_TRUE(neighbours.HasResource(sound));
    EXPECT_FALSE(neighbours.HasResource("..\\..\\BGM\\..\\..\\Msg_NewMsg.wav"));  // no way out below it
    neighbours.PlayWave(sound, 0, 0, 0, 250, 40, 1.0f);  // no sound manager: nothing plays
    GetResMgr()->ReleaseAll();
    GetFileMgr().SetBaseFolder("");
    platform::RemoveTree(dir);
}

} // namespace
