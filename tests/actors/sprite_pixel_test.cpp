// A writer-made sprite with its shadow on a real OpenGL device, seen
// through a fixed camera: the body's red where its clip lands, the shadow
// darkening the grey background where only the shadow lies, and the grey
// left alone beside both.
#include <vector>

#include "../render/gl_fixture.h"
#include "actors/render_object.h"
#include "fake_actor_neighbours.h"
#include "fake_sprite_draw_neighbours.h"
#include "files/formats/spr_res.h"
#include "render/math3d.h"
#include "sprites/act_writer.h"
#include "sprites/spr_writer.h"

namespace {

constexpr uint8_t kGrey = 0x80;

// One palette image of w x h filled with index 1, entry 1 of the palette
// being (red, green, blue).
std::vector<uint8_t> SolidSprite(int w, int h, uint8_t red, uint8_t green, uint8_t blue)
{
    sprites::SprFile file;
    file.paletteImages.push_back({uint16_t(w), uint16_t(h), std::vector<uint8_t>(size_t(w * h), 1)});
    file.palette[4] = red;
    file.palette[5] = green;
    file.palette[6] = blue;
    return sprites::WriteSpr(file);
}

sprites::ActData OneClip(int x, int y, uint8_t alpha)
{
    sprites::ActLayerData layer;
    layer.x = x;
    layer.y = y;
    layer.alpha = alpha;
    sprites::ActMotionData motion;
    motion.layers = {layer};
    sprites::ActData data;
    data.actions = {{motion}};
    return data;
}

class SpritePixelTest : public GlDeviceTest {
protected:
    void AddSprite(const std::string& name, const std::vector<uint8_t>& bytes)
    {
        auto spr = std::make_unique<CSprRes>();
        ASSERT_TRUE(spr->LoadFromMemory(bytes.data(), bytes.size(), name.c_str()));
        m_res.resources[name] = std::move(spr);
    }

    FakeActorNeighbours m_res;
    FakeSpriteDrawNeighbours m_draw;
};

TEST_F(SpritePixelTest, SpriteAndShadowAtTheirComputedPlaces)
{
    BuildTrigTables();
    m_renderer->SetSize(kWidth, kHeight);
    // A 16 x 32 red body standing on its foot point, and a 40 x 8 black
    // shadow centred under it at half strength.
    m_res.AddAct("NPC\\villager.act", OneClip(-8, -32, 255));
    AddSprite("NPC\\villager.spr", SolidSprite(16, 32, 255, 0, 0));
    m_res.AddAct("shadow.act", OneClip(-20, -4, 128));
    AddSprite("shadow.spr", SolidSprite(40, 8, 0, 0, 0));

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
    const int fx = int(foot.x), fy = int(foot.y);
    struct Spot {
        const char* what;
        float dx, dy;  // from the foot point, in image pixels
        int r, g, b;
    };
    const Spot spots[] = {
        {"body", 0, -16, 255, 0, 0},
        {"body top", -6, -30, 255, 0, 0},
        {"shadow left", -16, 0, kGrey / 2, kGrey / 2, kGrey / 2},
        {"shadow right", 16, 1, kGrey / 2, kGrey / 2, kGrey / 2},
        {"above the body", 0, -40, kGrey, kGrey, kGrey},
        {"beside the shadow", 26, 0, kGrey, kGrey, kGrey},
    };
    for (const Spot& s : spots) {
        const int x = fx + int(s.dx * p), y = fy + int(s.dy * p);
        ASSERT_TRUE(x >= 0 && x < kWidth && y >= 0 && y < kHeight) << s.what;
        EXPECT_TRUE(Near(At(px, x, y), s.r, s.g, s.b, 12)) << s.what << std::hex << " " << At(px, x, y);
    }
}

} // namespace
