// The window manager's game side and replay side in the client. The game
// side answers from the running game mode only: the minimap zoom is there
// while the map's overview picture can be read, a companion's hot key
// reaches that companion's script, and the one question not built yet says
// so once. The replay side answers from the replay manager.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "../../../game/game_balloon_fixture.h"
#include "../../../game/idle_ai_script.h"
#include "actors/ai/mercenary_ai.h"
#include "app/adapters/game/client_game_support.h"
#include "app/adapters/shell/client_file_layer.h"
#include "app/adapters/ui/client_game_window_neighbours.h"
#include "app/adapters/ui/client_replay_window_mgr.h"
#include "files/file_mgr.h"
#include "files/loose_path.h"
#include "files/res_mgr.h"
#include "platform/core/fs.h"
#include "replay/memory_replay.h"
#include "replay/replay_recorder.h"
#include "session/session.h"
#include "shell/mode_mgr.h"
#include "shell/pending_routes.h"
#include "support/scoped_session.h"

namespace gametest {
namespace {

class GameWindowNeighboursTest : public GameBalloonTest {
protected:
    GameWindowNeighboursTest() {
        Run(true);
        SetPendingLog([this](const std::string& line) { log.push_back(line); });
    }
    ~GameWindowNeighboursTest() override {
        SetPendingLog(nullptr);
        Run(false);
        for (CGameActor* actor : companions) actor->m_homunAI = actor->m_merAI = nullptr;  // the test's hosts
        g_session.m_homunId = g_session.m_merId = 0;
    }
    // The test's game mode is the running one, or no mode runs.
    void Run(bool running) {
        g_modeMgr.m_curMode = running ? mode.get() : nullptr;
        g_modeMgr.m_curModeType = running ? CModeMgr::kGameMode : 0;
    }

    // A homunculus and a mercenary on the map, each with the idle script
    // running in its AI host; false when the script does not load.
    bool ScriptCompanions(int32_t homunId, int32_t merId) {
        if (!LoadIdleAi({&homunAi, &merAi})) return false;
        CGameActor* homun = AddActor(homunId, 6001, "Pip");
        CGameActor* mer = AddActor(merId, 6017, "Wren");
        homun->m_homunAI = &homunAi;
        mer->m_merAI = &merAi;
        companions = {homun, mer};
        g_session.m_homunId = homunId;
        g_session.m_merId = merId;
        return true;
    }

    ClientGameWindowNeighbours game;
    std::vector<std::string> log;
    std::vector<CGameActor*> companions;
    struct : IMercenaryAIReport {
        void ReportAIError(const std::string& text) override { ADD_FAILURE() << text; }
    } report;
    CMercenaryAI homunAi{CMercenaryAI::kHomunculus, report}, merAi{CMercenaryAI::kMercenary, report};
};

TEST_F(GameWindowNeighboursTest, TheMinimapZoomIsThereWhileTheMapsOverviewPictureCanBeRead) {
    std::string pattern = "/tmp/qv-client-minimap-XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::string dir = pattern;
    GetFileMgr().SetBaseFolder(dir);
    ASSERT_TRUE(ClientResourceTypesRegistered());
    ASSERT_FALSE(mode->m_minimapName.empty());
    // The data's names are in their code page; the disk's in UTF-8.
    std::string picture = dir + "/data/texture/" + files::Cp949ToUtf8(mode->m_minimapName);
    std::replace(picture.begin(), picture.end(), '\\', '/');

    const struct {
        bool pictureWritten, gameRuns, zoomOn;
    } cases[] = {{false, true, false}, {true, false, false}, {true, true, true}};
    for (const auto& c : cases) {
        if (c.pictureWritten) {
            ASSERT_TRUE(platform::CreateDirectories(std::filesystem::path(picture).parent_path().string()));
            ASSERT_TRUE(platform::WriteFile(picture, "BM", 2));
        }
        Run(c.gameRuns);
        EXPECT_EQ(game.IsMinimapZoomOn(), c.zoomOn) << c.pictureWritten << c.gameRuns;
    }
    GetResMgr()->ReleaseAll();
    GetFileMgr().SetBaseFolder("");
    platform::RemoveTree(dir);
    EXPECT_TRUE(log.empty());
}

// Hot keys 126 and 127: AI message 9 to the homunculus's or the mercenary's
// own script, and to no other; the pet has none, and without a game mode no
// companion is reached.
TEST_F(GameWindowNeighboursTest, ACompanionsHotKeyReachesThatCompanionsScriptOnly) {
    ASSERT_TRUE(ScriptCompanions(70003, 70004));
    CGameActor* homun = companions[0];
    CGameActor* mer = companions[1];

    const struct {
        Companion key;
        bool running;
        int32_t homunKind, merKind;  // the first word of each one's AI message afterwards
    } cases[] = {{Companion::Pet, true, 0, 0},
                 {Companion::Homunculus, false, 0, 0},
                 {Companion::Mercenary, false, 0, 0},
                 {Companion::Homunculus, true, 9, 0},
                 {Companion::Mercenary, true, 0, 9}};
    for (const auto& c : cases) {
        const int32_t none[6] = {};
        homun->SetAIMsg(none, 0);
        mer->SetAIMsg(none, 1);
        Run(c.running);
        game.CommandCompanionAi(c.key);
        EXPECT_EQ(homun->GetAIMsg(0)[0], c.homunKind) << int(c.key) << c.running;
        EXPECT_EQ(mer->GetAIMsg(1)[0], c.merKind) << int(c.key) << c.running;
        EXPECT_EQ(homun->GetAIMsg(1)[0], 0) << "the homunculus has no mercenary's slot filled";
    }
    EXPECT_TRUE(log.empty());
}

// The game mode's stand-by order (mode message 190, the menu's AI rows)
// reaches the named companion's script through the game support.
TEST_F(GameWindowNeighboursTest, TheGamesAiRecordsReachTheNamedCompanionsScript) {
    ASSERT_TRUE(ScriptCompanions(70005, 70006));
    CGameActor* homun = companions[0];
    CGameActor* mer = companions[1];
    ClientGameSupport support(g_windowMgr);
    const int32_t standBy[6] = {9, 0, 0, 0, 0, 0};
    const struct {
        int companion;
        bool running;
        int32_t homunKind, merKind;
    } cases[] = {{0, true, 9, 0}, {1, true, 0, 9}, {0, false, 0, 0}, {2, true, 0, 0}};
    for (const auto& c : cases) {
        const int32_t none[6] = {};
        homun->SetAIMsg(none, 0);
        mer->SetAIMsg(none, 1);
        Run(c.running);
        support.SendCompanionAiMessage(c.companion, standBy);
        EXPECT_EQ(homun->GetAIMsg(0)[0], c.homunKind) << c.companion << c.running;
        EXPECT_EQ(mer->GetAIMsg(1)[0], c.merKind) << c.companion << c.running;
    }
}

TEST_F(GameWindowNeighboursTest, OnlyTheSparedWindowsAreNotBuiltAndSaySoOnce) {
    Run(false);
    const std::string args[3];
    game.TellInterfaceShown(false);
    game.TellInterfaceShown(true);
    game.SendChatCommand(1, args);
    game.CommandCompanionAi(Companion::Homunculus);
    EXPECT_FALSE(game.IsMinimapZoomOn());
    EXPECT_TRUE(log.empty());
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(game.IsModeOwnWindow(nullptr));
    EXPECT_EQ(log, std::vector<std::string>{std::string("not built yet: ") + game.StandInName()});
}

// --- The replay side ---
class ReplayWindowMgrTest : public ::testing::Test {
    support::ScopedSession m_sessionKept;  // first member: the session is put back after the rest goes
protected:
    ReplayWindowMgrTest() { SetPendingLog([this](const std::string& line) { log.push_back(line); }); }
    ~ReplayWindowMgrTest() override { SetPendingLog(nullptr); }
    ClientReplayWindowMgr replay;
    std::vector<std::string> log;
};

TEST_F(ReplayWindowMgrTest, TheReplayStateComesFromTheReplayManager) {
    const int before = CReplayMgr::Instance().GetState();
    CReplayMgr::Instance().SetState(3);
    EXPECT_EQ(replay.State(), 3);
    CReplayMgr::Instance().SetState(before);
    EXPECT_TRUE(log.empty());
}

// What a viewer may see follows the replay's option bytes.
TEST_F(ReplayWindowMgrTest, TheReplayWindowsFollowTheOptionBytes) {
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
TEST_F(ReplayWindowMgrTest, WindowRecordsReachTheRecorder) {
    MemoryReplay& recorder = MemoryReplay::Instance();
    shell::ScopedInstall<IReplayRecorder> installed{&recorder};
    recorder.Clear();
    const uint8_t record[10] = {0xAE, 0x08, 0x8D, 0x03, 10, 0, 203, 0, 0, 0};
    replay.WritePacket(record, int(sizeof record), 42);
    ASSERT_EQ(recorder.m_records.size(), 1u);
    EXPECT_EQ(recorder.m_records[0].kind, 42);
    EXPECT_EQ(recorder.m_records[0].bytes, std::vector<uint8_t>(record, record + sizeof record));
    recorder.Clear();
    EXPECT_TRUE(log.empty());
}
// --- end of the replay side ---

} // namespace
} // namespace gametest
