// Start-up's seven data managers in the client, loading the tables the
// sample world writes.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "data/data_test_env.h"
#include "data/tables/champion_monster_mgr.h"
#include "data/tables/clan_info_mgr.h"
#include "data/tables/map_property_mgr.h"
#include "data/tables/quest_mgr.h"
#include "data/tables/sprite_data_info_mgr.h"
#include "data/tables/town_info_mgr.h"
#include "data/tables/ui_resource_mgr.h"
#include "files/file_mgr.h"
#include "platform/window/null_backend.h"
#include "platform/window/process_backend.h"
#include "session/session.h"
#include "app/adapters/shell/client_session.h"
#include "app/data_neighbours.h"
#include "app/startup.h"
#include "windows/quest/entry_queue_list.h"
#include "support/scoped_session.h"

namespace {

// Stands in for the client's session during start-up. Loading the map table is passed on to
// g_session, where the tests read the result, and the other calls do nothing.
class MapTableSession final : public ISession {
public:
    void SessionInit() override {}
    void SessionStartUp() override {}
    WindowPlacement SavedWindowPlacement() override { return {}; }
    bool IsMouseExclusive() override { return false; }
    void LoadMapInfoTable() override { g_session.LoadMapInfoTable(); }
    void SaveOptionFile() override {}
};

class StartupManagersTest : public ::testing::Test {
    support::ScopedSession m_sessionKept;  // first member: the session is put back after the rest goes
protected:
    void SetUp() override
    {
        // The variable names the program that writes the sample world; when it is not set, the
        // tests fail here instead of running without data.
        const char* tool = std::getenv("QV_SAMPLE_WORLD");
        ASSERT_TRUE(tool);
        // The single quotes keep a path with spaces together as one word of the shell command.
        const std::string command = std::string("'") + tool + "' '" + dir.path() + "' >/dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0);
        // The backend goes in before anything is loaded, so that message boxes are recorded from
        // the start.
        platform::SetProcessBackend(&backend);
        GetFileMgr().Clear();
        // The archive has to be in place before the Lua data files below are loaded and before a
        // test creates the managers. Its name is relative, so it depends on the working directory.
        ASSERT_TRUE(GetFileMgr().AddPak("data.lmf"));
        InstallClientDataNeighbours();
        g_session.LoadLuaDataFiles(0);
    }
    void TearDown() override
    {
        // The managers go first, while the Lua bridge and the files they were loaded from still
        // exist. The backend is taken out last, before the member it points to is destroyed.
        DestroyManagers(managers);
        g_session.m_luaBridge.Close();
        GetFileMgr().Clear();
        platform::SetProcessBackend(nullptr);
    }
    std::vector<std::string> Boxes() const
    {
        std::vector<std::string> texts;
        for (const auto& box : backend.messageBoxes)
            texts.push_back(box.text);
        return texts;
    }

    datatest::TempWorkDir dir;
    platform::NullBackend backend;
    ClientManagers managers;
    MapTableSession session;
};

TEST_F(StartupManagersTest, TheSevenManagersLoadTheSampleTables)
{
    const auto [ok, text] = CreateManagers(managers, session);
    EXPECT_TRUE(ok);
    EXPECT_EQ(text, "good");
    // Taking the front of an empty list is not a risk here, as gtest evaluates the streamed
    // message only when the check fails.
    EXPECT_TRUE(Boxes().empty()) << Boxes().front();

    ASSERT_TRUE(CUIResourceMgr::GetInstance() && CClanInfoMgr::GetInstance());
    EXPECT_EQ(CTownInfoMgr::GetInstance()->GetTownInfo("thornvale.rsw", 0).m_name, "Bramble Goods");
    EXPECT_EQ(CChampionMonsterMgr::GetInstance()->GetEffectId(1417), 372);
    // The name is spelled in CP949 bytes, the form in which the manager keeps its keys.
    EXPECT_EQ(CSpriteDataInfoMgr::GetInstance()->GetMotionCount("tovasen_\xb3\xb2.act", 8), 8);
    EXPECT_EQ(CQuestMgr::GetInstance()->GetEpisodeCount(3), 1);
    EXPECT_EQ(CQuestMgr::GetInstance()->GetQuestCount(3, 0, 0), 3);
    EXPECT_EQ(CQuestMgr::GetInstance()->GetQuest(3, 0, 0, 1).m_title, "Reeds for the Thatch");
    EXPECT_EQ(CMapPropertyMgr::GetInstance()->GetProperty(3, 9), 1);
    EXPECT_EQ(CMapPropertyMgr::GetInstance()->GetProperty(19, 19), 1);
    EXPECT_EQ(g_session.m_mapInfo.m_regionNames,
              (std::vector<std::string>{"Reedmarch", "Stonevale"}));
    EXPECT_EQ(g_session.m_mapInfo.m_mapsByRegion[2].size(), 2u);
    // The battlegrounds of the sample world's queue list, by id.
    ASSERT_EQ(EntryQueueList().Records().size(), 2u);
    EXPECT_STREQ(EntryQueueList().First()->DisplayName(), "Reedmarsh Skirmish");
    EXPECT_STREQ(EntryQueueList().Find(2)->Name(), "saltflat");
}

TEST_F(StartupManagersTest, AFailingTownFileIsShownAndStartUpGoesOn)
{
    // Written after SetUp has made the sample world, and before CreateManagers loads the town
    // file. Its main answers false and a text, and that text ends up in the first box.
    dir.Write("System/Towninfo.lub", "function main() return false, 'broken row' end");
    const auto [ok, text] = CreateManagers(managers, session);
    // A bad town file does not stop start-up: the result is still true, and the map property and
    // champion managers checked below are there, the latter with its table loaded.
    EXPECT_TRUE(ok);
    const std::vector<std::string> boxes = Boxes();
    // An assertion, because the next two lines index both boxes.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0], "error found :broken row");
    EXPECT_EQ(boxes[1], "TownInfo file Init");
    EXPECT_NE(CMapPropertyMgr::GetInstance(), nullptr);
    EXPECT_EQ(CChampionMonsterMgr::GetInstance()->GetEffectId(1417), 372);
}

}  // namespace
