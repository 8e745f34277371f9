// Entering and leaving a map: status looks, path finding, tips, the first
// entry of a character, the upside-down view, the replay's chunks and the
// savers of leaving.
#include "../actors/world_player_fakes.h"  // the user's character
#include "actors/player.h"
#include "game_fakes.h"
#include "fake_route_finder.h"
#include "render/overlays.h"

using namespace gametest;

namespace {

// The player's actor, recording the messages it gets.
class RecordingPlayer final : public CPlayer {
public:
    explicit RecordingPlayer(std::vector<std::array<intptr_t, 3>>& got) : m_got(got) {}
    int SendMsg(CGameObject*, int message, intptr_t par1, intptr_t par2, intptr_t, intptr_t) override {
        m_got.push_back({message, par1, par2});
        return 0;
    }

private:
    std::vector<std::array<intptr_t, 3>>& m_got;
};

} // namespace

TEST_F(GameModeTest, EnteringClearsOnlyTheKindTwoStatusLook) {
    g_session.m_statusLookIds[0] = 4;  // kind 2
    g_session.m_statusLookIds[1] = 5;
    g_session.m_statusLookIds[2] = 6;
    Enter();
    EXPECT_EQ(g_session.m_statusLookIds[0], -1);
    EXPECT_EQ(g_session.m_statusLookIds[1], 5);
    EXPECT_EQ(g_session.m_statusLookIds[2], 6);
}

TEST_F(GameModeTest, ThePathFindersTakeTheNewWorld) {
    Enter();
    EXPECT_EQ(support.pathWorlds, std::vector<CWorld*>{mode->World()});
}

TEST_F(GameModeTest, TipsOpenOncePerRunAndNeverInPlayback) {
    g_tipsShownThisRun = false;
    MemoryReplay::Instance().SetState(6);
    Enter();
    EXPECT_EQ(support.tipQuestions, 0);
    mode->OnExit();

    MemoryReplay::Instance().SetState(1);
    support.hasTips = true;
    Enter();
    EXPECT_EQ(std::count(windows.opened.begin(), windows.opened.end(), 38), 1);
    mode->OnExit();
    Enter();
    EXPECT_EQ(std::count(windows.opened.begin(), windows.opened.end(), 38), 1);
    EXPECT_EQ(support.tipQuestions, 1);
}

// The patch notice opens with the first entry of a run, tips or none,
// and never in playback (it stays away by itself once read).
TEST_F(GameModeTest, ThePatchNoticeOpensOncePerRunAndNeverInPlayback) {
    const auto notices = [this] { return std::count(windows.opened.begin(), windows.opened.end(), 93); };
    g_tipsShownThisRun = false;
    MemoryReplay::Instance().SetState(6);
    Enter();
    EXPECT_EQ(notices(), 0);
    mode->OnExit();

    MemoryReplay::Instance().SetState(1);
    Enter();
    EXPECT_EQ(notices(), 1);
    mode->OnExit();
    Enter();
    EXPECT_EQ(notices(), 1);
}

TEST_F(GameModeTest, NoTipsNoWindow) {
    g_tipsShownThisRun = false;
    Enter();
    EXPECT_EQ(support.tipQuestions, 1);
    EXPECT_EQ(std::count(windows.opened.begin(), windows.opened.end(), 38), 0);
}

TEST_F(GameModeTest, TheFirstMapOfACharacterGreetsOnce) {
    for (int service : {0, 3}) {
        g_session.m_isZoneEntered = 0;
        client.serviceType = service;
        windows.chatLines.clear();
        ModeMsgs().clear();
        support.guildClears = 0;
        Enter();
        EXPECT_EQ(g_session.m_isZoneEntered, 1);
        EXPECT_EQ(support.guildClears, 1);
        EXPECT_EQ(windows.chatLines, std::vector<std::string>{"text 22"}) << service;
        const bool asked42 = std::count(ModeMsgs().begin(), ModeMsgs().end(), std::pair<int, intptr_t>{42, 14}) == 1;
        const bool asked162 = std::count(ModeMsgs().begin(), ModeMsgs().end(), std::pair<int, intptr_t>{162, 0}) == 1;
        EXPECT_EQ(asked42, service == 0);
        EXPECT_EQ(asked162, service == 0);
        mode->OnExit();
    }
    windows.chatLines.clear();
    Enter();  // the next map of the same character
    EXPECT_TRUE(windows.chatLines.empty());
    EXPECT_EQ(support.guildClears, 1);
}

TEST_F(GameModeTest, TheUpsideDownViewTurnsThePlayer) {
    StillActorNeighbours actorNeighbours;
    WorldPlayerFakes playerFakes;  // the user's character
    std::vector<std::array<intptr_t, 3>> got;
    map.onLoad = [&got](CWorld& world) {
        world.m_player = new RecordingPlayer(got);
        world.m_objects.push_back(world.m_player);
    };
    const uint8_t oldMode = g_distortionMode;
    struct Case { uint8_t mode; int cycles; bool told; intptr_t on; };
    const Case cases[] = {{2, 500, true, 1}, {2, 10000, true, 1}, {2, 10001, true, 0}, {1, 500, false, 0}};
    for (const Case& c : cases) {
        g_distortionMode = c.mode;
        g_distortionCycles = c.cycles;
        got.clear();
        Enter();
        const auto it = std::find_if(got.begin(), got.end(), [](const auto& m) { return m[0] == 110; });
        ASSERT_EQ(it != got.end(), c.told) << c.cycles;
        if (c.told) EXPECT_EQ(*it, (std::array<intptr_t, 3>{110, 34, c.on})) << c.cycles;
        mode->OnExit();
    }
    g_distortionMode = oldMode;
    g_distortionCycles = 0;
}

TEST_F(GameModeTest, PlaybackRestoresTheTimersFirstThenTheRecordedChunks) {
    MemoryReplay& replay = MemoryReplay::Instance();
    for (int chunk : {4, 12, 17, 21, 19, 23}) replay.WriteChunk(chunk, {uint8_t(chunk)});
    replay.SetState(6);
    gametest::g_routeFinder.m_applied.clear();
    Enter();
    // Absent chunks restore nothing; 17 first, the rest in the playback order.
    // The game mode reads its own chunks (17, 21) and the session's (4) and
    // hands the route finder its 23; the neighbours read the others (the
    // entry queue's 12 among them).
    EXPECT_EQ(support.restored, (std::vector<int>{12, 19}));
    EXPECT_EQ(gametest::g_routeFinder.m_applied, (std::vector<std::vector<uint8_t>>{{23}}));

    support.restored.clear();
    mode->OnExit();
    replay.SetState(1);
    Enter();
    EXPECT_TRUE(support.restored.empty());
}

// A replay entered at another speed plays the new map at recorded speed;
// outside playback the speed is left alone.
TEST_F(GameModeTest, EnteringAMapInPlaybackResetsThePlaybackSpeed) {
    MemoryReplay& replay = MemoryReplay::Instance();
    const std::pair<int, float> cases[] = {{6, 1.0f}, {1, 4.0f}};
    for (auto [state, speed] : cases) {
        replay.SetState(state);
        replay.SetSpeed(4.0f);
        Enter();
        EXPECT_EQ(replay.GetSpeed(), speed) << state;
        mode->OnExit();
    }
}

// Every map entry, in playback or not, has the route finder take up its guidance.
TEST_F(GameModeTest, EnteringAMapResumesTheGuidance) {
    for (int state : {1, 6}) {
        MemoryReplay::Instance().SetState(state);
        const int before = gametest::g_routeFinder.m_resumes;
        Enter();
        EXPECT_EQ(gametest::g_routeFinder.m_resumes, before + 1) << state;
        mode->OnExit();
    }
}

// The chat window is shown or hidden as the replay recorded it, once the
// chunks are restored; outside playback it is not touched.
TEST_F(GameModeTest, EnteringAMapInPlaybackShowsTheChatWindowAsRecorded) {
    MemoryReplay& replay = MemoryReplay::Instance();
    struct Case { int state; bool recorded; std::vector<bool> told; };
    const Case cases[] = {{6, false, {false}}, {6, true, {true}}, {1, false, {}}};
    for (const Case& c : cases) {
        replay.SetState(c.state);
        replay.m_chatShown = c.recorded;
        windows.chatShown.clear();
        Enter();
        EXPECT_EQ(windows.chatShown, c.told) << c.state << c.recorded;
        mode->OnExit();
    }
}

TEST_F(GameModeTest, LeavingSavesTheShortcutsWithOrWithoutAWorld) {
    Enter();
    mode->OnExit();
    EXPECT_EQ(support.saves, 1);
    mode->OnExit();  // a failed entry: no world, still saved
    EXPECT_EQ(support.saves, 2);
}

TEST_F(GameModeTest, LeavingWhileRecordingEndsTheRecording) {
    Enter();
    MemoryReplay::Instance().SetState(2);
    clock.Advance(500);
    mode->OnExit();
    EXPECT_EQ(MemoryReplay::Instance().GetState(), 1);
    EXPECT_EQ(MemoryReplay::Instance().m_endTime, clock.NowMs());
}

// A name longer than the packet's field is not sent cut short (that would
// block a different player).
TEST_F(GameModeTest, AnIgnoredNameTooLongForTheFieldIsNotSentAgain) {
    g_session.m_ignoredWhisperNames = {"Orla", std::string(25, 'q'), "Benn"};
    mode->OnInit("tarnwick_fld01.rsw");
    const std::vector<uint8_t> sent = Sent();
    g_session.m_ignoredWhisperNames.clear();
    const std::string cut(24, 'q');
    EXPECT_EQ(std::search(sent.begin(), sent.end(), cut.begin(), cut.end()), sent.end());
    const std::string benn = "Benn";
    EXPECT_NE(std::search(sent.begin(), sent.end(), benn.begin(), benn.end()), sent.end());
}
