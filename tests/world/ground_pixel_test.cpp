// The ground and its water on a real OpenGL device: a 4 x 4-tile writer
// map lit by its lightmap, the two right-hand columns lower and under
// water, read back against colours computed from the texture, the lightmap
// and the water's blending; then a one-node writer model hovering over the
// dry ground, drawn in its texture times the scene's blended colour.
#include <algorithm>
#include <cstdio>
#include <memory>

#include "../render/gl_fixture.h"
#include "fake_ground_scene.h"
#include "files/formats/gnd_res.h"
#include "files/formats/rsm_res.h"
#include "maps/gnd_writer.h"
#include "models/rsm_writer.h"
#include "world/c3d_object.h"
#include "world/weather_mgr.h"
#include "render/tex_mgr.h"
#include "world/ground/ground_mesh.h"

namespace {

struct Rgb {
    float r, g, b;
};

constexpr Rgb kGroundTexture{192, 128, 64};
constexpr Rgb kWaterTexture{32, 64, 192};
constexpr Rgb kModelTexture{240, 200, 120};
// The scene's blended colour the model's white baked colour is scaled by.
constexpr float kBlended[3] = {1.0f, 0.5f, 0.25f};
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

class GroundPixelTest : public GlDeviceTest {
protected:
    void SetUp() override {
        GlDeviceTest::SetUp();
        g_texMgr->SetBitmapLoader([](const char* name, TexBitmap& out) {
            const std::string n = name;
            if (n == "ground\\moss.bmp") out = Solid(kGroundTexture);
            else if (n.find("water0") != std::string::npos) out = Solid(kWaterTexture);
            else if (n == "slate.bmp") out = Solid(kModelTexture);
            else return false;
            return true;
        });
        BuildGround();
        m_view.MakeLookAt({0, -60, -40}, {0, 0, 0}, {0, -1, 0});
    }

    // The map described at the top of the file.
    void BuildGround();
    // Draws the ground with its water, then `model` (when given).
    std::vector<uint32_t> DrawFrame(C3dObject* model);
    // The colour read at the projection of a world point.
    Rgb PixelAt(const std::vector<uint32_t>& px, const C3dVector& point) const;

    CGndRes m_res;
    C3dGround15 m_ground;
    FakeGroundScene m_scene;
    C3dMatrix m_view;
};

void GroundPixelTest::BuildGround() {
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
    ASSERT_TRUE(m_res.ReadFrom(maps::WriteGnd(g)));
    m_ground.Build(m_res, {0, 1, 0}, {1, 1, 1}, {0, 0, 0});
    for (C3dGroundSurface& s : m_ground.m_surfaces)
        for (C3dGroundVertex& v : s.v) v.color = 0xFFFFFFFF;  // the texture and lightmap alone
    m_ground.m_scene = &m_scene;
    m_ground.SetWaterParams(2, 0, 3, 50, 2, 0);  // flat water between the two levels
}

std::vector<uint32_t> GroundPixelTest::DrawFrame(C3dObject* model) {
    int lightmapsOn = 1;
    m_renderer->m_lightmapOption = &lightmapsOn;
    ++m_renderer->m_frameCount;
    m_renderer->Clear(true);
    m_ground.RenderWithWater(m_view, 0, 0, 3, 3, false);
    if (model) model->Render(m_view, 1, 0);
    EXPECT_TRUE(m_renderer->DrawScene());
    m_renderer->m_lightmapOption = nullptr;
    return ReadBack();
}

Rgb GroundPixelTest::PixelAt(const std::vector<uint32_t>& px, const C3dVector& point) const {
    D3DTLVERTEX at;
    m_renderer->ProjectVertex(point, m_view, &at);
    EXPECT_TRUE(at.x >= 0 && at.x < kWidth && at.y >= 0 && at.y < kHeight) << at.x << "," << at.y;
    const uint32_t pixel = At(px, std::clamp(int(at.x), 0, kWidth - 1), std::clamp(int(at.y), 0, kHeight - 1));
    return {float(pixel >> 16 & 0xFF), float(pixel >> 8 & 0xFF), float(pixel & 0xFF)};
}

// Textures of 5 bits and lightmaps of 4 bits a channel.
void ExpectNear(const Rgb& got, const Rgb& want, const char* what) {
    EXPECT_NEAR(got.r, want.r, 14.0f) << what << " red";
    EXPECT_NEAR(got.g, want.g, 14.0f) << what << " green";
    EXPECT_NEAR(got.b, want.b, 14.0f) << what << " blue";
}

// Texture x lightmap intensity + lightmap colour.
Rgb LitGround() {
    const float a = kIntensity / 255.0f;
    return {kGroundTexture.r * a + kLightmapColor.r, kGroundTexture.g * a + kLightmapColor.g,
            kGroundTexture.b * a + kLightmapColor.b};
}

TEST_F(GroundPixelTest, LitGroundAndBlendedWaterHaveTheirComputedColours) {
    const auto px = DrawFrame(nullptr);

    // The water over the lit ground.
    const Rgb ground0 = LitGround();
    const Rgb water{kWaterTexture.r * kWaterAlpha + ground0.r * (1 - kWaterAlpha),
                    kWaterTexture.g * kWaterAlpha + ground0.g * (1 - kWaterAlpha),
                    kWaterTexture.b * kWaterAlpha + ground0.b * (1 - kWaterAlpha)};
    // Tile centres: column 1 dry at height 0, column 2 under water at 5.
    const struct {
        C3dVector centre;
        Rgb expected;
    } cases[] = {{{-5, 0, -5}, ground0}, {{-5, 0, 5}, ground0}, {{5, 5, -5}, water}, {{5, 5, 5}, water}};
    for (const auto& c : cases) ExpectNear(PixelAt(px, c.centre), c.expected, "tile centre");
}

// A 10 x 10 square of two faces, one texture, unshaded, placed so that it
// hovers 4 units over the dry tile (1, 1).
TEST_F(GroundPixelTest, AModelOverTheGroundHasItsTextureTimesTheBlendedColour) {
    models::RsmNode node;
    node.name = "plate";
    node.textures = {0};
    node.vertices = {{0, 0, 0}, {10, 0, 0}, {0, 0, 10}, {10, 0, 10}};
    node.texVertices = {{0xFFFFFFFF, 0, 0}, {0xFFFFFFFF, 1, 0}, {0xFFFFFFFF, 0, 1}, {0xFFFFFFFF, 1, 1}};
    node.faces = {models::Face{{0, 1, 2}, {0, 1, 2}, 0, 1, 0}, models::Face{{1, 3, 2}, {1, 3, 2}, 0, 1, 0}};
    models::RsmModel data;
    data.shadeType = 0;
    data.textures = {"slate.bmp"};
    data.mainNode = node.name;
    data.nodes = {node};
    const std::vector<uint8_t> bytes = models::WriteRsm(data);
    auto res = std::make_unique<C3dModelRes>();
    ASSERT_TRUE(res->ReadFrom(bytes.data(), bytes.size()));
    C3dObject model;
    model.SetPosition(-5, -4, -5);
    model.SetModel(res.get());

    const float savedBlend[3] = {g_weatherMgr.m_blendedColor[0], g_weatherMgr.m_blendedColor[1],
                                 g_weatherMgr.m_blendedColor[2]};
    const uint8_t savedLightmapOff = g_weatherMgr.m_lightmapOff;
    std::copy(kBlended, kBlended + 3, g_weatherMgr.m_blendedColor);
    g_weatherMgr.m_lightmapOff = 0;
    model.ApplyLight({0, 1, 0}, {1, 1, 1}, {0, 0, 0}, &m_ground);
    const auto px = DrawFrame(&model);
    std::copy(savedBlend, savedBlend + 3, g_weatherMgr.m_blendedColor);
    g_weatherMgr.m_lightmapOff = savedLightmapOff;

    // White scaled channel by channel (truncated), times the texture.
    const auto scaled = [](float texel, float factor) { return texel * float(int(255 * factor)) / 255.0f; };
    const Rgb plate{scaled(kModelTexture.r, kBlended[0]), scaled(kModelTexture.g, kBlended[1]),
                    scaled(kModelTexture.b, kBlended[2])};
    ExpectNear(PixelAt(px, {-5, -4, -5}), plate, "model centre");
    ExpectNear(PixelAt(px, {-2, -4, -8}), plate, "model, off centre");
    // Behind it the lit ground still shows.
    ExpectNear(PixelAt(px, {-5, 0, 6}), LitGround(), "ground behind the model");
}

} // namespace
