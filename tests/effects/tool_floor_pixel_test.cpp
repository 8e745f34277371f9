// The magic floor the sample map places north of the mill, on a real
// screen: its layers light the ground inside their radius, and outside it
// the picture is the one without the floor.
#include <memory>

#include "../game/sample_map_game_scene.h"
#include "../world/sample_map_sprite_fixture.h"
#include "actors/player.h"
#include "effects/classes/magic_floor_effect.h"
#include "effects/particles/particle.h"
#include "game/game_mode.h"
#include "world/camera/view.h"

namespace {

constexpr Rgb kRune{200, 120, 40};

TexBitmap Clear()
{
    TexBitmap image = Solid(kRune);
    for (uint32_t& p : image.pixels) p &= 0x00FFFFFF;
    return image;
}

class ToolFloorPixelTest : public SampleMapSpritePixelTest {
protected:
    void SetUp() override
    {
        SampleMapSpritePixelTest::SetUp();
        // The floor's layer pictures as one solid colour; the rest as the
        // map's own loader gives them.
        g_texMgr->SetBitmapLoader([](const char* name, TexBitmap& out) {
            const std::string n = name;
            if (n.find("hero_0") != std::string::npos) out = Solid(kRune);
            else if (n.find("cloud11") != std::string::npos) out = Clear();  // the layers alone
            else if (n.find("grass") != std::string::npos) out = Solid(kGrass);
            else if (n.find("path") != std::string::npos) out = Solid(kPath);
            else if (n.find("cliff") != std::string::npos) out = Solid(kCliff);
            else if (n.find("water") != std::string::npos) out = Solid(kWater);
            else return false;
            return true;
        });
        m_effects->Manager().ReplaceAllocator(CMagicFloorEffect::kEffectId,
                                              std::make_unique<CEffectAllocator<CMagicFloorEffect>>());
    }
    void TearDown() override
    {
        m_scene.reset();
        SampleMapSpritePixelTest::TearDown();
    }
    std::vector<uint32_t> Frame()
    {
        EXPECT_TRUE(m_scene->Draw(*m_renderer));
        return ReadBack();
    }
    static uint32_t At(const std::vector<uint32_t>& px, float x, float y)
    {
        return px[size_t(std::clamp(int(y), 0, kHeight - 1)) * kWidth + size_t(std::clamp(int(x), 0, kWidth - 1))] &
               0xFFFFFF;
    }

    std::unique_ptr<gametest::SampleMapGameScene> m_scene;
};

TEST_F(ToolFloorPixelTest, TheFloorLightsTheGroundInsideItsRadiusOnly)
{
    g_session.m_isEffectOn = 1;
    m_scene = std::make_unique<gametest::SampleMapGameScene>(m_light);
    std::string error;
    ASSERT_TRUE(m_scene->Enter(&error)) << error;
    CPlayer& player = *m_scene->World().m_player;
    player.m_visible = 0;
    player.m_shadowVisible = 0;

    auto* floor = static_cast<CMagicFloorEffect*>(m_effects->Manager().FindOwnerEffect(0, 1025));
    ASSERT_NE(floor, nullptr);
    CView& view = m_scene->View();
    view.m_distance = view.m_destDistance = 200;
    view.m_latitude = view.m_destLatitude;
    view.m_longitude = view.m_destLongitude;
    // The layers at the size the sample map's tool data gives them: 24 wide.
    for (CParticle* layer : floor->m_layerParticles) layer->m_scale = 12.0f;
    for (int step = 0; step < 5; ++step) m_scene->Step();
    // The camera turned to the floor, from where it stands.
    view.m_target = floor->m_pos;
    view.UpdateView();
    const std::vector<uint32_t> with = Frame();

    // The floor's centre, and a point of the ground well outside its
    // layers (at most 17 from the centre) that the screen shows.
    const float centre[3] = {floor->m_pos.x, floor->m_pos.y, floor->m_pos.z};
    const ScreenPoint in = Project(view, centre, 1.0f);
    ScreenPoint out{-1, -1, 0};
    for (int degrees = 0; degrees < 360 && !(out.x > 4 && out.x < kWidth - 4 && out.y > 4 && out.y < kHeight - 4);
         degrees += 45) {
        const float outside[3] = {floor->m_pos.x + 30.0f * CosDeg(degrees), floor->m_pos.y,
                                  floor->m_pos.z + 30.0f * SinDeg(degrees)};
        out = Project(view, outside, 1.0f);
    }
    ASSERT_TRUE(in.x > 8 && in.x < kWidth - 8 && in.y > 8 && in.y < kHeight - 8) << in.x << " " << in.y;

    // Tuned as the sample map's data tunes it (blended with the
    // destination's alpha), it still shows.
    floor->m_toolSize = 12.0f;
    floor->m_toolAlpha = 170;
    floor->ApplyParams();
    const std::vector<uint32_t> tuned = Frame();

    m_effects->Manager().ClearEffects();
    const std::vector<uint32_t> without = Frame();
    EXPECT_NE(At(tuned, in.x, in.y), At(without, in.x, in.y));
    const uint32_t lit = At(with, in.x, in.y), bare = At(without, in.x, in.y);
    EXPECT_NE(lit, bare);
    // The layers add their rune colour: every channel at least as bright,
    // the red most of all.
    EXPECT_GE(lit >> 16 & 255, bare >> 16 & 255);
    EXPECT_GT(int(lit >> 16 & 255) - int(bare >> 16 & 255), int(lit & 255) - int(bare & 255)) << std::hex << lit;
    ASSERT_TRUE(out.x > 4 && out.x < kWidth - 4 && out.y > 4 && out.y < kHeight - 4) << out.x << " " << out.y;
    EXPECT_EQ(At(with, out.x, out.y), At(without, out.x, out.y));
}

} // namespace
