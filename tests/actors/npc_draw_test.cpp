// Non-player actors on the recording GPU: the marker's shadow three times
// the size while effects are off, its fixed pick box, the click area's box
// standing on its place, and the jobs that draw nothing.
#include "actors/actor_records.h"
#include "actors/npc.h"
#include "fake_npc_neighbours.h"
#include "game_actor_fixture.h"
#include "render/renderer.h"
#include "sprite_fixture.h"

namespace {

constexpr float kFootDepth = 100;

class NpcDrawTest : public SpriteTest {
protected:
    void SetUp() override
    {
        SpriteTest::SetUp();
        m_res.AddAct("shadow.act", OneMotion({Clip(-3, -2)}));
        AddSprite("shadow.spr", {{6, 4}});
        m_npc.jobNames = {{45, "marker"}, {104, "mist_vent"}, {111, "click_area"}, {139, "still_stone"},
                          {1002, "moss_hopper"}};
    }

    // An actor of the job placed at the foot point, its shadow at half size.
    CNpc& Make(int job)
    {
        auto actor = std::make_unique<CNpc>();
        ACTOR_APPEAR_INFO info{};
        info.id = 300 + int32_t(m_actors.size());
        info.job = job;
        info.xSize = 30;
        info.ySize = 20;
        actor->SendMsg(nullptr, 4, reinterpret_cast<intptr_t>(&info));
        actor->m_position[0] = actor->m_position[1] = 0;
        actor->m_position[2] = kFootDepth;
        actor->m_shadowScale = 0.5f;
        m_actors.push_back(std::move(actor));
        return *m_actors.back();
    }
    // Draws the actor alone; the width of the only quad queued, or -1.
    float DrawnWidth(CNpc& actor)
    {
        r->ClearRenderList();
        m_mode.picks.clear();
        actor.Render(m_view);
        if (QueuedCount() != 1 || Early().size() != 1) return -1;
        const D3DTLVERTEX* v = Early()[0]->m_quadVertices;
        return v[1].x - v[0].x - 1;  // a quad reaches one pixel past its width
    }

    FakeGameActorNeighbours m_session;
    FakeNpcNeighbours m_npc;
    RecordingActorGameMode m_mode;
    std::vector<std::unique_ptr<CNpc>> m_actors;
};

TEST_F(NpcDrawTest, MarkerShadowIsThreeTimesTheSizeWithEffectsOff)
{
    const float monster = DrawnWidth(Make(1002));
    ASSERT_GT(monster, 0);
    m_res.effectOption = false;
    CNpc& marker = Make(45);
    EXPECT_NEAR(DrawnWidth(marker), 3 * monster, 1e-3);
    EXPECT_FALSE(marker.HasEffect(CNpc::kMarkerEffect));

    m_res.effectOption = true;
    CNpc& shown = Make(45);
    EXPECT_EQ(DrawnWidth(shown), -1);
    EXPECT_EQ(QueuedCount(), 0u);  // the effect stands for it
    EXPECT_TRUE(shown.HasEffect(CNpc::kMarkerEffect));
    // Its pick box: 50 units each way on a 640 x 480 screen.
    ASSERT_EQ(m_mode.picks.size(), 1u);
    const PICK_RECORD& pick = m_mode.picks[0];
    EXPECT_NEAR(pick.right - pick.left, 100 * r->GetXRatio() * shown.m_screenScale, 2);
    EXPECT_NEAR(pick.bottom - pick.top, 100 * r->GetYRatio() * shown.m_screenScale, 2);
}

TEST_F(NpcDrawTest, ClickAreaStandsOnItsPlaceAndDrawsNothing)
{
    CNpc& area = Make(111);
    area.SetState(0, 1);
    area.SetState(0, 1);
    EXPECT_EQ(DrawnWidth(area), -1);
    ASSERT_EQ(m_mode.picks.size(), 1u);
    const PICK_RECORD& pick = m_mode.picks[0];
    // Twice the record's sizes, halved: 30 x 20 units.
    EXPECT_NEAR(pick.right - pick.left, 60 * r->GetXRatio() * area.m_screenScale, 2);
    EXPECT_NEAR(pick.bottom - pick.top, 20 * r->GetYRatio() * area.m_screenScale, 2);
    EXPECT_NEAR(pick.bottom, float(area.m_screenY), 1);
}

TEST_F(NpcDrawTest, EmitterAndInertJobsDrawNothing)
{
    for (int job : {104, 139}) {
        CNpc& actor = Make(job);
        EXPECT_EQ(DrawnWidth(actor), -1) << job;
        EXPECT_TRUE(m_mode.picks.empty()) << job;
    }
}

} // namespace
