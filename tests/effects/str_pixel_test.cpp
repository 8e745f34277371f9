// An effect's animation clip over a writer-sprite actor on the sample map,
// on a real screen: the level-up's glow adds its warm colour over the
// actor at the master's screen anchor, and leaves the picture beside it as
// it was.
#include <algorithm>
#include <memory>

#include "clip_pixel_fixture.h"
#include "app/adapters/effects/client_classic_effect_game.h"
#include "effects/classic/qvn_effect.h"
#include "effects/classic/str_neighbours.h"
#include "files/formats/ezeffect_res.h"
#include "sample-world/sample_effect_clips.h"

namespace {

constexpr int kLevelUpEffect = 371;
constexpr float kScale = 4;

// The sample world's level-up clip, the test's camera and the real renderer.
class PixelClipScreen final : public IStrClipScreen {
public:
    explicit PixelClipScreen(CRenderer& renderer) : m_renderer(renderer)
    {
        const std::vector<uint8_t> bytes = sampleworld::LevelUpClip();
        m_loaded = m_clip.ReadFrom(bytes.data(), bytes.size(), "angel.str");
    }
    CEZeffectRes* GetClip(const std::string& name) override
    {
        return m_loaded && name == "angel.str" ? &m_clip : nullptr;
    }
    bool GameView(C3dMatrix* view) override
    {
        if (!m_view) return false;
        *view = m_view->m_view;
        return true;
    }
    float ScreenScale(float rhw) override { return m_renderer.GetScreenScale(rhw); }
    bool IsViewUpsideDown() override { return false; }
    CRenderQuad* AllocQuad() override { return m_renderer.AllocRenderQuad(); }
    void AddQuad(CRenderQuad* quad, unsigned flags) override { m_renderer.AddRenderPrim(quad, flags); }

    CView* m_view = nullptr;

private:
    CRenderer& m_renderer;
    CEZeffectRes m_clip;
    bool m_loaded = false;
};

class StrPixelTest : public ClipPixelTest {
protected:
    void SetUp() override
    {
        ClipPixelTest::SetUp();
        UseClipImage(sampleworld::kClipGlowImage, sampleworld::kClipGlowSize, sampleworld::ClipGlowPixels());
        shell::Install<IPrimRenderer>(&m_primRenderer);
        m_clipScreen = std::make_unique<PixelClipScreen>(*m_renderer);
        shell::Install<IStrClipScreen>(m_clipScreen.get());
    }
    void TearDown() override
    {
        shell::Install<IStrClipScreen>(nullptr);
        shell::Install<IPrimRenderer>(nullptr);
        ClipPixelTest::TearDown();
    }
    // One frame of the world, with the effect's clip over it when given.
    std::vector<uint32_t> Frame(CView& view, CQvnEffect* effect)
    {
        ++m_renderer->m_frameCount;
        m_renderer->Clear(true);
        view.Render();
        if (effect) effect->Render(view.m_view);
        EXPECT_TRUE(m_renderer->DrawScene());
        return ReadBack();
    }

    ClientPrimRenderer m_primRenderer;
    std::unique_ptr<PixelClipScreen> m_clipScreen;
};

TEST_F(StrPixelTest, LevelUpGlowShowsOverTheActorAndNowhereElse)
{
    CView view(m_viewNeighbours);
    m_clipScreen->m_view = &view;
    TestActor* actor = PlaceBlockActor(view, kScale);
    ASSERT_NE(actor, nullptr);

    const std::vector<uint32_t> without = Frame(view, nullptr);
    auto* effect = static_cast<CQvnEffect*>(actor->LaunchEffect(kLevelUpEffect, 0, 0, 0, 0));
    ASSERT_NE(effect, nullptr);
    ASSERT_TRUE(effect->HasStrClip());
    // Anchored on the actor's foot: the usual 80 pixels above it are most of
    // this small screen.
    ASSERT_TRUE(effect->ProcessStrAnimation(0, 0, 0));
    const std::vector<uint32_t> with = Frame(view, effect);

    // The glow's middle: 60 canvas pixels below the anchor; its rim 32
    // canvas pixels out.
    const ScreenPoint foot = Project(view, actor->m_position, 1);
    const float scale = foot.pixelsPerPixel;
    const int x = int(effect->m_screenAnchor[0]), y = int(effect->m_screenAnchor[1] + 60 * scale);
    ASSERT_TRUE(x >= 0 && x < kWidth && y >= 0 && y < kHeight) << x << " " << y << " scale " << scale;
    const uint32_t before = At(without, x, y), after = At(with, x, y);
    EXPECT_GT(int(after >> 16 & 255), int(before >> 16 & 255) + 60) << std::hex << before << " " << after;

    const int outside = std::min(kWidth - 1, x + int(32 * scale) + 3);
    ASSERT_GT(outside, x + int(32 * scale)) << "the glow reaches the screen's edge";
    EXPECT_EQ(At(with, outside, y), At(without, outside, y));
}

} // namespace
