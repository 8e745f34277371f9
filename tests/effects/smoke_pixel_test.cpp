// The mill lantern's chimney smoke on the sample map, on a real screen:
// after 60 steps its first puff shows the smoke's grey above the lantern,
// and far from it the picture is the one without smoke.
#include <memory>

#include "../game/sample_map_game_scene.h"
#include "../world/sample_map_sprite_fixture.h"
#include "actors/player.h"
#include "effects/classes/smoke_effect.h"
#include "effects/particles/particle.h"
#include "files/formats/act_res.h"
#include "files/formats/spr_res.h"
#include "game/game_mode.h"
#include "sample-world/sample_smoke.h"
#include "world/camera/view.h"

namespace {

// The cell by the mill's door, east of the lantern.
constexpr int32_t kCellX = 4, kCellY = 14;

class SmokePixelTest : public SampleMapSpritePixelTest {
protected:
    void SetUp() override
    {
        SampleMapSpritePixelTest::SetUp();
        gametest::AddSampleSprites(m_actors, sampleworld::SampleSmokeSprite());
        ASSERT_TRUE(m_actors.resources.count(CSmokeEffect::kSprite));
        // The real smoke in place of the probe.
        m_effects->Manager().ReplaceAllocator(44, std::make_unique<CEffectAllocator<CSmokeEffect>>());
        m_playerFakes.player.cellX = kCellX;
        m_playerFakes.player.cellY = kCellY;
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

TEST_F(SmokePixelTest, SmokeRisesAboveTheMillLantern)
{
    g_session.m_isEffectOn = 1;  // the effect display option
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

    auto* smoke = static_cast<CSmokeEffect*>(m_effects->Manager().FindOwnerEffect(0, 44));
    ASSERT_NE(smoke, nullptr);
    for (int step = 0; step < 60; ++step) m_scene->Step();

    // The first puff's middle: its place, moved by its own matrix.
    const CSpriteParticle& puff = *smoke->m_particles.at(0);
    EXPECT_EQ(puff.m_age, 10);
    const float middle[3] = {puff.m_pos.x + puff.m_matrix.m[9], puff.m_pos.y + puff.m_matrix.m[10],
                             puff.m_pos.z + puff.m_matrix.m[11]};
    EXPECT_LT(middle[1], smoke->m_pos.y - 9.0f);  // above the lantern
    // The camera turned to that point, from where it stands.
    view.m_target = C3dVector{middle[0], middle[1], middle[2]};
    view.UpdateView();
    const std::vector<uint32_t> withSmoke = Frame();
    const ScreenPoint at = Project(view, middle, 1.0f);
    ASSERT_TRUE(at.x > 8 && at.x < kWidth - 8 && at.y > 8 && at.y < kHeight - 8) << at.x << " " << at.y;

    m_effects->Manager().ClearEffects();
    const std::vector<uint32_t> without = Frame();
    const uint32_t grey = At(withSmoke, at.x, at.y);
    EXPECT_NE(grey, At(without, at.x, at.y));
    const int r = int(grey >> 16 & 255), g = int(grey >> 8 & 255), b = int(grey & 255);
    EXPECT_TRUE(std::abs(r - g) < 12 && std::abs(g - b) < 12 && r >= 0x80) << std::hex << grey;
    // Far off, the scene alone.
    for (const auto& [x, y] : {std::pair{2, 2}, std::pair{kWidth - 3, kHeight - 3}})
        EXPECT_EQ(At(withSmoke, float(x), float(y)), At(without, float(x), float(y)));
}

} // namespace
