// An actor on the sample map through the camera on a real OpenGL device:
// it stands (the stand block's colour over its cell), walks a found path
// (the walk block's colour where it is at fixed times), attacks, and dies
// (the dead block, laid on the ground, until its corpse replaces it).
#include "../world/sample_map_pixel_fixture.h"
#include "action_sprites.h"
#include "actors/actor_placeholder.h"
#include "game_actor_fixture.h"
#include "session/session.h"
#include "shell/client_sprite_draw_neighbours.h"
#include "sprite_spots.h"
#include "world/camera/view.h"

namespace {

constexpr float kScale = 4;  // the blocks drawn four times their size
constexpr int kMapWidth = 24, kMapHeight = 16;

class GameActorPixelTest : public SampleMapPixelTest {
protected:
    void SetUp() override
    {
        SampleMapPixelTest::SetUp();
        BuildTrigTables();
        m_renderer->SetSize(kWidth, kHeight);
        SetSpriteDrawNeighbours(&m_draw);
        // The blocks' own colours: no cell light on them.
        g_lightmapOn = 0;
    }
    void TearDown() override
    {
        SampleMapPixelTest::TearDown();
        SetSpriteDrawNeighbours(nullptr);
        g_lightmapOn = 1;
    }

    // One frame through the camera; the colour of the block's middle.
    uint32_t BlockColour(CView& view, const CGameActor& actor, int action)
    {
        ++m_renderer->m_frameCount;
        m_renderer->Clear(true);
        view.Render();
        EXPECT_TRUE(m_renderer->DrawScene());
        D3DTLVERTEX foot;
        m_renderer->ProjectVertex({actor.m_position[0], actor.m_position[1], actor.m_position[2]}, view.m_view,
                                  &foot);
        const float p = m_renderer->GetScreenScale(foot.rhw) * kScale;
        EXPECT_GT(p * float(ActionBlocks()[ActionBlockIndex(action)].width), 6.0f);
        const int x = int(foot.x), y = int(foot.y - p * kActionBlockHeight / 2);
        EXPECT_TRUE(x >= 0 && x < kWidth && y >= 0 && y < kHeight) << x << " " << y;
        const std::vector<uint32_t> px = ReadBack();
        return px[size_t(std::clamp(y, 0, kHeight - 1)) * kWidth + size_t(std::clamp(x, 0, kWidth - 1))] & 0xFFFFFF;
    }
    static bool IsBlock(uint32_t pixel, int action)
    {
        const ActionBlock& b = ActionBlocks()[ActionBlockIndex(action)];
        return Near(pixel, b.red, b.green, b.blue, 12);
    }

    ClientSpriteDrawNeighbours m_draw;
    FakeGameActorNeighbours m_session;
    RecordingActorGameMode m_mode{kMapWidth, kMapHeight};
};

TEST_F(GameActorPixelTest, StandsWalksAFoundPathAttacksAndDies)
{
    AddActionBlockBody(m_actors);
    m_world.Load();
    ASSERT_TRUE(m_worldNeighbours.errors.empty());
    ASSERT_NE(m_world.m_attr, nullptr);
    ASSERT_NE(m_world.m_player, nullptr);
    ShowTexturesAlone();
    m_mode.heights = m_world.m_attr;
    m_mode.finder.SetAttr(m_world.m_attr);

    // A monster on cell (8, 7), on the ground there; the user's character,
    // hidden, holds the camera on the same cell.
    constexpr int kStartX = 8, kStartY = 7, kGoalX = 11;
    auto* actor = new TestActor;
    actor->m_id = 41;
    actor->m_job = 1002;
    actor->m_scale = kScale;
    actor->m_shadowVisible = 0;
    m_mode.CellToWorld(kStartX, kStartY, actor->m_position[0], actor->m_position[2]);
    actor->m_position[1] = m_world.m_attr->GetHeight(actor->m_position[0], actor->m_position[2]);
    m_world.AddActor(actor);
    CPlayer& player = *m_world.m_player;
    std::copy(actor->m_position, actor->m_position + 3, player.m_position);
    player.m_visible = 0;

    CView view(m_viewNeighbours);
    view.m_world = &m_world;
    view.ResetCamera();
    m_viewNeighbours.fixedCamera = true;
    view.OnUpdate();
    m_draw.SetView(&view);

    // Stands.
    actor->SetState(0, 0);
    ASSERT_TRUE(actor->OnProcess());
    uint32_t pixel = BlockColour(view, *actor, 0);
    EXPECT_TRUE(IsBlock(pixel, 0)) << std::hex << pixel;

    // Walks a found path east; at every arrival it is near that cell's
    // centre, drawn with the walk block.
    m_session.serverTime = 80000;
    m_actors.now = 80000;
    actor->m_pathStartTime = m_session.serverTime;
    actor->m_lastServerTime = m_session.serverTime;
    ASSERT_TRUE(actor->FindPath(kStartX, kStartY, 8, 8, kGoalX, kStartY, 150));
    const std::vector<PATH_STEP> steps = actor->m_path.m_steps;
    actor->SetState(1, 0);
    for (size_t i = 1; i + 1 < steps.size(); ++i) {
        SCOPED_TRACE(i);
        for (uint32_t t = m_session.serverTime + 24; t < steps[i].time; t += 24) {
            m_session.serverTime = m_actors.now = t;
            ASSERT_TRUE(actor->OnProcess());
        }
        m_session.serverTime = m_actors.now = steps[i].time;
        ASSERT_TRUE(actor->OnProcess());
        float x, z;
        m_mode.CellToWorld(steps[i].x, steps[i].y, x, z);
        EXPECT_NEAR(actor->m_position[0], x, 0.5f);
        EXPECT_NEAR(actor->m_position[2], z, 0.01f);
        EXPECT_EQ(actor->m_state, 1);
        pixel = BlockColour(view, *actor, 8);
        EXPECT_TRUE(IsBlock(pixel, 8)) << std::hex << pixel;
    }
    m_session.serverTime = m_actors.now = steps.back().time;
    ASSERT_TRUE(actor->OnProcess());
    float goalX, goalZ;
    m_mode.CellToWorld(kGoalX, kStartY, goalX, goalZ);
    EXPECT_EQ(actor->m_state, 0);
    EXPECT_EQ(actor->m_position[0], goalX);
    EXPECT_EQ(actor->m_position[1], m_world.m_attr->GetHeight(goalX, goalZ));
    pixel = BlockColour(view, *actor, 0);
    EXPECT_TRUE(IsBlock(pixel, 0)) << std::hex << pixel;

    // Attacks.
    actor->SetState(2, 0);
    ASSERT_TRUE(actor->OnProcess());
    pixel = BlockColour(view, *actor, 80);
    EXPECT_TRUE(IsBlock(pixel, 80)) << std::hex << pixel;

    // Dies: the dead block on the ground; once its motion has played the
    // monster leaves a corpse and goes.
    actor->SetState(3, 0);
    ASSERT_TRUE(actor->OnProcess());
    EXPECT_TRUE(actor->m_fixedDepth);
    pixel = BlockColour(view, *actor, 64);
    EXPECT_TRUE(IsBlock(pixel, 64)) << std::hex << pixel;
    m_actors.now += 24 * 4 * 2;
    EXPECT_FALSE(actor->OnProcess());
    EXPECT_EQ(m_mode.corpses.size(), 1u);
    m_world.RemoveActor(41);

    // (The name balloon over the actor comes with the overhead windows.)
}

} // namespace
