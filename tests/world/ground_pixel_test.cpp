// The ground and its water on a real OpenGL device: a 4 x 4-tile writer
// map lit by its lightmap, the two right-hand columns lower and under
// water, read back against colours computed from the texture, the lightmap
// and the water's blending.
#include <cstdio>

#include "../render/gl_fixture.h"
#include "fake_ground_scene.h"
#include "files/formats/gnd_res.h"
#include "maps/gnd_writer.h"
#include "render/tex_mgr.h"
#include "world/ground/ground_mesh.h"

namespace {

struct Rgb {
    float r, g, b;
};

constexpr Rgb kGroundTexture{192, 128, 64};
constexpr Rgb kWaterTexture{32, 64, 192};
constexpr float kIntensity = 128;
constexpr Rgb kLightmapColor{32, 64, 0};
constexpr float kWaterAlpha = 0x90 / 255.0f;

uint32_t Argb(const Rgb& c) { return 0xFF000000 | uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | uint32_t(c.b); }

TexBitmap Solid(const Rgb& c) {
    TexBitmap image;
    image.width = image.height = 8;
    image.pixels.assign(64, Argb(c));
    return image;
}

class GroundPixelTest : public GlDeviceTest {};

TEST_F(GroundPixelTest, LitGroundAndBlendedWaterHaveTheirComputedColours) {
    g_texMgr->SetBitmapLoader([](const char* name, TexBitmap& out) {
        const std::string n = name;
        if (n == "ground\\moss.bmp") out = Solid(kGroundTexture);
        else if (n.find("water0") != std::string::npos) out = Solid(kWaterTexture);
        else return false;
        return true;
    });
    maps::GndData g;
    g.minor = 7;
    g.width = g.height = 4;
    g.textures = {"ground\\moss.bmp"};
    maps::Lightmap lightmap{};
    for (size_t t = 0; t < 64; ++t) {
        lightmap[t] = uint8_t(kIntensity);
        lightmap[64 + 3 * t] = uint8_t(kLightmapColor.r);
        lightmap[65 + 3 * t] = uint8_t(kLightmapColor.g);
        lightmap[66 + 3 * t] = uint8_t(kLightmapColor.b);
    }
    g.lightmaps.push_back(lightmap);
    maps::GndSurface surface;
    for (auto& c : surface.colour) c = 0xFF;
    g.surfaces.assign(16, surface);
    g.cells.resize(16);
    for (uint32_t i = 0; i < 16; ++i) {
        const float level = (i % 4) >= 2 ? 5.0f : 0.0f;  // columns 2 and 3 lie lower (y down)
        for (float& h : g.cells[i].heights) h = level;
        g.cells[i].surfaces[0] = int32_t(i);
    }
    CGndRes res;
    ASSERT_TRUE(res.ReadFrom(maps::WriteGnd(g)));
    C3dGround15 ground;
    ground.Build(res, {0, 1, 0}, {1, 1, 1}, {0, 0, 0});
    for (C3dGroundSurface& s : ground.m_surfaces)
        for (C3dGroundVertex& v : s.v) v.color = 0xFFFFFFFF;  // the texture and lightmap alone
    FakeGroundScene scene;
    ground.m_scene = &scene;
    ground.SetWaterParams(2, 0, 3, 50, 2, 0);  // flat water between the two levels

    int lightmapsOn = 1;
    m_renderer->m_lightmapOption = &lightmapsOn;
    ++m_renderer->m_frameCount;
    C3dMatrix view;
    view.MakeLookAt({0, -60, -40}, {0, 0, 0}, {0, -1, 0});
    m_renderer->Clear(true);
    ground.RenderWithWater(view, 0, 0, 3, 3, false);
    ASSERT_TRUE(m_renderer->DrawScene());
    const auto px = ReadBack();
    m_renderer->m_lightmapOption = nullptr;

    // Texture x lightmap intensity + lightmap colour; the water over it.
    const float a = kIntensity / 255.0f;
    const Rgb ground0{kGroundTexture.r * a + kLightmapColor.r, kGroundTexture.g * a + kLightmapColor.g,
                      kGroundTexture.b * a + kLightmapColor.b};
    const Rgb water{kWaterTexture.r * kWaterAlpha + ground0.r * (1 - kWaterAlpha),
                    kWaterTexture.g * kWaterAlpha + ground0.g * (1 - kWaterAlpha),
                    kWaterTexture.b * kWaterAlpha + ground0.b * (1 - kWaterAlpha)};
    // Tile centres: column 1 dry at height 0, column 2 under water at 5.
    const struct {
        C3dVector centre;
        Rgb expected;
    } cases[] = {{{-5, 0, -5}, ground0}, {{-5, 0, 5}, ground0}, {{5, 5, -5}, water}, {{5, 5, 5}, water}};
    for (const auto& c : cases) {
        D3DTLVERTEX at;
        m_renderer->ProjectVertex(c.centre, view, &at);
        ASSERT_TRUE(at.x >= 0 && at.x < kWidth && at.y >= 0 && at.y < kHeight) << at.x << "," << at.y;
        const uint32_t pixel = At(px, int(at.x), int(at.y));
        const float got[3] = {float(pixel >> 16 & 0xFF), float(pixel >> 8 & 0xFF), float(pixel & 0xFF)};
        const float want[3] = {c.expected.r, c.expected.g, c.expected.b};
        // Textures of 5 bits and lightmaps of 4 bits a channel.
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(got[k], want[k], 14.0f) << c.centre.x << "," << c.centre.z << " channel " << k;
    }
}

} // namespace
