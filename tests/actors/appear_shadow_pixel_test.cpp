// The sample world's monster and non-player character come into sight on
// the sample map by appear packets through the game mode's pump, and are
// drawn on a real screen with their bodies and their shadows: under the
// feet the grass is darker than in the same frame without the actor.
#include <memory>

#include "../game/sample_map_game_scene.h"
#include "../world/sample_map_sprite_fixture.h"
#include "actors/player.h"
#include "game/game_mode.h"
#include "packets/appear_packets.h"
#include "sample-world/sample_actor_sprites.h"
#include "world/camera/view.h"

namespace {

// The centre of cell (3, 2), on the grass tile (1, 1) of the dry rise west
// of the pond, one of the flattest: a slope would hide part of the flat
// shadow behind the ground.
constexpr int32_t kCellX = 3, kCellY = 2;
// Close enough that a sprite pixel is about a screen pixel on this small
// screen.
constexpr float kCameraDistance = 60;

int Brightness(uint32_t pixel) { return int(pixel >> 16 & 255) + int(pixel >> 8 & 255) + int(pixel & 255); }

class AppearShadowPixelTest : public SampleMapSpritePixelTest {
protected:
    void SetUp() override
    {
        SampleMapSpritePixelTest::SetUp();
        gametest::AddSampleActorSprites(m_actors);
        m_playerFakes.player.cellX = kCellX;
        m_playerFakes.player.cellY = kCellY;
    }
    void TearDown() override
    {
        m_scene.reset();
        SampleMapSpritePixelTest::TearDown();
    }

    // The map entered, the camera close over the user's character, who
    // stays out of the picture.
    void EnterMap()
    {
        m_scene = std::make_unique<gametest::SampleMapGameScene>(m_light);
        std::string error;
        ASSERT_TRUE(m_scene->Enter(&error)) << error;
        CPlayer& player = *m_scene->World().m_player;
        player.m_visible = 0;
        player.m_shadowVisible = 0;
        CView& view = m_scene->View();
        view.m_distance = view.m_destDistance = kCameraDistance;
        view.m_latitude = view.m_destLatitude;
        view.m_longitude = view.m_destLongitude;
        m_scene->Step();
    }
    std::vector<uint32_t> Frame()
    {
        EXPECT_TRUE(m_scene->Draw(*m_renderer));
        return ReadBack();
    }
    static uint32_t At(const std::vector<uint32_t>& px, float x, float y)
    {
        const int ix = std::clamp(int(x), 0, kWidth - 1), iy = std::clamp(int(y), 0, kHeight - 1);
        return px[size_t(iy) * kWidth + size_t(ix)] & 0xFFFFFF;
    }

    std::unique_ptr<gametest::SampleMapGameScene> m_scene;
};

TEST_F(AppearShadowPixelTest, TheMonsterAndTheNpcStandOnTheirShadows)
{
    struct Row {
        const char* what;
        int job;
        int bodyHeight;  // sprite pixels of the sample world's block
    };
    const Row rows[] = {{"monster", sampleworld::kSampleMonsterJob, 22}, {"npc", sampleworld::kSampleNpcJob, 44}};
    uint32_t id = 70100;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EnterMap();
        if (HasFatalFailure()) return;
        const std::vector<uint32_t> bare = Frame();

        packets::AppearArgs args;
        args.id = ++id;
        args.job = row.job;
        args.x = kCellX;
        args.y = kCellY;
        args.dir = 4;
        m_scene->Receive(packets::Appear(0x0078, args));
        auto* actor = dynamic_cast<CGameActor*>(m_scene->World().GetGameActorById(int32_t(id)));
        ASSERT_NE(actor, nullptr);
        EXPECT_GT(actor->m_shadowScale, 0.0f);
        m_scene->Step();
        const std::vector<uint32_t> drawn = Frame();

        const ScreenPoint foot = Project(m_scene->View(), actor->m_position, 1.0f);
        const float p = foot.pixelsPerPixel;
        ASSERT_GT(p, 0.6f);
        ASSERT_TRUE(foot.x > 8 && foot.x < kWidth - 8 && foot.y > 8 && foot.y < kHeight - 8) << foot.x << " " << foot.y;
        // The body above the feet is not the grass.
        const float bodyY = foot.y - p * float(row.bodyHeight) / 2;
        EXPECT_NE(At(drawn, foot.x, bodyY), At(bare, foot.x, bodyY)) << std::hex << At(drawn, foot.x, bodyY);
        // Just under the feet only the shadow lies: the grass there darkens.
        for (float below : {2.0f, 3.5f}) {
            const float y = foot.y + p * below;
            EXPECT_LT(Brightness(At(drawn, foot.x, y)) * 10, Brightness(At(bare, foot.x, y)) * 8)
                << below << ": " << std::hex << At(drawn, foot.x, y) << " over " << At(bare, foot.x, y);
        }
        m_scene.reset();
    }
}

} // namespace
