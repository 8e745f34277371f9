// The pointer mark: placed on the ground white or red, hidden at once or
// after a countdown of steps, looping its action, never ended by the world.
#include "actors/mouse_pointer.h"
#include "game_actor_fixture.h"

namespace {

class MousePointerTest : public GameActorTest {
protected:
    MousePointerTest()
    {
        m_res.AddAct("cursors.act", MakeActData(5, 4, 2.0f));
        m_pointer = new CMousePointer;
        m_res.AddWorldObject(m_pointer);
    }
    void Place(float x, float z, intptr_t red = 0)
    {
        const float xz[2] = {x, z};
        m_pointer->SendMsg(nullptr, CMousePointer::kMsgPlace, reinterpret_cast<intptr_t>(xz), red);
    }
    CMousePointer* m_pointer = nullptr;
};

TEST_F(MousePointerTest, APlacedMarkStandsOnTheGroundInItsColour)
{
    EXPECT_EQ(m_pointer->m_visible, 0);
    EXPECT_EQ(m_pointer->m_baseAction, CMousePointer::kAction);
    m_mode.groundHeight = -7.5f;
    Place(12.0f, 34.0f, 1);
    EXPECT_EQ(m_pointer->m_position[0], 12.0f);
    EXPECT_EQ(m_pointer->m_position[1], -7.5f);
    EXPECT_EQ(m_pointer->m_position[2], 34.0f);
    EXPECT_EQ(m_pointer->m_visible, 1);
    EXPECT_EQ(m_pointer->m_color, CMousePointer::kRed);
    Place(1.0f, 2.0f, 0);
    EXPECT_EQ(m_pointer->m_color, CMousePointer::kWhite);
    m_pointer->SendMsg(nullptr, 7, 1);  // other messages do nothing
    EXPECT_EQ(m_pointer->m_visible, 1);
}

TEST_F(MousePointerTest, ACountdownHidesTheMarkAfterExactlyThatManySteps)
{
    Place(0, 0);
    m_pointer->SendMsg(nullptr, CMousePointer::kMsgHide, 3);
    for (int step = 1; step <= 3; ++step) {
        EXPECT_EQ(m_pointer->m_visible, 1) << step;
        m_res.StepWorld();
    }
    EXPECT_EQ(m_pointer->m_visible, 0);
    EXPECT_EQ(m_res.world.size(), 1u);  // the world keeps it
    for (int step = 0; step < 5; ++step) m_res.StepWorld();
    EXPECT_EQ(m_res.world.size(), 1u);
}

TEST_F(MousePointerTest, APlaceCancelsTheCountdownAndZeroHidesAtOnce)
{
    Place(0, 0);
    m_pointer->SendMsg(nullptr, CMousePointer::kMsgHide, 2);
    m_res.StepWorld();
    Place(5, 5);
    EXPECT_EQ(m_pointer->m_hideCountdown, 0);
    for (int step = 0; step < 4; ++step) m_res.StepWorld();
    EXPECT_EQ(m_pointer->m_visible, 1);
    m_pointer->SendMsg(nullptr, CMousePointer::kMsgHide, 0);
    EXPECT_EQ(m_pointer->m_visible, 0);
}

TEST_F(MousePointerTest, TheMarkLoopsItsActionWithNoFacing)
{
    Place(0, 0);
    m_pointer->m_action = CMousePointer::kAction + 1;
    m_res.now += 24 * 2 * 5;  // five motions of two ticks: the fourth motion wraps to the second
    m_res.StepWorld();
    EXPECT_EQ(m_pointer->m_action, CMousePointer::kAction);
    EXPECT_EQ(m_pointer->m_motion, 1);
}

} // namespace
