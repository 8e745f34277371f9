// Clicks on bare ground walk the user's character to the cell under the
// pointer, once per click or every 600 ms while held; Shift, vending and
// sitting turn it instead; Ctrl, a pending map leave and a drag walk not.
#include <algorithm>
#include <functional>
#include <tuple>

#include "game_input_fixture.h"

using namespace gametest;

namespace {

class GroundClickTest : public GameInputTest {
protected:
    // The walks (message 17) among what the character got.
    std::vector<ActorMsg> Walks() {
        std::vector<ActorMsg> walks;
        for (const ActorMsg& msg : Got())
            if (msg[0] == CGameMode::kMsgWalkTo) walks.push_back(msg);
        return walks;
    }
};

const ActorMsg kWalkTo25_20{CGameMode::kMsgWalkTo, 25, 20, 0};

} // namespace

TEST_F(GroundClickTest, APressWalksToTheCellUnderThePointer) {
    PointAtCell(25, 20);
    Press();
    EXPECT_EQ(Got(), std::vector<ActorMsg>{kWalkTo25_20});
    // The release tells the character (message 15) and the game mode the
    // pointer (mode message 17).
    ModeMsgs().clear();
    Release();
    EXPECT_EQ(Got(), (std::vector<ActorMsg>{{CGameMode::kMsgButtonReleased, 0, 0, 0}}));
    EXPECT_EQ(ModeMsgs().front(), (std::pair<int, intptr_t>{17, 300}));
    EXPECT_EQ(mode->m_buttonReleased, 1);
}

TEST_F(GroundClickTest, TwoPressesWithin225MsWalkOnce) {
    PointAtCell(25, 20);
    Press();
    Release();
    clock.Advance(200);
    Press();
    EXPECT_EQ(Walks().size(), 1u);
    Release();
    clock.Advance(226);
    Press();
    EXPECT_EQ(Walks().size(), 1u);
}

TEST_F(GroundClickTest, HoldingRepeatsEvery600MsUntilAClickAttack) {
    PointAtCell(25, 20);
    Press();
    EXPECT_EQ(Walks().size(), 1u);
    clock.Advance(600);
    Hold();
    EXPECT_TRUE(Walks().empty());
    clock.Advance(1);
    Hold();
    EXPECT_EQ(Walks(), std::vector<ActorMsg>{kWalkTo25_20});
    clock.Advance(601);
    input.walk.forbidsRepeatWalk = true;  // the character refuses repeats
    Hold();
    EXPECT_TRUE(Walks().empty());
    input.walk.forbidsRepeatWalk = false;
    mode->m_buttonReleased = 0;  // what a click attack does
    Hold();
    EXPECT_TRUE(Walks().empty());
}

TEST_F(GroundClickTest, ShiftVendingOrSittingTurnAndCtrlLeaveOrDragWalkNot) {
    struct Case {
        const char* what;
        std::function<void()> set, reset;
        int want;  // the message the character gets, 0 none
    } cases[] = {
        {"Shift", [&] { input.keys.shift = true; }, [&] { input.keys.shift = false; }, CGameMode::kMsgTurnToward},
        {"vending set-up", [&] { windows.open = {41}; }, [&] { windows.open.clear(); }, CGameMode::kMsgTurnToward},
        {"sitting", [&] { player->m_state = 6; }, [&] { player->m_state = 0; }, CGameMode::kMsgTurnToward},
        {"plain", [] {}, [] {}, CGameMode::kMsgWalkTo},
        {"Ctrl", [&] { input.keys.ctrl = true; }, [&] { input.keys.ctrl = false; }, 0},
        {"map leave pending",
         [&] {
             mode->m_mapLeavePending = 1;
             mode->m_mapLeaveTime = clock.NowMs();
         },
         [&] { mode->m_mapLeavePending = 0; }, 0},
        {"a drag", [&] { mode->m_dragInfo.sourceKind = 1; }, [&] { mode->ResetDrag(); }, 0},
        {"a window took the mouse", [&] { input.windowResult = 1; }, [&] { input.windowResult = 0; }, 0},
        {"over a click-through window", [&] { input.windowResult = 2; }, [&] { input.windowResult = 0; },
         CGameMode::kMsgWalkTo},
    };
    PointAtCell(25, 20);
    for (const Case& c : cases) {
        c.set();
        Press();
        Release();
        c.reset();
        std::vector<ActorMsg> got = Got();
        got.erase(std::remove_if(got.begin(), got.end(),
                                 [](const ActorMsg& m) { return m[0] == CGameMode::kMsgButtonReleased; }),
                  got.end());
        if (c.want) EXPECT_EQ(got, (std::vector<ActorMsg>{{c.want, 25, 20, 0}})) << c.what;
        else EXPECT_TRUE(got.empty()) << c.what;
        clock.Advance(1000);
    }
}

TEST_F(GroundClickTest, TheWalkMarkColoursClosedCells) {
    input.options.walkMark = true;
    SetType(25, 20, 1);
    SetType(26, 20, 5);
    const std::tuple<int32_t, uint32_t, bool> rows[] = {
        {25, 0xfeff0000, true}, {26, 0xfeffff00, true}, {27, 0x6600ffaa, false}};
    for (auto [x, colour, blocked] : rows) {
        PointAtCell(x, 20);
        Idle();
        EXPECT_TRUE(g_walkMark.shown);
        EXPECT_EQ(g_walkMark.x, x);
        EXPECT_EQ(g_walkMark.colour, colour) << x;
        EXPECT_EQ(g_walkMark.blocked, blocked) << x;
    }
}

TEST_F(GroundClickTest, AnAimedGroundSkillIsCastInsteadOfWalking) {
    mode->m_skillUseMode = 1;
    mode->m_skillUseId = 83;
    mode->m_skillUseLevel = 3;
    PointAtCell(25, 20);
    Pass(game::kButtonPressed);
    EXPECT_EQ(Got(), (std::vector<ActorMsg>{{CGameMode::kMsgGroundSkill, 83, 25, 20}, {CGameMode::kMsgSkillLevel, 3, 0, 0}}));
    EXPECT_EQ(mode->m_skillUseMode, 0);  // the press ended the aiming
}

TEST_F(GroundClickTest, NoWalkWhileDeadOrWithTheStorageOpen) {
    PointAtCell(25, 20);
    mode->m_isPlayerDead = 1;
    Press();
    Release();
    mode->m_isPlayerDead = 0;
    clock.Advance(1000);
    windows.open = {33};
    Press();
    EXPECT_TRUE(Walks().empty());
}

namespace {

// Every pass runs the periodic requests: pending window redraws once more
// than a second has passed.
TEST_F(GroundClickTest, EachPassRunsThePeriodicRequests) {
    mode->m_lastRedrawTime = clock.NowMs();
    const int before = names.redraws;
    Pass(0);
    EXPECT_EQ(names.redraws, before);
    clock.Advance(1001);
    Pass(0);
    EXPECT_EQ(names.redraws, before + 1);
}

} // namespace
