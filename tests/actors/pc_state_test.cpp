// A player character's states: the first action of each state by job and
// sex, and the attack's second form.
#include "game_actor_fixture.h"
#include "pc_fixture.h"
#include "platform/core/project_rand.h"

namespace {

// Drives player characters through state changes and compares the action, hit motion, casting
// sequence, camera limit and speed factor they end with. The tests set job, sex, weapon and state
// straight on a CPc, call GetStateAction, SetState or ProcessState, and read its fields back. What
// depends on the session or on item data comes from the fakes in the fixture, so a test changes
// those before the call it checks. PcStateEntryTest, further down, builds on this fixture with a
// helper that puts a character into a known standing state.
class PcStateTest : public GameActorTest {
protected:
    FakePcNeighbours m_pc{m_res};
};

TEST_F(PcStateTest, FirstActionOfEachState)
{
    // State 7 is where job and sex matter. Jobs 15 and 4077 take action 96 with sex 1 but 32 with
    // sex 0, while jobs such as 19 and 4047 take 32 and jobs 1 and 4020 take 96.
    const struct {
        int state, job, sex, action;
    } rows[] = {
        {6, 1, 1, 16},     {0, 1, 1, 32},     {8, 1, 1, 96},     {1, 1, 1, 0},      {2, 1, 1, 0},
        {7, 19, 1, 32},    {7, 4037, 0, 32},  {7, 4047, 1, 32},  {7, 24, 0, 32},    {7, 4020, 1, 96},
        {7, 4073, 0, 96},  {7, 15, 1, 96},    {7, 15, 0, 32},    {7, 4077, 1, 96},  {7, 4077, 0, 32},
        {7, 1, 1, 96},     {7, 4002, 0, 96},
    };
    for (const auto& row : rows) {
        CPc pc;
        pc.m_job = row.job;
        pc.m_sex = row.sex;
        EXPECT_EQ(pc.GetStateAction(row.state), row.action) << row.state << " " << row.job << " " << row.sex;
    }
}

TEST_F(PcStateTest, HoveringJobsAttackInTheSecondFormSevenTimesInTen)
{
    // A fixed seed makes the draws repeat from run to run, so the band checked below cannot fail
    // by chance on one run and pass on the next.
    qv::SeedRand(38);
    auto secondForms = [&](int job) {
        CPc pc;
        pc.m_job = job;
        int second = 0;
        for (int i = 0; i < 1000; ++i) {
            // Each round starts again from standing, so every attack is a fresh entry that picks
            // its form anew.
            pc.m_state = 0;
            pc.SetState(2, 0);
            // The state stays the attack; its second form shows action 88.
            EXPECT_EQ(pc.m_state, 2);
            EXPECT_TRUE(pc.m_baseAction == 80 || pc.m_baseAction == 88);
            second += pc.m_baseAction == 88;
        }
        return second;
    };
    // Seven in ten of 1000 attacks is 700. The standard deviation is about 14.5, so 60 to either
    // side leaves roughly four deviations.
    const int hovering = secondForms(4047);
    EXPECT_GT(hovering, 640);
    EXPECT_LT(hovering, 760);
    EXPECT_EQ(secondForms(1), 0);  // the job's table: always the first form
    // A job listed here takes the second form on every attack, with no share left to chance.
    m_session.attack2Jobs = {1};
    EXPECT_EQ(secondForms(1), 1000);

    // Dead, it attacks no more.
    CPc pc;
    pc.m_job = 4047;
    pc.m_state = 3;
    pc.SetState(2, 0);
    EXPECT_EQ(pc.m_state, 3);
}

} // namespace

namespace {

constexpr int kSitting = 6;

// Adds Stand, which the tests below call before entering a state.
class PcStateEntryTest : public PcStateTest {
protected:
    // A standing swordsman facing the camera.
    void Stand(CPc& pc, int job = 1)
    {
        // The id matters to the camera test, which makes 41 the user's own id and then another
        // one.
        pc.m_id = 41;
        pc.m_job = job;
        pc.m_sex = 1;
        pc.SetBodySprite(job);
        // Written directly, so no entry work runs here and the test's own SetState is the first to
        // do any.
        pc.m_state = 0;
    }
};

TEST_F(PcStateEntryTest, EachStateShowsItsAction)
{
    const struct {
        int from, state, job;
        int wantState, baseAction;
    } rows[] = {
        {0, 1, 1, 1, 8},     {0, 2, 1, 2, 80},    {0, 6, 1, 6, 16},    {0, 8, 1, 8, 96},    {0, 7, 1, 7, 96},
        {0, 7, 19, 7, 32},   {6, 7, 1, 6, 16},    // the special motion is not taken while sitting
        {2, 0, 1, 0, 32},    {4, 0, 1, 0, 32},    {8, 0, 1, 0, 32},  // back to the ready pose after a fight
        {1, 0, 1, 0, 0},     {0, 4, 1, 4, 48},    // other states are the actor base's
    };
    for (const auto& row : rows) {
        CPc pc;
        Stand(pc, row.job);
        // Sitting is entered through SetState because the refused change to state 7 must leave
        // action 16 showing, and that action is set by the entry work. For the other starting
        // states the number alone is enough.
        if (row.from == kSitting)
            pc.SetState(kSitting, 1);
        else
            pc.m_state = row.from;
        pc.SetState(row.state, 1);
        EXPECT_EQ(pc.m_state, row.wantState) << row.from << " -> " << row.state;
        EXPECT_EQ(pc.m_baseAction, row.baseAction) << row.from << " -> " << row.state;
    }
}

TEST_F(PcStateEntryTest, AttackStatesReturnToStandingWhenTheMotionIsDone)
{
    for (int state : {2, 7}) {
        CPc pc;
        Stand(pc);
        pc.SetState(state, 1);
        ASSERT_EQ(pc.m_state, state);
        // The first pass, with the hold flag clear, shows that ProcessState alone does not end the
        // state. Only the second pass, with the flag set, brings the character back to standing.
        pc.m_holdMotion = 0;
        EXPECT_TRUE(pc.ProcessState());
        EXPECT_EQ(pc.m_state, state);
        pc.m_holdMotion = 1;
        EXPECT_TRUE(pc.ProcessState());
        EXPECT_EQ(pc.m_state, 0) << state;
        // The ready pose after an attack; the plain stand after a pose.
        EXPECT_EQ(pc.m_baseAction, state == 2 ? 32 : 0);
    }
    // Sitting and casting hold.
    for (int state : {6, 8}) {
        CPc pc;
        Stand(pc);
        pc.SetState(state, 1);
        pc.m_holdMotion = 1;
        EXPECT_TRUE(pc.ProcessState());
        EXPECT_EQ(pc.m_state, state);
    }
}

TEST_F(PcStateEntryTest, AttackHitMotionAndTheBowsArrowLead)
{
    // A bow's hit waits 8 ticks of the motion for its arrow; the second form
    // shoots only with weapons 13 and 14.
    const struct {
        int state, weapon;
        bool second, arrow;
    } rows[] = {
        {2, 2, false, false}, {2, 11, false, true}, {9, 11, false, false}, {9, 13, false, true},
        {2, 2, true, false},
    };
    for (const auto& row : rows) {
        // The job list lives in the fixture and outlasts a row, so a row using the second form
        // would otherwise change the rows after it.
        m_session.attack2Jobs.clear();
        // This picks action 88 within state 2. State 9 is a separate case that still shows action
        // 80.
        if (row.second) m_session.attack2Jobs = {1};
        CPc pc;
        Stand(pc);
        pc.m_weapon = row.weapon;
        pc.SetState(row.state, 1);
        // The delay divides the arrow's 8 ticks below, so it has to be above zero.
        ASSERT_GT(pc.m_motionDelay, 0);
        // The hit falls at motion 6, or at 3 for action 88. The arrow adds its ticks converted to
        // motions: with a delay of 4, a bow in state 2 would hit at 6 + 8 / 4 = 8.
        const float hit = (row.second ? 3.0f : 6.0f) + (row.arrow ? 8.0f / pc.m_motionDelay : 0.0f);
        EXPECT_FLOAT_EQ(pc.m_hitMotion, hit) << row.state << " " << row.weapon;
        EXPECT_EQ(pc.m_baseAction, row.second ? 88 : 80);
        EXPECT_EQ(pc.m_state, row.state);
    }
}

TEST_F(PcStateEntryTest, CastingPosesPlayOnceAtFourFramesAStep)
{
    const struct {
        int job, sex;
        bool sequence;
        int first, last;
        uint32_t durationMs;
    } rows[] = {
        {4020, 1, true, 0, 0, 400}, {15, 1, true, 0, 0, 400}, {15, 0, false, 0, 0, 0},
        {25, 1, true, 2, 5, 1000},  {24, 0, true, 0, 3, 1000}, {1, 1, false, 0, 0, 0},
    };
    for (const auto& row : rows) {
        CPc pc;
        Stand(pc, row.job);
        pc.m_sex = row.sex;
        pc.SetState(7, 1);
        EXPECT_EQ(pc.m_motionSeq.rangeOn != 0, row.sequence) << row.job << " " << row.sex;
        EXPECT_FLOAT_EQ(pc.m_hitMotion, 6.0f);
        // Without a sequence only the switched-off range and the hit motion are checked.
        if (!row.sequence) continue;
        EXPECT_EQ(pc.m_motionSeq.framesPerStep, 4);
        EXPECT_EQ(pc.m_motionSeq.first, row.first);
        EXPECT_EQ(pc.m_motionSeq.last, row.last);
        EXPECT_EQ(pc.m_motionSeq.action, 96);
    }
}

TEST_F(PcStateEntryTest, HoveringJobKeepsTheUsersCameraClose)
{
    m_res.playerId = 41;
    CPc me;
    Stand(me, 4047);
    me.SetState(0, 1);
    // The second character has the same job but is not the user, so the list of recorded limits
    // must stay at one entry.
    EXPECT_EQ(m_pc.viewLimits, std::vector<float>{400});
    m_res.playerId = 7;
    CPc other;
    Stand(other, 4047);
    other.SetState(0, 1);
    EXPECT_EQ(m_pc.viewLimits.size(), 1u);
}

TEST_F(PcStateEntryTest, AttackMotionSpeed)
{
    // Weapons may be given as an item id or as a class: 1701 maps to the bow class 11 and 1101 to
    // class 2, and each must behave like its class.
    m_pc.itemClasses = {{1701, 11}, {1101, 2}};
    const struct {
        int weapon, delay, cap;
        float factor;
    } rows[] = {
        {2, 300, 432, 300 / 432.0f}, {2, 600, 432, 1.0f},       {2, 600, 500, 500 / 432.0f},
        {11, 600, 432, 600 / 432.0f},  // bows are never held back
        {1701, 600, 432, 600 / 432.0f}, {1101, 600, 432, 1.0f},
    };
    // The factor is the delay over 432, with the delay first held to the cap unless the weapon is
    // a bow. A delay of 600 under a cap of 500 gives 500 / 432, about 1.157, while a bow keeps 600
    // / 432, about 1.389.
    for (const auto& row : rows) {
        CPc pc;
        pc.m_weapon = row.weapon;
        m_pc.attackDelayCap = row.cap;
        pc.SetAttackMotionSpeed(row.delay);
        EXPECT_FLOAT_EQ(pc.m_attackSpeedFactor, row.factor) << row.weapon << " " << row.delay;
        EXPECT_FLOAT_EQ(pc.m_nextSpeedFactor, row.factor);
    }
}

} // namespace
