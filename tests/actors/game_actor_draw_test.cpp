// An actor drawn on the recording GPU frame by frame: standing, walking
// and dead, the block of each action queued at the actor's foot point and
// one pick record around it per frame.
#include "action_sprites.h"
#include "game_actor_fixture.h"
#include "render/projection.h"
#include "sprite_fixture.h"

namespace {

// The centre of cell (20, 50) of the test grid: x 2.5, depth 102.5.
constexpr float kFootX = 2.5f, kFootDepth = 102.5f;

class GameActorDrawTest : public SpriteTest {
protected:
    void SetUp() override
    {
        SpriteTest::SetUp();
        AddActionBlockBody(m_res);
    }

    struct Frame {
        float left, right, top, bottom;  // the queued quad
        size_t quads, picks;
        PICK_RECORD pick;
    };
    // Draws one frame of the actor and reads what it queued.
    Frame Draw(TestActor& actor)
    {
        r->ClearRenderList();
        m_mode.picks.clear();
        actor.Render(m_view);
        Frame f{};
        const auto quads = Early();
        f.quads = quads.size();
        f.picks = m_mode.picks.size();
        if (!quads.empty()) {
            const D3DTLVERTEX* v = quads[0]->m_quadVertices;
            f.left = f.right = v[0].x;
            f.top = f.bottom = v[0].y;
            for (int i = 1; i < 4; ++i) {
                f.left = std::min(f.left, v[i].x);
                f.right = std::max(f.right, v[i].x);
                f.top = std::min(f.top, v[i].y);
                f.bottom = std::max(f.bottom, v[i].y);
            }
        }
        if (!m_mode.picks.empty()) f.pick = m_mode.picks.back();
        return f;
    }
    // The block's expected width on the screen at the foot's depth.
    float Width(int action) { return float(ActionBlocks()[ActionBlockIndex(action)].width) * P(); }
    float P() { return r->GetScreenScale(1 / kFootDepth); }
    // The screen x of a world point at the foot's depth.
    float ScreenX(float x)
    {
        float sx = 0, sy = 0, rhw = 0;
        r->ProjectPoint({x, 0, kFootDepth}, m_view, &sx, &sy, &rhw);
        return sx;
    }

    FakeGameActorNeighbours m_session;
    // Cells of the grid around the foot's depth.
    RecordingActorGameMode m_mode{40, 60};
};

TEST_F(GameActorDrawTest, StandingWalkingAndDeadFrames)
{
    TestActor actor;
    actor.m_id = 41;
    actor.m_job = 1002;
    actor.m_position[0] = kFootX;
    actor.m_position[2] = kFootDepth;
    m_mode.groundHeight = 0;
    actor.SetState(0, 0);
    actor.OnProcess();

    const struct Check {
        const char* what;
        int action;
    } stand{"standing", 0}, walk{"walking", 8}, dead{"dead", 64};
    auto expectFrame = [&](const Check& c, const Frame& f) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(f.quads, 1u);  // no shadow file: the body alone
        EXPECT_NEAR(f.right - f.left, Width(c.action) + 1, 0.01f);
        const float foot = ScreenX(actor.m_position[0]);
        EXPECT_NEAR((f.left + f.right) / 2, foot, 1.0f);
        ASSERT_EQ(f.picks, 1u);
        EXPECT_EQ(f.pick.id, 41);
        EXPECT_EQ(f.pick.job, 1002);
        EXPECT_EQ(f.pick.nearDepth, 400);
        // The pick box holds the drawn block, centred on it.
        EXPECT_LE(f.pick.left, int(f.left) + 1);
        EXPECT_GE(f.pick.right, int(f.right) - 1);
        EXPECT_NEAR((f.pick.left + f.pick.right) / 2, (f.left + f.right) / 2, 2.0f);  // whole pixels
        EXPECT_EQ(actor.m_screenX, int(foot));
    };
    const Frame standing = Draw(actor);
    expectFrame(stand, standing);
    EXPECT_FALSE(actor.m_fixedDepth);

    // Walking east along a found path: each frame's block is the walk's,
    // further right than the last.
    int32_t cellX = 0, cellY = 0;
    m_mode.WorldToCell(actor.m_position[0], actor.m_position[2], cellX, cellY);
    actor.m_pathStartTime = m_session.serverTime;
    actor.m_lastServerTime = m_session.serverTime;
    ASSERT_TRUE(actor.FindPath(cellX, cellY, 8, 8, cellX + 2, cellY, 150));
    actor.SetState(1, 0);
    float lastLeft = standing.left;
    for (int frame = 1; frame <= 4; ++frame) {
        m_session.serverTime += 50;
        m_res.now += 50;
        ASSERT_TRUE(actor.OnProcess());
        const Frame walking = Draw(actor);
        expectFrame(walk, walking);
        EXPECT_GT(walking.left, lastLeft) << frame;
        lastLeft = walking.left;
    }

    // Dead: the dead block, laid on the ground (fixed depth), kept while a
    // hit is still to be shown.
    actor.SetState(3, 0);
    actor.m_delayedMsgs.push_back(DELAYED_ACTOR_MSG{});
    m_res.now += 24 * 4 * 2;
    ASSERT_TRUE(actor.OnProcess());
    expectFrame(dead, Draw(actor));
    EXPECT_TRUE(actor.m_fixedDepth);
    EXPECT_EQ(actor.m_holdMotion, 1);
}

} // namespace
