// A player character's states: the first action of each state by job and
// sex, and the attack's second form.
#include "game_actor_fixture.h"
#include "pc_fixture.h"
#include "platform/core/project_rand.h"

namespace {

class PcStateTest : public GameActorTest {
protected:
    FakePcNeighbours m_pc{m_res};
};

TEST_F(PcStateTest, FirstActionOfEachState)
{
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
    qv::SeedRand(38);
    auto secondForms = [&](int job) {
        CPc pc;
        pc.m_job = job;
        int second = 0;
        for (int i = 0; i < 1000; ++i) {
            pc.m_state = 0;
            pc.SetState(2, 0);
            // The state stays the attack; its second form shows action 88.
            EXPECT_EQ(pc.m_state, 2);
            EXPECT_TRUE(pc.m_baseAction == 80 || pc.m_baseAction == 88);
            second += pc.m_baseAction == 88;
        }
        return second;
    };
    const int hovering = secondForms(4047);
    EXPECT_GT(hovering, 640);
    EXPECT_LT(hovering, 760);
    EXPECT_EQ(secondForms(1), 0);  // the job's table: always the first form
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
