// Travelling primitives on the sample map, on a real screen, through the
// client's primitive renderer and scene: a flying sprite trail over the
// ground and crossed panels in flight. Each shows its colour at sample
// points inside its projected bounds, and far from them the picture is the
// one without it.
#include <memory>

#include "../game/sample_map_game_scene.h"
#include "../world/sample_map_sprite_fixture.h"
#include "actors/player.h"
#include "app/adapters/effects/client_classic_effect_game.h"
#include "app/adapters/effects/client_prim_scene.h"
#include "effects/classic/qvn_effect.h"
#include "effects/classic/routines/routine_frame.h"
#include "effects/prim/effect_prim.h"
#include "effects/prim/prim_kinds.h"
#include "game/game_mode.h"
#include "render/renderer.h"
#include "trail_sprite.h"
#include "world/camera/view.h"
#include "world/world.h"

namespace {

// The classic effects' game on the scene's world: every frame has a tick,
// primitives join the world's objects.
class SceneEffectGame final : public IClassicEffectGame {
public:
    int FrameTicks() override { return 1; }
    bool AddWorldObject(CGameObject* object) override
    {
        if (!world) return false;
        world->m_objects.push_back(object);
        return true;
    }
    void SendModeMsg(int, intptr_t, intptr_t, intptr_t) override {}
    uint32_t OwnAccountId() override { return 0; }
    void PlayWave(const std::string&, float, float, float) override {}
    CTexture* GetTexture(const std::string& name) override { return g_texMgr->GetTexture(name.c_str(), false); }
    C3dVector PlayerPosition() override { return {}; }
    std::string HitWaveName(int) override { return {}; }
    std::string WorldName() override { return {}; }
    CWorld* world = nullptr;
};

class PrimTravelPixelTest : public SampleMapSpritePixelTest {
protected:
    void SetUp() override
    {
        SampleMapSpritePixelTest::SetUp();
        ASSERT_NE(AddTrailSprite(m_actors), nullptr);
        g_session.m_isEffectOn = 1;
        m_scene = std::make_unique<gametest::SampleMapGameScene>(m_light);
        std::string error;
        ASSERT_TRUE(m_scene->Enter(&error)) << error;
        CPlayer& player = *m_scene->World().m_player;
        player.m_visible = 0;
        player.m_shadowVisible = 0;
        CView& view = m_scene->View();
        view.m_distance = view.m_destDistance = 80;
        view.m_latitude = view.m_destLatitude;
        view.m_longitude = view.m_destLongitude;
        m_game.world = &m_scene->World();
        shell::Install<IClassicEffectGame>(&m_game);
        shell::Install<IPrimRenderer>(&m_primRenderer);
        shell::Install<IPrimScene>(&m_primScene);
        m_effect = std::make_unique<CQvnEffect>();
        m_effect->SetLifetime(CQvnEffect::kEndless);
        m_effect->m_pos = {player.m_position[0], player.m_position[1], player.m_position[2]};
    }
    void TearDown() override
    {
        m_scene.reset();  // the world deletes the primitives first
        m_effect.reset();
        shell::Install<IPrimScene>(nullptr);
        shell::Install<IPrimRenderer>(nullptr);
        shell::Install<IClassicEffectGame>(nullptr);
        SampleMapSpritePixelTest::TearDown();
    }

    // The camera turned to `point`; a frame with the primitive and one
    // without it.
    void FramesAt(const C3dVector& point, CEffectPrim& prim)
    {
        CView& view = m_scene->View();
        view.m_target = point;
        view.UpdateView();
        prim.m_isVisible = 1;
        EXPECT_TRUE(m_scene->Draw(*m_renderer));
        m_with = ReadBack();
        prim.m_isVisible = 0;
        EXPECT_TRUE(m_scene->Draw(*m_renderer));
        m_without = ReadBack();
    }
    struct Screen {
        float x, y, scale;
    };
    Screen OnScreen(const C3dVector& point)
    {
        float x = 0, y = 0, rhw = 0;
        m_renderer->ProjectPoint(point, m_scene->View().m_view, &x, &y, &rhw);
        return {x, y, m_renderer->GetScreenScale(rhw)};
    }
    static uint32_t Pixel(const std::vector<uint32_t>& px, float x, float y)
    {
        return At(px, std::clamp(int(x), 0, kWidth - 1), std::clamp(int(y), 0, kHeight - 1));
    }
    static int Channel(uint32_t pixel, int shift) { return int(pixel >> shift & 255); }
    // The trail sprite, red from the first step on, eight segments long.
    static void ShowRedTrail(CEffectPrim& prim)
    {
        prim.SetSprName(kTrailSprite);
        prim.SetActName(kTrailAction);
        prim.m_curMotion = 2;  // the first step turns to motion 0: red
        prim.m_frameDelay = 1000;
        prim.m_segmentCount = 8;
        prim.m_size = 3;
    }
    // Far from the primitive, both pictures agree.
    void ExpectCornersUnchanged()
    {
        for (const auto& [x, y] : {std::pair{2, 2}, std::pair{kWidth - 3, 2}, std::pair{2, kHeight - 3}})
            EXPECT_EQ(At(m_with, x, y), At(m_without, x, y)) << x << " " << y;
    }

    std::unique_ptr<gametest::SampleMapGameScene> m_scene;
    SceneEffectGame m_game;
    ClientPrimRenderer m_primRenderer;
    ClientPrimScene m_primScene;
    std::unique_ptr<CQvnEffect> m_effect;
    std::vector<uint32_t> m_with, m_without;
};

TEST_F(PrimTravelPixelTest, ASpriteTrailFliesRedOverTheGround)
{
    CEffectPrim& trail = *m_effect->LaunchEffectPrim(prim_kind::kFlyingSprite, 0, 0, 0);
    ShowRedTrail(trail);
    trail.m_speed = 1.5f;
    trail.m_ownerOffset = {0, -2, 0};
    for (int step = 0; step < 12; ++step) m_scene->Step();
    ASSERT_EQ(trail.m_age, 12);
    FramesAt(trail.m_pos, trail);

    // The head, halfway up its sprite, and a segment halfway down the trail.
    const Screen head = OnScreen(trail.m_segment[0].m_pos);
    const float k = head.scale * trail.m_size;
    ASSERT_GE(k * float(kTrailWidths[0]), 4.0f);
    const uint32_t atHead = Pixel(m_with, head.x, head.y - k * float(kTrailHeight) / 2);
    EXPECT_GT(Channel(atHead, 16), 200) << std::hex << atHead;
    EXPECT_LT(Channel(atHead, 8), 60) << std::hex << atHead;
    const Screen middle = OnScreen(trail.m_segment[4].m_pos);
    const float km = middle.scale * trail.m_segment[4].m_size;
    const uint32_t atMiddle = Pixel(m_with, middle.x, middle.y - km * float(kTrailHeight) / 2);
    EXPECT_NE(atMiddle, Pixel(m_without, middle.x, middle.y - km * float(kTrailHeight) / 2));
    EXPECT_GT(Channel(atMiddle, 16), Channel(atMiddle, 8)) << std::hex << atMiddle;
    ExpectCornersUnchanged();
}

TEST_F(PrimTravelPixelTest, CrossedPanelsFlyInTheirTexturesColour)
{
    CEffectPrim& beam = *m_effect->LaunchEffectPrim(prim_kind::kCrossPanels, 0, 0, 0);
    beam.m_texList = {g_texMgr->GetTexture("effect_water.bmp", false)};
    beam.m_width = 8;
    beam.m_height = 4;
    beam.m_speed = 1;
    beam.m_ownerOffset = {0, -3, 0};
    for (int step = 0; step < 10; ++step) m_scene->Step();
    FramesAt(beam.m_pos, beam);

    const Screen centre = OnScreen(beam.m_pos);
    const uint32_t inside = Pixel(m_with, centre.x, centre.y);
    EXPECT_NE(inside, Pixel(m_without, centre.x, centre.y));
    EXPECT_TRUE(Near(inside, kWater.r, kWater.g, kWater.b, 24)) << std::hex << inside;
    // Along the direction of travel, still on the panels.
    const Screen ahead = OnScreen(beam.m_pos + C3dVector{0, 0, 5});
    EXPECT_TRUE(Near(Pixel(m_with, ahead.x, ahead.y), kWater.r, kWater.g, kWater.b, 24));
    ExpectCornersUnchanged();
}

// A spark a routine launches through the common frame (blended, with its
// lifetime) circles out over the ground as a sprite trail.
TEST_F(PrimTravelPixelTest, ARoutinesKindEightSparkCirclesOverTheGround)
{
    CEffectPrim& spark = routine::LaunchRoutinePrim(*m_effect, prim_kind::kCirclingSprite, 200);
    EXPECT_EQ(m_effect->m_lastPrim, &spark);
    EXPECT_EQ(spark.m_renderFlags, 5);
    ShowRedTrail(spark);
    spark.m_speed = 1.2f;
    spark.m_spinAxis = {0, 1, 0};
    spark.m_pitch = 2;
    spark.m_ownerOffset = {0, -2, 0};
    for (int step = 0; step < 12; ++step) m_scene->Step();
    ASSERT_EQ(spark.m_age, 12);
    FramesAt(spark.m_pos, spark);

    const Screen head = OnScreen(spark.m_segment[0].m_pos);
    const float k = head.scale * spark.m_size;
    ASSERT_GE(k * float(kTrailWidths[0]), 4.0f);
    const float y = head.y - k * float(kTrailHeight) / 2;
    const uint32_t atHead = Pixel(m_with, head.x, y);
    EXPECT_NE(atHead, Pixel(m_without, head.x, y));
    EXPECT_GT(Channel(atHead, 16), Channel(atHead, 8)) << std::hex << atHead;
    ExpectCornersUnchanged();
}

} // namespace
