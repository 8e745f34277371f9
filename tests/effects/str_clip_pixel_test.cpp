// The clip effects on the sample map, on a real screen: the red potion's
// flash (id 204) adds its red glow over a writer-sprite actor and leaves the
// picture beyond the glow as it was; a status decoration reads its owner
// through the game's own effect scene.
#include <algorithm>
#include <cmath>
#include <memory>

#include "../game/sample_map_game_scene.h"
#include "actors/player.h"
#include "clip_pixel_fixture.h"
#include "effect_probe.h"
#include "effects/classes/str_clip_effect.h"
#include "effects/classes/str_clip_table.h"
#include "effects/effect_scene.h"
#include "effects/particles/str_particle.h"
#include "files/formats/ezeffect_res.h"
#include "game/game_mode.h"
#include "sample-world/sample_effect_clips.h"
#include "sample-world/sample_potion_clip.h"
#include "session/session.h"
#include "str_clip_files.h"

namespace {

constexpr int kRedPotion = 204;
constexpr int kMoonStar = 1034;
constexpr float kScale = 4;

class StrClipPixelTest : public ClipPixelTest {
protected:
    void SetUp() override
    {
        ClipPixelTest::SetUp();
        UseClipImage(sampleworld::kPotionFlashImage, sampleworld::kClipGlowSize,
                     sampleworld::PotionFlashPixels());
        const std::vector<uint8_t> bytes = sampleworld::PotionFlashClip();
        ASSERT_TRUE(m_clip.ReadFrom(bytes.data(), bytes.size(), "potion"));
        // The fixture's effect manager plays the real clip effect for the id.
        m_effects->Manager().ReplaceAllocator(kRedPotion, std::make_unique<CEffectAllocator<CEZ2STREffect>>());
        m_effects->scene.res[sampleworld::PotionFlashClipName()] = &m_clip;
    }
    void TearDown() override
    {
        g_session.m_aid = m_aid;
        m_effects->Manager().ClearEffects();
        m_scene.reset();
        m_clip.Reset();
        ClipPixelTest::TearDown();
    }

    CEZeffectRes m_clip;
    std::unique_ptr<gametest::SampleMapGameScene> m_scene;
    decltype(g_session.m_aid) m_aid = g_session.m_aid;
};

TEST_F(StrClipPixelTest, RedPotionFlashShowsOverTheActorAndNowhereElse)
{
    CView view(m_viewNeighbours);
    TestActor* actor = PlaceBlockActor(view, kScale);
    ASSERT_NE(actor, nullptr);
    const std::vector<uint32_t> without = FrameWithEffects(view);

    // The flash plays 80 screen pixels above its point: launched from the
    // point 80 pixels below the actor's foot, it is centred on the foot
    // (this small screen has no room above the actor).
    const ScreenPoint foot = Project(view, actor->m_position, 1);
    C3dVector inCamera;
    inCamera.Transform(C3dVector{actor->m_position[0], actor->m_position[1], actor->m_position[2]}, view.m_view);
    inCamera.y += 80.0f * inCamera.z / m_renderer->m_focalY;
    C3dMatrix back;
    back.SetInverse(view.m_view);
    C3dVector point;
    point.Transform(inCamera, back);
    FakeEffectScene& scene = m_effects->scene;
    scene.viewCenter = point;
    scene.camera = EffectCamera{m_renderer, &view.m_view, 0, 0};
    auto* effect = dynamic_cast<CEZ2STREffect*>(
        m_effects->Manager().SpawnEffect(0, kRedPotion, point.x, point.y, point.z, 0));
    ASSERT_NE(effect, nullptr);
    ASSERT_NE(effect->m_strParticle, nullptr);
    ASSERT_TRUE(effect->m_strParticle->HasClip());
    m_effects->Manager().Process();
    const std::vector<uint32_t> with = FrameWithEffects(view);

    const CEZ2STRParticle& p = *effect->m_strParticle;
    EXPECT_NEAR(p.m_anchor[0], foot.x, 0.5f);
    EXPECT_NEAR(p.m_anchor[1], foot.y, 0.5f);
    const int x = int(p.m_anchor[0]), y = int(p.m_anchor[1]);
    ASSERT_TRUE(x >= 0 && x < kWidth && y >= 0 && y < kHeight) << x << " " << y;
    const uint32_t before = At(without, x, y), after = At(with, x, y);
    // The glow (0xFF3030 in its middle) is added: each channel grows by
    // the glow's, up to full.
    for (int shift : {16, 8, 0}) {
        const int was = int(before >> shift & 255), glow = int(sampleworld::kPotionFlashColour >> shift & 255);
        EXPECT_GE(int(after >> shift & 255), std::min(255, was + glow - 8)) << std::hex << before << " " << after;
    }

    // The glow is 48 canvas pixels wide.
    const float scale = m_renderer->GetScreenScale(1.0f / inCamera.z);
    const int outside = std::min(kWidth - 1, x + int(24 * scale) + 3);
    ASSERT_GT(outside, x + int(24 * scale)) << "the glow reaches the screen's edge";
    EXPECT_EQ(At(with, outside, y), At(without, outside, y));
}

TEST_F(StrClipPixelTest, TheSceneReadsTheCharactersLookAndTheDecorationSitsOnItsHead)
{
    // A status decoration over the user's character in the game's own
    // effect scene: the scene reads the character's look (baby job,
    // alternative job, hidden), and the decoration sits on its head.
    g_session.m_isEffectOn = 1;
    m_scene = std::make_unique<gametest::SampleMapGameScene>(m_light);
    std::string error;
    ASSERT_TRUE(m_scene->Enter(&error)) << error;
    CPlayer& player = *m_scene->World().m_player;
    g_session.m_aid = 2000001;  // the user's character's id
    const int me = int(g_session.m_aid);
    IEffectScene& scene = shell::Need<IEffectScene>();

    EffectOwnerLook look;
    EXPECT_FALSE(scene.GetOwnerLook(me + 12345, look));  // no such actor
    ASSERT_TRUE(scene.GetOwnerLook(me, look));
    EXPECT_FALSE(look.baby || look.altJob || look.hidden);
    player.m_effectState |= 0x4;
    ASSERT_TRUE(scene.GetOwnerLook(me, look));
    EXPECT_TRUE(look.hidden);
    player.m_effectState &= ~0x4u;
    player.m_showFlag = 0;
    ASSERT_TRUE(scene.GetOwnerLook(me, look));
    EXPECT_TRUE(look.hidden);
    player.m_showFlag = 1;
    const int job = player.m_job;
    player.m_job = 4023;  // a baby job
    player.m_altJobFlag = 1;
    ASSERT_TRUE(scene.GetOwnerLook(me, look));
    EXPECT_TRUE(look.baby && look.altJob && !look.hidden);
    player.m_job = job;
    player.m_altJobFlag = 0;

    // The moon-and-star decoration, 11 units over the adult's position in
    // the camera's frame (18 to the head, 7 back down).
    auto clip = std::make_unique<CEZeffectRes>();
    const std::vector<uint8_t> bytes = clips::WriteStr(TimedClip(3, {SpanLayer(0, 3)}));
    ASSERT_TRUE(clip->ReadFrom(bytes.data(), bytes.size(), "moonstar"));
    m_actors.resources[FindStrClip(kMoonStar)->fileName] = std::move(clip);
    m_effects->Manager().ReplaceAllocator(kMoonStar, std::make_unique<CEffectAllocator<CEZ2STREffect>>());
    auto* effect = dynamic_cast<CEZ2STREffect*>(m_effects->Manager().SpawnEffect(
        me, kMoonStar, player.m_position[0], player.m_position[1], player.m_position[2], 0));
    ASSERT_NE(effect, nullptr);
    ASSERT_NE(effect->m_strParticle, nullptr);
    ASSERT_TRUE(effect->m_strParticle->HasClip());
    for (int step = 0; step < 10; ++step) m_scene->Step();
    ASSERT_TRUE(m_effects->Manager().HasOwnerEffect(me, kMoonStar));  // it loops
    const C3dVector& at = effect->m_strParticle->m_pos;
    const float dx = at.x - player.m_position[0], dy = at.y - player.m_position[1], dz = at.z - player.m_position[2];
    EXPECT_NEAR(std::sqrt(dx * dx + dy * dy + dz * dz), 11.0f, 0.01f);
}

} // namespace
