// The stand-ins the client installs for neighbours not built yet: reached
// through the interface the caller sees, each says once that its part is
// not built; what they already do for real still works, and says nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "app/standins/actor_game_mode_placeholder.h"
#include "app/standins/game_window_mgr_placeholder.h"
#include "app/adapters/ui/client_replay_window_mgr.h"
#include "data/lua/lua_bridge.h"
#include "replay/memory_replay.h"
#include "replay/replay_recorder.h"
#include "shell/pending_routes.h"
#include "ui/manager/ui_window_mgr.h"
#include "world/pick/pick_record.h"

namespace {

class StandInsTest : public ::testing::Test {
protected:
    StandInsTest() {
        SetPendingLog([this](const std::string& line) { log.push_back(line); });
    }
    ~StandInsTest() override { SetPendingLog(nullptr); }
    std::vector<std::string> log;
};

TEST_F(StandInsTest, EachSaysOnceThroughItsInterfaceThatItIsNotBuilt) {
    ActorGameModePlaceholder actorGameMode;
    GameWindowMgrPlaceholder gameWindows;

    IActorGameMode& actors = actorGameMode;
    IWindowMgrGameNeighbours& game = gameWindows;

    struct Case {
        const StandIn& standIn;
        std::vector<std::function<void()>> reaches;  // each alone says it
    };
    const Case cases[] = {
        {actorGameMode,
         {[&] { actors.GetGroundHeight(1, 2); }, [&] { actors.IsShiftDown(); },
          [&] { actors.GetStepsDueThisFrame(); }, [&] { actors.ResetFollowTimers(); },
          [&] { actors.SendMsg(3, 0, 0, 0); }, [&] { actors.InsertPickRecord(nullptr); }}},
        {gameWindows,
         {[&] { game.IsMinimapZoomOn(); }, [&] { game.TellInterfaceShown(true); },
          [&] { game.IsModeOwnWindow(nullptr); }}},
    };
    for (const Case& c : cases) {
        const std::string line = std::string("not built yet: ") + c.standIn.StandInName();
        for (const auto& reach : c.reaches) reach();
        EXPECT_EQ(std::count(log.begin(), log.end(), line), 1) << line;
    }
    EXPECT_EQ(log.size(), std::size(cases));
}

// The grid of the game mode's stand-in is centred on the origin; a cell's
// centre maps back to the cell.
TEST_F(StandInsTest, TheActorsGridRoundTripsWithoutALine) {
    ActorGameModePlaceholder mode;
    mode.m_mapWidth = 40;
    mode.m_mapHeight = 30;
    struct Case {
        int32_t cellX, cellY;
    };
    for (const Case c : {Case{0, 0}, Case{20, 15}, Case{39, 29}, Case{7, 22}}) {
        float x = 0, z = 0;
        mode.CellToWorld(c.cellX, c.cellY, x, z);
        int32_t backX = -1, backY = -1;
        mode.WorldToCell(x, z, backX, backY);
        EXPECT_EQ(backX, c.cellX);
        EXPECT_EQ(backY, c.cellY);
    }
    float x = 0, z = 0;
    mode.CellToWorld(20, 15, x, z);
    EXPECT_FLOAT_EQ(x, 2.5f);
    EXPECT_FLOAT_EQ(z, 2.5f);
}

// The replay state is the replay manager's: asking it is no stand-in's work.
TEST_F(StandInsTest, TheReplayStateComesFromTheReplayManager) {
    ClientReplayWindowMgr replay;
    const int before = CReplayMgr::Instance().GetState();
    CReplayMgr::Instance().SetState(3);
    EXPECT_EQ(replay.State(), 3);
    CReplayMgr::Instance().SetState(before);
    EXPECT_TRUE(log.empty());
}

// What a viewer may see follows the replay's option bytes.
TEST_F(StandInsTest, TheReplayWindowsFollowTheOptionBytes) {
    ClientReplayWindowMgr replay;
    const uint8_t options[8] = {0, 1, 1, 0, 1, 1, 0, 1};
    CReplayMgr::Instance().SetOptions(options, sizeof options);
    EXPECT_FALSE(replay.ShowsBasicInfo());
    for (int i = 0; i < 8; ++i) EXPECT_EQ(replay.DisplayFlag(i), options[i] != 0) << i;
    EXPECT_TRUE(replay.DisplayFlag(29));
    EXPECT_FALSE(replay.DisplayFlag(30));
    EXPECT_FALSE(replay.DisplayFlag(-1));
    const uint8_t all[8] = {1, 1, 1, 1, 1, 1, 1, 1};
    CReplayMgr::Instance().SetOptions(all, sizeof all);
    EXPECT_TRUE(replay.ShowsBasicInfo());
    EXPECT_TRUE(log.empty());
}

// The window records go to the recorder as they are.
TEST_F(StandInsTest, WindowRecordsReachTheRecorder) {
    MemoryReplay& recorder = MemoryReplay::Instance();
    shell::ScopedInstall<IReplayRecorder> installed{&recorder};
    recorder.Clear();
    ClientReplayWindowMgr replay;
    const uint8_t record[10] = {0xAE, 0x08, 0x8D, 0x03, 10, 0, 203, 0, 0, 0};
    replay.WritePacket(record, int(sizeof record), 42);
    ASSERT_EQ(recorder.m_records.size(), 1u);
    EXPECT_EQ(recorder.m_records[0].kind, 42);
    EXPECT_EQ(recorder.m_records[0].bytes, std::vector<uint8_t>(record, record + sizeof record));
    recorder.Clear();
    EXPECT_TRUE(log.empty());
}

} // namespace
