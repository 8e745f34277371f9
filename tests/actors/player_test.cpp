// The user's own character: walk requests and their guards, deferred walks,
// attacks in and out of reach, chasing a fast target, turning toward a cell
// and the walk starts of a server path and of a local one.
#include "actors/player.h"

#include "actors/actor_records.h"
#include "fake_player_neighbours.h"
#include "game/mode_messages.h"
#include "game_actor_fixture.h"
#include "pc_fixture.h"

namespace {

constexpr int32_t kTargetId = 900;

class PlayerTest : public GameActorTest {
protected:
    PlayerTest()
    {
        m_player = std::make_unique<CPlayer>();
        m_mode.player = m_player.get();
        m_mode.messages.clear();
    }

    // A target standing on a cell, in the world's actor list.
    void PlaceTarget(int32_t cellX, int32_t cellY, int32_t moveSpeed = 150)
    {
        m_target.m_id = kTargetId;
        m_target.m_moveSpeed = moveSpeed;
        m_target.m_destCellX = cellX;
        m_target.m_destCellY = cellY;
        m_mode.CellToWorld(cellX, cellY, m_target.m_position[0], m_target.m_position[2]);
        m_target.m_position[1] = m_player->m_position[1];
        m_mode.actors[kTargetId] = &m_target;
    }
    std::vector<RecordingActorGameMode::Message> Sent(int message) const { return m_mode.Sent(message); }

    FakePcNeighbours m_pc{m_res};
    FakePlayerNeighbours m_neighbours;
    std::unique_ptr<CPlayer> m_player;
    TestActor m_target;
};

TEST_F(PlayerTest, StandsOnTheSessionsCellFacingItsDirection)
{
    EXPECT_EQ(m_player->m_id, 7u);
    EXPECT_EQ(m_player->m_destCellX, 20);
    EXPECT_EQ(m_player->m_rotation, 180.0f);
    EXPECT_EQ(m_player->m_destX, -1);
    EXPECT_EQ(m_player->m_pathStep, -1);
    EXPECT_TRUE(m_player->HasEffect(164));
}

TEST_F(PlayerTest, KeptEffectIsLaunchedInPlaceOfTheOneBefore)
{
    CLaunchedEffect* first = m_player->LaunchKeptEffect();
    CLaunchedEffect* second = m_player->LaunchKeptEffect();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(m_player->m_cursorEffect, second);
    EXPECT_NE(first, second);
    int live = 0;
    for (CLaunchedEffect* effect : m_player->m_effects) live += effect && effect->GetType() == 164;
    EXPECT_EQ(live, 1);
}

TEST_F(PlayerTest, ASecondWalkRequestWithinASecondIsNotSent)
{
    m_player->SendMsg(m_player.get(), 91, 25, 20);
    m_res.now += 999;
    m_player->SendMsg(m_player.get(), 91, 26, 20);
    EXPECT_EQ(Sent(mode_msg::kWalk), (std::vector<RecordingActorGameMode::Message>{{mode_msg::kWalk, 25, 20, 0}}));
    m_res.now += 2;
    m_player->SendMsg(m_player.get(), 91, 27, 20);
    ASSERT_EQ(Sent(mode_msg::kWalk).size(), 2u);
    EXPECT_EQ(Sent(mode_msg::kWalk).back().a, 27);

    // A walk start clears the guard at once.
    ACTOR_PATH_INFO path{int32_t(m_session.serverTime), 20, 20, 8, 8, 27, 20};
    m_player->SendMsg(nullptr, 0, reinterpret_cast<intptr_t>(&path));
    m_player->SendMsg(m_player.get(), 91, 28, 20);
    EXPECT_EQ(Sent(mode_msg::kWalk).size(), 3u);
}

TEST_F(PlayerTest, AWalkAskedWhileSittingIsSentOnStandingUp)
{
    m_player->m_state = 6;
    m_player->SendMsg(m_player.get(), 17, 25, 22);
    EXPECT_TRUE(Sent(mode_msg::kWalk).empty());
    EXPECT_TRUE(m_player->m_deferredWalk);
    m_player->SetState(0, 1);
    EXPECT_EQ(Sent(mode_msg::kWalk), (std::vector<RecordingActorGameMode::Message>{{mode_msg::kWalk, 25, 22, 0}}));
    EXPECT_FALSE(m_player->m_deferredWalk);
    // Standing, a walk goes out at once.
    m_res.now += 1001;
    m_player->SendMsg(m_player.get(), 17, 26, 22);
    EXPECT_EQ(Sent(mode_msg::kWalk).size(), 2u);
}

TEST_F(PlayerTest, AnAttackInReachSendsOneRequestUntilAnsweredAndNotWithin1200Ms)
{
    PlaceTarget(21, 20);
    m_res.now += 1;  // the guards start 1200 ms back: a request may go out at once
    m_player->SendMsg(nullptr, 10, kTargetId, 1);
    EXPECT_EQ(m_player->m_pendingKind, CPlayer::kAttackTarget);
    m_player->ProcessPendingAction();
    EXPECT_EQ(Sent(mode_msg::kAction), (std::vector<RecordingActorGameMode::Message>{{mode_msg::kAction, 7, kTargetId, 0}}));
    m_res.now += 5000;
    m_player->ProcessPendingAction();  // still unanswered
    EXPECT_EQ(Sent(mode_msg::kAction).size(), 1u);

    m_player->m_attackSent = false;
    m_player->m_lastAttackTime = m_res.now - 1200;
    m_player->ProcessPendingAction();  // 1200 ms are not enough
    EXPECT_EQ(Sent(mode_msg::kAction).size(), 1u);
    m_res.now += 1;
    m_player->ProcessPendingAction();
    EXPECT_EQ(Sent(mode_msg::kAction).size(), 2u);
    EXPECT_EQ(m_player->m_attackCount, 2);
    EXPECT_TRUE(Sent(mode_msg::kWalk).empty());
}

TEST_F(PlayerTest, StandingOnItsDestinationItAttacksATargetOutOfReach)
{
    PlaceTarget(30, 20);
    m_res.now += 1;
    m_player->SendMsg(nullptr, 10, kTargetId, 0);
    m_player->ProcessPendingAction();
    EXPECT_TRUE(Sent(mode_msg::kAction).empty());
    m_player->m_destX = m_player->m_destY = 20;
    m_player->ProcessPendingAction();
    EXPECT_EQ(Sent(mode_msg::kAction).size(), 1u);
}

TEST_F(PlayerTest, AFastTargetIsChasedToItsExactPlaceEvery1200Ms)
{
    PlaceTarget(30, 20, 201);  // 4 x 150 / 3 = 200 is below 201
    m_player->SendMsg(nullptr, 10, kTargetId, 1);
    EXPECT_EQ(m_player->m_pendingKind, CPlayer::kChaseAttack);
    m_player->m_lastChaseTime = m_res.now;
    m_res.now += 1200;
    m_player->ProcessPendingAction();
    EXPECT_TRUE(Sent(mode_msg::kWalk).empty());
    m_res.now += 1;
    m_player->ProcessPendingAction();
    EXPECT_EQ(Sent(mode_msg::kWalk), (std::vector<RecordingActorGameMode::Message>{{mode_msg::kWalk, 30, 20, 0}}));

    // It moved a cell on without a new cell of its own: its exact place counts.
    m_target.m_position[0] += 5.0f;
    m_res.now += 1200;
    m_player->ProcessPendingAction();
    EXPECT_EQ(Sent(mode_msg::kWalk).size(), 1u);
    m_res.now += 1;
    m_player->ProcessPendingAction();
    ASSERT_EQ(Sent(mode_msg::kWalk).size(), 2u);
    EXPECT_EQ(Sent(mode_msg::kWalk).back().a, 31);

    // A slow one is chased to its cell every 450 ms.
    PlaceTarget(30, 20, 200);
    m_player->SendMsg(nullptr, 10, kTargetId, 1);
    EXPECT_EQ(m_player->m_pendingKind, CPlayer::kAttackTarget);
}

TEST_F(PlayerTest, TurningTowardACellTurnsTheHeadFirst)
{
    // Rotation 0 faces the cell above (smaller y); angles grow clockwise.
    const struct {
        int32_t x, y;
        int headBefore;
        float rotation;
        int head;
    } rows[] = {
        {20, 15, 0, 0.0f, 0},     // straight ahead
        {20, 25, 0, 180.0f, 0},   // straight behind: the body turns
        {25, 20, 0, 45.0f, 2},    // 90 degrees to one side
        {15, 20, 0, 315.0f, 1},   // and to the other
        {25, 15, 0, 0.0f, 2},     // 45 degrees aside: the head alone
        {25, 15, 2, 45.0f, 0},    // the head looked already: the body follows
        {21, 15, 0, 11.3099f, 0}, // nearly ahead: the body turns, the head straight
    };
    for (const auto& row : rows) {
        m_player->m_rotation = 0;
        m_player->m_headDir = row.headBefore;
        m_mode.messages.clear();
        m_player->SendMsg(nullptr, 16, row.x, row.y);
        EXPECT_NEAR(m_player->m_rotation, row.rotation, 0.01f) << row.x << "," << row.y;
        EXPECT_EQ(m_player->m_headDir, row.head) << row.x << "," << row.y;
        EXPECT_EQ(m_player->m_motion, row.head);
        EXPECT_EQ(Sent(mode_msg::kTurn), (std::vector<RecordingActorGameMode::Message>{
                                       {mode_msg::kTurn, DirectionFromRotation(m_player->m_rotation), row.head, 0}}));
    }
    // Walking, it does not turn.
    m_player->m_state = 1;
    m_mode.messages.clear();
    m_player->SendMsg(nullptr, 16, 25, 20);
    EXPECT_TRUE(Sent(mode_msg::kTurn).empty());
}

TEST_F(PlayerTest, AServerPathFromAnUnreachableStartWalksFromWhereItStands)
{
    // The record starts off the map: no path from there.
    ACTOR_PATH_INFO path{int32_t(m_session.serverTime), 500, 500, 8, 8, 24, 20};
    m_player->m_walkRequested = true;
    m_player->SendMsg(nullptr, 0, reinterpret_cast<intptr_t>(&path));
    EXPECT_EQ(m_player->m_state, 1);
    EXPECT_EQ(m_player->m_destCellX, 24);
    EXPECT_FALSE(m_player->m_walkRequested);
    EXPECT_EQ(m_neighbours.arrivals, (std::vector<std::pair<int32_t, int32_t>>{{24, 20}}));

    // A goal no path reaches leaves it standing.
    m_player->SetState(0, 1);
    m_mode.grid.m_cells[size_t(20 * 40 + 30)].type = 1;
    path.destCellX = 30;
    m_player->SendMsg(nullptr, 0, reinterpret_cast<intptr_t>(&path));
    EXPECT_EQ(m_player->m_state, 0);
}

TEST_F(PlayerTest, ALocalWalkStartsAfterHalfTheAveragePing)
{
    m_neighbours.averagePing = 200;
    m_player->SendMsg(nullptr, 9, 24, 20);
    m_res.now += 100;
    m_player->OnProcess();
    EXPECT_TRUE(m_player->m_localWalkPending);
    EXPECT_EQ(m_player->m_state, 0);
    m_res.now += 1;
    m_player->OnProcess();
    EXPECT_FALSE(m_player->m_localWalkPending);
    EXPECT_EQ(m_player->m_state, 1);
    EXPECT_EQ(m_player->m_destCellX, 24);
}

TEST_F(PlayerTest, AHitsTintFadesAndTheCharactersSoundsPlay)
{
    // A tinting hit: its flash ends after a tenth of a second and the tint
    // comes back to white.
    m_player->m_useOverrideColor = 1;
    m_player->m_overrideColor = 0xFF042BA4u;
    m_player->m_createTime = m_res.now;
    m_player->m_color = 0xFF0000FFu;
    m_res.now += 101;
    m_player->OnProcess();
    EXPECT_EQ(m_player->m_useOverrideColor, 0);
    EXPECT_EQ(m_player->m_overrideColor, 0xFFFF0000u);
    EXPECT_EQ(m_player->m_color, 0xFF0808FFu);
    for (int i = 0; i < 40; ++i) m_player->OnProcess();
    EXPECT_EQ(m_player->m_color, 0xFFFFFFFFu);

    // The sounds of the motions it passes, and the one its drawing queued,
    // heard where the user stands.
    sprites::ActData data = MakeActData(104, 4, 4.0f);
    data.eventNames = {"step.wav"};
    for (auto& action : data.actions)
        for (size_t motion = 1; motion < action.size(); ++motion) action[motion].eventId = 0;
    m_res.AddAct("player.act", data);
    m_player->SetActName("player.act");
    m_player->m_soundAction = m_player->m_baseAction;
    m_player->m_soundMotion = 0;
    m_player->m_motion = 2;  // motions 1 and 2 passed since the last step
    std::snprintf(m_player->m_pendingSoundName, sizeof m_player->m_pendingSoundName, "%s", "swing.wav");
    m_player->m_pendingSound = 1;
    m_res.player[0] = m_player->m_position[0] + 30;
    m_player->OnProcess();
    EXPECT_EQ(m_player->m_pendingSound, 0);
    std::vector<std::string> names;
    for (const auto& wave : m_res.waves) names.push_back(wave.name);
    ASSERT_EQ(names, (std::vector<std::string>{"step.wav", "step.wav", "swing.wav"}));
    EXPECT_FLOAT_EQ(m_res.waves.back().x, 0);
    EXPECT_FLOAT_EQ(m_res.waves.back().z, 0);
}

TEST_F(PlayerTest, PlainAndContinuousActionsNameTheirTarget)
{
    PlaceTarget(21, 20);
    m_player->m_pendingTargetId = kTargetId;
    m_player->SendMsg(nullptr, 29, 55, 141);   // a skill object names itself
    m_player->SendMsg(nullptr, 29, 55, 1002);  // else the pending target
    m_target.m_objectClass = 100;              // a pet is not attacked
    m_player->SendMsg(nullptr, 40, 55, 1002);
    EXPECT_EQ(Sent(mode_msg::kAction), (std::vector<RecordingActorGameMode::Message>{
                                     {mode_msg::kAction, 0, 55, 0}, {mode_msg::kAction, 0, kTargetId, 0}}));
    m_player->SendMsg(nullptr, 30);  // standing: sit down
    EXPECT_EQ(Sent(mode_msg::kAction).back(), (RecordingActorGameMode::Message{mode_msg::kAction, 2, kTargetId, 0}));
}

TEST_F(PlayerTest, HiddenOnlyAFewSkillsAreAimedAndSittingNone)
{
    m_player->m_effectState = 1u << 1;  // hidden
    m_player->SendMsg(nullptr, 41, kTargetId, 5);
    EXPECT_EQ(m_player->m_pendingKind, CPlayer::kNoAction);
    m_player->SendMsg(nullptr, 41, kTargetId, 592);
    EXPECT_EQ(m_player->m_pendingKind, CPlayer::kSkillOnActor);
    m_player->SendMsg(nullptr, 65, 592, 3, 4);  // not on a cell
    EXPECT_EQ(m_player->m_pendingKind, CPlayer::kSkillOnActor);
    m_player->SendMsg(nullptr, 65, 137, 3, 4);
    EXPECT_EQ(m_player->m_pendingKind, CPlayer::kSkillOnCell);
    EXPECT_EQ(std::make_pair(m_player->m_groundX, m_player->m_groundY), std::make_pair(3, 4));
    m_player->m_effectState = 0;
    m_player->m_state = 6;
    m_player->SendMsg(nullptr, 41, kTargetId, 5);
    EXPECT_EQ(m_player->m_pendingKind, CPlayer::kSkillOnCell);
}

} // namespace
