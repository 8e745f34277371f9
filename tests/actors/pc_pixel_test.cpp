// A player character on the sample map through the camera on a real
// OpenGL device, dressed in the sample character's layers: standing, its
// body and head show where they hang and no weapon; attacking, the weapon
// shows beside the body.
#include "../world/sample_map_sprite_fixture.h"
#include "actors/player.h"
#include "game_actor_fixture.h"
#include "pc_fixture.h"

namespace {

constexpr float kScale = 5;  // the blocks drawn five times their size
constexpr int kMapWidth = 24, kMapHeight = 16;

class PcPixelTest : public SampleMapSpritePixelTest {
protected:
    void SetUp() override
    {
        SampleMapSpritePixelTest::SetUp();
        g_lightmapOn = 0;  // the blocks' own colours
        m_pc.AddImf("imf\\1_1.imf", false);
    }

    // One frame through the camera; the pixels of the frame and the foot
    // point and block scale on the screen.
    std::vector<uint32_t> Frame(CView& view, const CPc& pc, float& footX, float& footY, float& p)
    {
        DrawFrame(view);
        const ScreenPoint foot = Project(view, pc.m_position, kScale);
        footX = foot.x;
        footY = foot.y;
        p = foot.pixelsPerPixel;
        return ReadBack();
    }
    // The pixel at a point of the sample blocks (image pixels from the foot).
    static uint32_t Spot(const std::vector<uint32_t>& px, float footX, float footY, float p, float x, float y)
    {
        const int sx = std::clamp(int(footX + x * p), 0, kWidth - 1);
        const int sy = std::clamp(int(footY + y * p), 0, kHeight - 1);
        return At(px, sx, sy);
    }
    static bool IsLayer(uint32_t pixel, int layer)
    {
        const uint32_t c = sampleworld::SamplePcLayerBlock(layer).colour;
        return Near(pixel, int(c >> 16), int(c >> 8 & 0xFF), int(c & 0xFF), 12);
    }

    FakeGameActorNeighbours m_session;
    FakePcNeighbours m_pc{m_actors};
    RecordingActorGameMode m_mode{kMapWidth, kMapHeight};
};

TEST_F(PcPixelTest, StandsAndAttacksWithItsLayers)
{
    m_world.Load();
    ASSERT_TRUE(m_worldNeighbours.errors.empty());
    ASSERT_NE(m_world.m_attr, nullptr);
    ASSERT_NE(m_world.m_player, nullptr);
    ShowTexturesAlone();
    m_mode.heights = m_world.m_attr;

    auto* pc = new CPc;
    pc->m_id = 150001;
    pc->m_scale = kScale;
    pc->m_shadowVisible = 0;
    pc->SetLook(1, 1, 5, 2, 0, 0, 0, 0, 0, 0);
    // On the dry ground west of the pond.
    m_mode.CellToWorld(3, 2, pc->m_position[0], pc->m_position[2]);
    AddActorInPlayersPlace(pc);

    CView view(m_viewNeighbours);
    AimFixedCamera(view);

    const struct {
        const char* what;
        int state;
        bool weapon;
    } poses[] = {{"standing", 0, false}, {"attacking", 2, true}};
    for (const auto& pose : poses) {
        SCOPED_TRACE(pose.what);
        pc->SetState(pose.state, 0);
        ASSERT_TRUE(pc->OnProcess());
        float x = 0, y = 0, p = 0;
        const std::vector<uint32_t> px = Frame(view, *pc, x, y, p);
        ASSERT_GT(p, 1.0f) << x << " " << y;
        // The body's middle, the head's cheek (it hangs on the body's top)
        // and the weapon's middle, right of the body.
        const uint32_t body = Spot(px, x, y, p, 0, -16), head = Spot(px, x, y, p, -4, -39);
        const uint32_t weapon = Spot(px, x, y, p, 11, -22);
        EXPECT_TRUE(IsLayer(body, kPcBody)) << std::hex << body;
        EXPECT_TRUE(IsLayer(head, kPcHead)) << std::hex << head;
        EXPECT_EQ(IsLayer(weapon, kPcWeapon), pose.weapon) << std::hex << weapon;
    }
    m_world.RemoveActor(150001);
}

} // namespace
