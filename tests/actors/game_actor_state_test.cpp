// Entering states: the action, play mode, cell and sequence of every
// state, the refusals (dead, locked, a hit during a sequence, state 7
// while sitting), the resting state, facing the target, the attacker told
// of its hit, and the staff ids that keep their stand moving.
#include "actors/actor_staff_ids.h"
#include "effects/classic/qvn_effect.h"
#include "game_actor_fixture.h"

namespace {

// Gives the fixture one action file, as MakeActData(104, 6). The highest base action expected
// below is 96, so 104 leaves room for the block of eight that starts there. The tests call
// SetState and then read what it left behind: the actor's own fields, the messages recorded by
// m_mode, and the counters in m_session.
class GameActorStateTest : public GameActorTest {
protected:
    void SetUp() override { m_res.AddAct("NPC\\villager.act", MakeActData(104, 6)); }
};

// Which half of m_motionSeq a state switches on. With kEither the state may choose, but exactly
// one of the two must be on.
enum Seq { kNone, kRange, kSteps, kEither };
// What a state tells the game mode about the actor's cell: kRegister expects message 12, kForget
// message 13, and kNoCell neither of them.
enum Cell { kNoCell, kRegister, kForget };

// Enters each state from a fresh actor, so no row depends on the one before it. Had one actor been
// reused, the dead state of row 3 would have refused the rows that follow.
TEST_F(GameActorStateTest, EntryTableOfEveryState)
{
    // state, action, SetAction's motion kind (-1: not called), play mode,
    // cell, sequence, frames per sequence step.
    const struct {
        int state, action, kind, mode;
        Cell cell;
        Seq seq;
        // Checked for rows without a sequence too, where it must read 10.
        int framesPerStep;
    } cases[] = {
        {0, 0, 4, 0, kRegister, kNone, 10},
        {1, 8, 6, 0, kForget, kNone, 10},
        {2, 80, 3, 1, kRegister, kNone, 10},
        {3, 64, 4, 1, kNoCell, kNone, 10},
        {4, 48, 5, 1, kRegister, kNone, 10},
        {5, 24, 6, 1, kNoCell, kNone, 10},
        {6, 0, -1, 0, kNoCell, kNone, 10},
        {7, 0, 3, 1, kRegister, kNone, 10},
        {8, 0, -1, 0, kNoCell, kNone, 10},
        {9, 88, 3, 1, kRegister, kNone, 10},
        {10, 0, -1, 0, kNoCell, kNone, 10},
        {11, 32, 6, 1, kNoCell, kNone, 10},
        {12, 40, 3, 1, kRegister, kNone, 10},
        {13, 80, 4, 1, kNoCell, kNone, 10},
        {14, 0, -1, 0, kNoCell, kNone, 10},
        {15, 0, -1, 0, kNoCell, kNone, 10},
        {16, 96, -1, 0, kNoCell, kRange, 10},
        {17, 96, -1, 0, kNoCell, kRange, 10},
        {18, 88, -1, 0, kNoCell, kRange, 10},
        {19, 40, -1, 0, kNoCell, kSteps, 10},
        {20, 24, -1, 0, kNoCell, kSteps, 10},
        {21, 96, -1, 0, kNoCell, kRange, 10},
        {22, 96, -1, 0, kNoCell, kRange, 10},
        {23, 96, -1, 0, kNoCell, kRange, 10},
        {24, 96, -1, 0, kNoCell, kRange, 10},
        {25, 24, -1, 0, kNoCell, kRange, 10},
        {26, 40, -1, 0, kNoCell, kSteps, 4},
        {27, 96, -1, 0, kNoCell, kRange, 10},
        {28, 40, -1, 0, kNoCell, kSteps, 10},
        {29, 0, -1, 0, kNoCell, kNone, 10},
        {30, 96, -1, 0, kNoCell, kRange, 10},
        {31, 0, -1, 0, kNoCell, kSteps, 5},
        {32, 88, -1, 0, kNoCell, kSteps, 5},
        {33, 96, -1, 0, kNoCell, kRange, 10},
        {34, 96, -1, 0, kNoCell, kRange, 10},
        {35, 96, -1, 0, kNoCell, kRange, 6},
        {36, 96, -1, 0, kNoCell, kRange, 6},
        {37, 96, -1, 0, kNoCell, kRange, 10},
        {38, 96, -1, 0, kNoCell, kEither, 6},
        {39, 96, -1, 0, kNoCell, kRange, 6},
        {40, 40, -1, 0, kNoCell, kRange, 6},
        {41, 96, -1, 0, kNoCell, kRange, 10},
        {42, 40, -1, 0, kNoCell, kRange, 10},
        {43, 80, -1, 0, kNoCell, kRange, 10},
        {44, 80, -1, 0, kNoCell, kRange, 10},
        {45, 96, 3, 1, kNoCell, kNone, 10},
        {46, 0, -1, 0, kNoCell, kSteps, 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        TestActor actor;
        actor.m_id = 31;
        actor.m_job = 7;
        // The recorder is shared by the rows: without this, the registration from state 0 would
        // still be found in row 3, which expects none.
        m_mode.messages.clear();
        // The clock moves on for each row, so the start time compared below has to come from this
        // entry.
        m_res.now += 100;
        actor.SetState(c.state, 0);
        EXPECT_EQ(actor.m_state, c.state);
        EXPECT_EQ(actor.m_baseAction, c.action);
        EXPECT_EQ(actor.m_action, c.action);  // camera and facing at 0
        EXPECT_EQ(actor.lastMotionKind, c.kind);
        EXPECT_EQ(actor.m_playMode, c.mode);
        EXPECT_EQ(actor.m_motionStartTime, m_res.now);
        const bool registered = !m_mode.Sent(12).empty(), forgotten = !m_mode.Sent(13).empty();
        EXPECT_EQ(registered, c.cell == kRegister);
        EXPECT_EQ(forgotten, c.cell == kForget);
        const bool range = actor.m_motionSeq.rangeOn, steps = actor.m_motionSeq.stepsOn;
        // For kEither the two checks lean on each other: with steps on, range must be off, and
        // with steps off, range must be on. Both on or both off fails, so state 38 passes
        // whichever one it picks.
        EXPECT_EQ(range, c.seq == kRange || (c.seq == kEither && !steps));
        EXPECT_EQ(steps, c.seq == kSteps || (c.seq == kEither && !range));
        EXPECT_EQ(actor.m_motionSeq.framesPerStep, c.framesPerStep);
        if (range) EXPECT_EQ(actor.m_motionSeq.action, c.action);
    }
    // One clear for each entry: the table runs from state 0 to state 46, which makes 47 calls,
    // those with no cell or sequence work included.
    EXPECT_EQ(m_session.waitClears, 47);
}

// One actor goes through standing, state 13 and death in turn, so the later checks also show what
// is undone from the earlier states.
TEST_F(GameActorStateTest, EntryWorkOfStandDeadAndCast)
{
    TestActor actor;
    actor.m_id = 31;
    actor.m_job = 7;
    actor.SetState(0, 0);
    EXPECT_EQ(actor.m_holdMotion, 1);
    // The actor was never moved from the world's origin, which is cell 20, 20 on this fixture's
    // map. The whole list is compared, so a second registration would fail as well.
    const RecordingActorGameMode::Message cell{12, 31, 20, 20};
    EXPECT_EQ(m_mode.Sent(12), std::vector{cell});

    actor.SetState(13, 0);
    EXPECT_EQ(actor.m_freezeMotion, 1);
    // The action of state 13 is chosen anew at every entry, even from state 13 itself: 80 for job
    // 7 in the table above, 88 once the session lists that job here, and 16 for job 1002.
    m_session.attack2Jobs.insert(7);
    actor.SetState(13, 0);
    EXPECT_EQ(actor.m_baseAction, 88);
    actor.m_job = 1002;  // not a player: action 16
    actor.SetState(13, 0);
    EXPECT_EQ(actor.m_baseAction, 16);

    // Sets up what death has to clean away: a body state and a running range. The freeze is still
    // on from state 13.
    actor.m_bodyState = 2;
    actor.m_motionSeq.rangeOn = 1;
    actor.SetState(3, 0);
    // The full list in order: 59 comes before 62, and none of the earlier entries sent this actor
    // a message.
    EXPECT_EQ(actor.received, (std::vector<int>{59, 62}));
    EXPECT_EQ(actor.m_motionSeq.rangeOn, 0);
    EXPECT_EQ(actor.m_freezeMotion, 0);
    EXPECT_EQ(actor.m_fixedDepth, 1);
}

// The same id is tried under both service types. Type 0 leaves the stand moving (hold 0), while
// type 1 holds it as for an ordinary actor.
TEST_F(GameActorStateTest, StaffIdsKeepTheirStandMovingOnTheMainService)
{
    for (int service : {0, 1}) {
        m_session.serviceType = service;
        TestActor actor;
        actor.m_id = uint32_t(kStaffActorIds[2]);
        actor.SetState(0, 0);
        EXPECT_EQ(actor.m_holdMotion, service == 0 ? 0 : 1) << service;
    }
}

// The steps share one actor and their order matters: each refusal needs the state set up just
// before it, and death comes last because the actor cannot leave it.
TEST_F(GameActorStateTest, RefusedStates)
{
    TestActor actor;
    actor.SetState(16, 0);  // a scripted sequence plays
    actor.SetState(4, 0);
    EXPECT_EQ(actor.m_state, 16);

    // Sitting is accepted straight from state 16, so a scripted sequence turns away the hit but
    // not every change.
    actor.SetState(6, 0);
    actor.SetState(7, 0);  // ignored while sitting
    EXPECT_EQ(actor.m_state, 6);

    actor.SetState(0, 0);
    actor.m_stateLocked = 1;
    actor.SetState(2, 0);
    EXPECT_EQ(actor.m_state, 0);
    actor.m_stateLocked = 0;
    // The lock is off again by now, so it is the negative number itself that is refused.
    actor.SetState(-1, 0);
    EXPECT_EQ(actor.m_state, 0);

    actor.SetState(3, 0);
    // Flag 1 does not get round the refusal either.
    actor.SetState(0, 1);  // the dead stay dead
    EXPECT_EQ(actor.m_state, 3);
}

// The resting state is read after the actor has moved on to another state, since it has to outlast
// the sitting or standing it remembers.
TEST_F(GameActorStateTest, SittingAndStandingAreRememberedAsTheRestingState)
{
    TestActor actor;
    actor.SetState(6, 0);
    actor.SetState(2, 0);
    EXPECT_EQ(actor.m_restState, 6);
    actor.SetState(9, 0);  // from an attack: the resting state stays
    EXPECT_EQ(actor.m_restState, 6);
    actor.SetState(0, 0);
    actor.SetState(1, 0);
    EXPECT_EQ(actor.m_restState, 0);
}

TEST_F(GameActorStateTest, AttackFacesItsTargetAndMarksTheHitMotion)
{
    TestActor target, player;
    target.m_position[0] = 10;  // due east: 90 degrees
    player.m_position[2] = 10;  // due south: 180 degrees
    // Actor 55 is found by id in this map, while the player is held apart in m_mode.player. The
    // two targets therefore test two ways of finding the one to face.
    m_mode.actors[55] = &target;
    m_mode.player = &player;

    TestActor actor;
    actor.m_targetId = 55;
    actor.SetState(2, 0);
    EXPECT_FLOAT_EQ(actor.m_rotation, 90);
    EXPECT_EQ(actor.m_hitMotion, 4.0f);  // 6 motions without "atk"

    // The player's id is not in the map, so a turn to 180 shows that the target was taken from
    // m_mode.player.
    actor.m_targetId = m_res.playerId;
    actor.SetState(9, 0);
    EXPECT_FLOAT_EQ(actor.m_rotation, 180);

    // The user's own character looks its id up among the world's actors.
    actor.m_id = uint32_t(m_res.playerId);
    // The target is still the player's id, now the actor's own. The map has no entry for it, so no
    // target is found and the rotation stays at the 0 set here; going through m_mode.player would
    // have turned it to 180 again.
    actor.m_rotation = 0;
    actor.SetState(2, 0);
    EXPECT_FLOAT_EQ(actor.m_rotation, 0);
}

TEST_F(GameActorStateTest, HitTellsTheAttackerAndEndsAKnockBackWithFlag1)
{
    TestActor attacker;
    m_mode.actors[55] = &attacker;
    TestActor actor;
    actor.m_targetId = 55;
    // The target id doubles as the attacker's: entering state 4 looks up actor 55 and sends it
    // message 87.
    actor.SetState(4, 0);
    EXPECT_EQ(attacker.received, std::vector<int>{87});

    actor.m_knockX = 7;
    actor.m_knockZ = -2;
    actor.SetState(0, 0);  // flag 0: stays where it is
    EXPECT_EQ(actor.m_position[0], 0);
    // Hit again so that the flag is the one difference between the two endings. The knock-back
    // values survive the first return to standing, and flag 1 then moves the actor to 7, -2 at
    // ground height.
    actor.SetState(4, 0);
    actor.SetState(0, 1);
    EXPECT_EQ(actor.m_position[0], 7);
    EXPECT_EQ(actor.m_position[1], m_mode.groundHeight);
    EXPECT_EQ(actor.m_position[2], -2);

    // Job 230 registers no cell when hit.
    actor.m_job = 230;
    // The hits and stands above registered cells of their own, which would hide what job 230 does.
    m_mode.messages.clear();
    actor.SetState(4, 0);
    EXPECT_TRUE(m_mode.Sent(12).empty());
}

TEST_F(GameActorStateTest, EmotesLaunchTheirEffects)
{
    const struct {
        int state;
        std::vector<int> effects;
    } cases[] = {{19, {445, 411}}, {21, {449}}, {25, {449}}, {46, {1072, 411}}};
    for (const auto& c : cases) {
        TestActor actor;
        actor.SetState(c.state, 0);
        // Looks for the listed effects only; others beside them would not fail the test.
        for (int id : c.effects) EXPECT_TRUE(actor.HasEffect(id)) << c.state << " " << id;
    }
    // Entering 46 again replaces its hearts rather than adding more.
    TestActor actor;
    actor.SetState(46, 0);
    actor.SetState(46, 0);
    int hearts = 0;
    for (CLaunchedEffect* effect : actor.m_effects) hearts += effect->GetType() == 1072;
    EXPECT_EQ(hearts, 1);
}

TEST_F(GameActorStateTest, AnEffectThatStaysDoesNotHoldTheEmoteUp)
{
    // A removal handed elsewhere (the effect manager's own effects) leaves
    // the effect in the actor's list: one try for each effect held.
    class KeepingActor : public TestActor {
    public:
        int SendMsg(CGameObject* sender, int message, intptr_t par1, intptr_t par2, intptr_t par3,
                    intptr_t par4) override
        {
            // Counts the removal request and swallows it, so the base class never takes the effect
            // off the list.
            if (message == 109) return ++removals, 0;
            return TestActor::SendMsg(sender, message, par1, par2, par3, par4);
        }
        int removals = 0;
    } actor;
    // Gives the emote one older effect to clear away before it starts.
    actor.LaunchEffect(446, 0, 0, 0, 0);
    actor.SetState(19, 0);
    EXPECT_EQ(actor.m_state, 19);
    // One request for one effect held. A loop that ran until the list was empty would never end
    // here, because the effect stays in it.
    EXPECT_EQ(actor.removals, 1);
    EXPECT_TRUE(actor.HasEffect(445));
}

} // namespace
