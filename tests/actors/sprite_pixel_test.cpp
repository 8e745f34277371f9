// A writer-made sprite with its shadow on a real OpenGL device, seen
// through a fixed camera: the body's red where its clip lands, the shadow
// darkening the grey background where only the shadow lies, and the grey
// left alone beside both.
#include <vector>

#include "../render/gl_fixture.h"
#include "actors/render_object.h"
#include "fake_actor_neighbours.h"
#include "fake_sprite_draw_neighbours.h"
#include "shell/math/math3d.h"
#include "sprite_files.h"
#include "sprite_spots.h"

namespace {

constexpr uint8_t kGrey = 0x80;

class SpritePixelTest : public GlDeviceTest {
protected:
    FakeActorNeighbours m_res;
    FakeSpriteDrawNeighbours m_draw;
};

TEST_F(SpritePixelTest, SpriteAndShadowAtTheirComputedPlaces)
{
    BuildTrigTables();
    m_renderer->SetSize(kWidth, kHeight);
    AddRedVillagerAndShadow(m_res);

    C3dMatrix view;
    view.MakeLookAt({0, -25, -50}, {0, 0, 0}, {0, -1, 0});
    m_draw.renderer = m_renderer;
    m_draw.factors = {0.0000001f, 0.0000001f, 0.0005f, 0.0005f, 56};
    CRenderObject object;
    object.m_shadowVisible = 1;

    m_renderer->m_backgroundColor = 0xFF000000u | kGrey << 16 | kGrey << 8 | kGrey;
    m_renderer->ClearToBackground();
    object.Render(view);
    ASSERT_TRUE(m_renderer->DrawScene());
    const auto px = ReadBack();

    // The foot point and the scale there, as the drawing computes them.
    D3DTLVERTEX foot;
    m_renderer->ProjectVertex({0, 0, 0}, view, &foot);
    const float p = m_renderer->GetScreenScale(foot.rhw);
    ASSERT_GT(p, 0.8f);  // the body is at least 12 pixels wide
    ExpectSpriteSpots(px, kWidth, kHeight, int(foot.x), int(foot.y), p,
                      {
                          {"body", 0, -16, 255, 0, 0},
                          {"body top", -6, -30, 255, 0, 0},
                          {"shadow left", -16, 0, kGrey / 2, kGrey / 2, kGrey / 2},
                          {"shadow right", 16, 1, kGrey / 2, kGrey / 2, kGrey / 2},
                          {"above the body", 0, -40, kGrey, kGrey, kGrey},
                          {"beside the shadow", 26, 0, kGrey, kGrey, kGrey},
                      });
}

} // namespace
