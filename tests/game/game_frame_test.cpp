// One pass of the game frame: its step order, the fixed steps, a mode change
// during the pump and the queued stat raises.
#include "game_fakes.h"

#include "shell/frame_timer.h"

using namespace gametest;

namespace {

Steps Only(const Steps& steps, std::initializer_list<const char*> names) {
    Steps out;
    for (const std::string& s : steps)
        if (std::any_of(names.begin(), names.end(), [&](const char* n) { return s == n; })) out.push_back(s);
    return out;
}

} // namespace

TEST_F(GameModeTest, OnePassRunsItsStepsInOrder) {
    Enter();
    frame.ticks = 1;
    mode->OnUpdate();
    EXPECT_EQ(steps, (Steps{"messages", "replay clock", "music", "effects", "world", "water", "camera", "weather",
                            "clear", "pick tree", "render", "windows", "cursor", "present"}));
}

TEST_F(GameModeTest, FixedStepsFollowTheTicksDue) {
    Enter();
    struct Case {
        int ticks;
        Steps expected;
    };
    const Case cases[] = {
        {0, {"world", "camera"}},  // no tick due: world and camera once, no effects, no water
        {2, {"effects", "world", "water", "camera", "effects", "world", "water", "camera"}},
        {-1, {}},
    };
    for (const Case& c : cases) {
        steps.clear();
        frame.ticks = c.ticks;
        mode->OnUpdate();
        EXPECT_EQ(Only(steps, {"effects", "world", "water", "camera"}), c.expected) << c.ticks;
        EXPECT_EQ(g_ticksThisFrame, c.ticks);
    }
}

// Steps that take longer than real time do not pile up: a frame stops
// stepping once 100 ms have gone, so every frame (and a close waiting
// behind it) ends promptly however busy the map.
TEST_F(GameModeTest, AFrameStopsSteppingOnceItsStepBudgetIsSpent) {
    Enter();
    struct Case {
        uint32_t stepMs;
        int ticks;
        size_t expectedSteps;
    };
    const Case cases[] = {
        {1, 62, 62},   // a second's stall on a quiet map: every step runs
        {30, 62, 4},   // 0, 30, 60 and 90 ms in: the fifth would start at 120
        {150, 3, 1},   // the first step always runs
    };
    for (const Case& c : cases) {
        steps.clear();
        map.onProcess = [&] { clock.Advance(c.stepMs); };
        frame.ticks = c.ticks;
        mode->OnUpdate();
        EXPECT_EQ(Only(steps, {"world"}).size(), c.expectedSteps) << c.stepMs;
    }
    map.onProcess = nullptr;
}

// A second of stall runs 62 steps at once; the 8 ms left carry over.
TEST(GameFrameTimer, AStallOfOneSecondRuns62StepsAndCarries8Ms) {
    platform::ManualClock clock{5000};
    CFrameTimer::SetClock(&clock);
    CFrameTimer::SetRate(60);
    CFrameTimer::Reset();
    clock.Advance(1000);
    EXPECT_EQ(CFrameTimer::GetElapsedTicks(), 62u);
    clock.Advance(7);
    EXPECT_EQ(CFrameTimer::GetElapsedTicks(), 0u);
    clock.Advance(1);
    EXPECT_EQ(CFrameTimer::GetElapsedTicks(), 1u);
    CFrameTimer::SetClock(nullptr);
}

// The connection is lost in the pump; the box's answer leaves for the login
// mode, which stops this one: the steps up to the simulation are skipped,
// the frame is still drawn.
TEST_F(GameModeTest, AModeChangeDuringThePumpSkipsTheStepsButDraws) {
    Enter();
    client.onChangeMode = [this] { mode->StopLooping(); };
    sockets.Last()->peerClosed = true;
    mode->OnUpdate();
    ASSERT_EQ(client.modeChanges.size(), 1u);
    EXPECT_EQ(client.modeChanges[0], (std::pair<int, std::string>{0, "login.rsw"}));
    EXPECT_EQ(Only(steps, {"music", "effects", "world", "camera", "render", "windows", "present"}),
              (Steps{"render", "windows", "present"}));
}

TEST_F(GameModeTest, AStatRaiseCounterOfThreeSendsOnePacketPerPass) {
    Enter();
    mode->m_statRaiseQueue[2] = 3;  // stat type 18
    const std::vector<uint8_t> raise{0xBB, 0x00, 18, 0, 1};
    for (int pass = 0; pass < 3; ++pass) {
        mode->OnUpdate();
        EXPECT_EQ(Sent(), raise) << pass;
    }
    mode->OnUpdate();
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(mode->m_statRaiseQueue[2], 0);
}

TEST_F(GameModeTest, ADeadPlayerRaisesNothing) {
    Enter();
    mode->m_statRaiseQueue[0] = 1;
    mode->m_isPlayerDead = 1;
    mode->OnUpdate();
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(mode->m_statRaiseQueue[0], 1);
}

// A pending sub-state waits while the windows block it; quitting ends the
// loop after the frame and the fade-out still runs.
TEST_F(GameModeTest, RunAppliesSubStatesWhenUnblockedAndEndsOnQuit) {
    Enter();
    mode->SetNextSubMode(4);
    frame.blocked = true;
    mode->ApplyPendingSubState();
    EXPECT_EQ(mode->m_nextSubMode, 4);
    frame.blocked = false;
    client.onChangeMode = nullptr;
    frame.quit = false;
    mode->StopLooping();
    EXPECT_EQ(mode->Run(), 1);
    EXPECT_EQ(steps.back(), "fade out");
    mode->m_isLooping = 1;
    mode->ApplyPendingSubState();
    EXPECT_EQ(mode->m_subMode, 4);
    EXPECT_EQ(mode->m_nextSubMode, -1);
}
