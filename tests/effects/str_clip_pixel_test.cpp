// The red potion's flash over a writer-sprite actor on the sample map, on a
// real screen: the clip effect of id 204 adds its red glow over the actor
// and leaves the picture beyond the glow as it was.
#include <algorithm>
#include <memory>

#include "clip_pixel_fixture.h"
#include "effect_probe.h"
#include "effects/classes/str_clip_effect.h"
#include "effects/particles/str_particle.h"
#include "files/formats/ezeffect_res.h"
#include "sample-world/sample_effect_clips.h"
#include "sample-world/sample_potion_clip.h"

namespace {

constexpr int kRedPotion = 204;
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
        m_effects->Manager().ClearEffects();
        m_clip.Reset();
        ClipPixelTest::TearDown();
    }
    std::vector<uint32_t> Frame(CView& view)
    {
        ++m_renderer->m_frameCount;
        m_renderer->Clear(true);
        view.Render();
        m_effects->Manager().Render();
        EXPECT_TRUE(m_renderer->DrawScene());
        return ReadBack();
    }

    CEZeffectRes m_clip;
};

TEST_F(StrClipPixelTest, RedPotionFlashShowsOverTheActorAndNowhereElse)
{
    CView view(m_viewNeighbours);
    TestActor* actor = PlaceBlockActor(view, kScale);
    ASSERT_NE(actor, nullptr);
    const std::vector<uint32_t> without = Frame(view);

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
    const std::vector<uint32_t> with = Frame(view);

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

} // namespace
