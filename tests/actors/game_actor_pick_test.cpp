// The pick record an actor leaves: its priority by job class with the
// Shift swap, the kind, the minimum size; and the walking and attack
// motions and the corpse.
#include "game_actor_fixture.h"

namespace {

class GameActorPickTest : public GameActorTest {
protected:
    // The record of a 10 x 12 box drawn at (100, 50).
    PICK_RECORD Pick(TestActor& actor)
    {
        m_mode.picks.clear();
        // The x values come in reverse, 110 before 100, so RegisterPickBox has to sort them before
        // it can measure the width.
        const int box[4] = {110, 50, 100, 62};
        actor.RegisterPickBox(box, 105, 62);
        EXPECT_EQ(m_mode.picks.size(), 1u);
        // A failed EXPECT does not end the test, and back() on an empty vector is undefined, so an
        // empty record is returned instead.
        return m_mode.picks.empty() ? PICK_RECORD{} : m_mode.picks.back();
    }
};

// Each row gives the bias without and with the swap. The swap is on when exactly one of Shift and
// the inverting skill is set. A player of another guild on a PvP map ranks 400 and swaps to 100,
// while one of the user's guild 9 ranks like any player. The last row shows that object class 100
// alone does not make a pet.
TEST_F(GameActorPickTest, PriorityByJobClassAndTheShiftSwap)
{
    const struct {
        const char* what;
        int job, objectClass;
        bool pvp;
        int32_t guild;
        float plain, swapped;
        int kind;
    } cases[] = {
        {"player", 7, 0, false, 0, 100, 400, 0},
        {"own guild on a PvP map", 7, 0, true, 9, 100, 400, 0},
        {"other guild on a PvP map", 7, 0, true, 4, 400, 100, 0},
        {"NPC", 100, 0, false, 0, 200, 100, 0},
        {"monster", 1002, 0, false, 0, 400, 200, 0},
        {"pet", 1002, 100, false, 0, 50, 50, 3},
        {"homunculus", 6001, 0, false, 0, 200, 200, 4},
        {"mercenary", 6030, 0, false, 0, 200, 200, 4},
        {"anything else", 4000, 100, false, 0, 0, 0, 0},
    };
    m_session.myGuild = 9;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestActor actor;
        actor.m_id = 77;
        actor.m_pickTag = 5;
        actor.m_job = c.job;
        actor.m_objectClass = c.objectClass;
        actor.m_guildId = c.guild;
        m_session.pvp = c.pvp;
        // Shift and an inverting skill together cancel out.
        for (auto [shift, inverted, swapped] : {std::tuple{false, false, false}, {true, false, true},
                                                {false, true, true}, {true, true, false}}) {
            m_mode.shift = shift;
            m_mode.invertedSkill = inverted;
            const PICK_RECORD r = Pick(actor);
            const float bias = swapped ? c.swapped : c.plain;
            EXPECT_EQ(r.nearDepth, bias) << shift << inverted;
            EXPECT_EQ(r.farDepth, bias);
            EXPECT_EQ(r.kind, c.kind);
            EXPECT_EQ(r.id, 77);
            EXPECT_EQ(r.job, c.job);
            EXPECT_EQ(r.tag, 5);
        }
    }
}

// Job 1002 alone would give kind 0, so the 4 must come from the object kind, which overrides the
// job class.
TEST_F(GameActorPickTest, CompanionObjectKindsPickLikeCompanions)
{
    TestActor actor;
    actor.m_job = 1002;
    for (uint8_t kind : {9, 10}) {
        actor.m_actorKind = kind;
        EXPECT_EQ(Pick(actor).kind, 4);
    }
}

TEST_F(GameActorPickTest, SmallBoxesGrowToTheMinimumAroundTheirCentre)
{
    TestActor actor;
    actor.m_job = 7;
    // 10 wide and 12 high against a minimum of 40: 15 and 14 each side.
    PICK_RECORD r = Pick(actor);
    EXPECT_EQ(r.left, 85);
    EXPECT_EQ(r.right, 125);
    EXPECT_EQ(r.top, 36);
    EXPECT_EQ(r.bottom, 76);
    // Growing the box leaves the screen point as passed in; only the record's edges move.
    EXPECT_EQ(actor.m_screenX, 105);
    EXPECT_EQ(actor.m_screenY, 62);

    m_mode.picks.clear();
    // At 60 x 41 both sides already exceed the minimum of 40, so the edges must come back
    // unchanged.
    const int big[4] = {0, 0, 60, 41};
    actor.RegisterPickBox(big, 30, 41);
    ASSERT_EQ(m_mode.picks.size(), 1u);
    EXPECT_EQ(m_mode.picks[0].left, 0);
    EXPECT_EQ(m_mode.picks[0].right, 60);
    EXPECT_EQ(m_mode.picks[0].bottom, 41);
}

// The screen point is stored before either condition can end the call, so it is updated even when
// no record is made.
TEST_F(GameActorPickTest, UnpickableOrWithoutAGameModeOnlyTheScreenPoint)
{
    TestActor actor;
    actor.m_pickable = 0;
    const int box[4] = {0, 0, 60, 60};
    actor.RegisterPickBox(box, 3, 4);
    EXPECT_TRUE(m_mode.picks.empty());
    EXPECT_EQ(actor.m_screenX, 3);
    actor.m_pickable = 1;
    shell::Install<IActorGameMode>(nullptr);
    actor.RegisterPickBox(box, 5, 6);
    // The mode is put back at once, so that later code finds it installed again.
    shell::Install<IActorGameMode>(&m_mode);
    EXPECT_TRUE(m_mode.picks.empty());
    EXPECT_EQ(actor.m_screenY, 6);
}

// An action file of one action of `motions` motions, `atk` on one of them
// (-1: none) and a sound event on the first.
sprites::ActData Motions(int motions, int atkMotion)
{
    // Event ids index the name list: 0 is the sound, 1 the real attack mark, 2 the same word in
    // capitals, which must not match. The attack mark is written after the loop, or the loop would
    // overwrite it.
    sprites::ActData data = MakeActData(1, motions);
    data.eventNames = {"hit.wav", "atk", "ATK"};
    data.actions[0][0].eventId = 0;
    for (int m = 1; m < motions; ++m) data.actions[0][size_t(m)].eventId = 2;  // wrong case
    if (atkMotion >= 0) data.actions[0][size_t(atkMotion)].eventId = 1;
    return data;
}

// Without a mark the answer is the motion count less two: 5 gives 3 and 2 gives 0. A single motion
// would give -1 and is held at 0.
TEST_F(GameActorTest, AttackMotionIsTheFirstAtkEventOrTheOneBeforeLast)
{
    const struct {
        int motions, atk, expected;
    } cases[] = {{5, -1, 3}, {5, 2, 2}, {5, 4, 4}, {1, -1, 0}, {2, -1, 0}};
    for (const auto& c : cases) {
        m_res.AddAct("NPC\\villager.act", Motions(c.motions, c.atk));
        // A fresh actor for each case keeps it from answering out of the file loaded for the one
        // before.
        TestActor actor;
        EXPECT_EQ(actor.GetAttackMotion(), c.expected) << c.motions << " " << c.atk;
    }
}

// With a delay of 2 the factor is 0.74 per unit: 1.3 gives 0.96 and stays on motion 0, 1.36 gives
// 1.006 and moves to 1. At 11 the result 8.14 wraps to 0, and at 20 the 14.8 becomes 14, which is
// motion 6.
TEST_F(GameActorTest, WalkMotionFollowsTheDistanceWalked)
{
    m_res.AddAct("NPC\\villager.act", MakeActData(1, 8));
    TestActor actor;
    actor.m_motionDelay = 2.0f;
    const struct {
        float distance;
        int motion;
    } cases[] = {{0, 0}, {1.3f, 0}, {1.36f, 1}, {10, 7}, {11, 0}, {20, 6}};
    for (const auto& c : cases) {
        actor.m_walkDistance = c.distance;  // trunc(d x 0.37 x 4 / 2) mod 8
        actor.CalcMotion();
        EXPECT_EQ(actor.m_motion, c.motion) << c.distance;
    }
}

// The corpse must freeze the actor's current place, action and motion, and name the same action
// file as the actor does.
TEST_F(GameActorTest, CorpseCarriesThePoseAndFiles)
{
    m_res.AddAct("NPC\\villager.act", MakeActData(1, 3));
    TestActor actor;
    actor.m_position[0] = 12;
    actor.m_position[2] = -4;
    actor.m_baseAction = 64;
    actor.m_motion = 2;
    actor.MakeCorpse();
    ASSERT_EQ(m_mode.corpses.size(), 1u);
    EXPECT_EQ(m_mode.corpses[0].x, 12);
    EXPECT_EQ(m_mode.corpses[0].z, -4);
    EXPECT_EQ(m_mode.corpses[0].action, 64);
    EXPECT_EQ(m_mode.corpses[0].motion, 2);
    EXPECT_EQ(m_mode.corpses[0].spr, "");  // no sprite file held
    EXPECT_EQ(m_mode.corpses[0].act, actor.GetActName());
}

} // namespace
