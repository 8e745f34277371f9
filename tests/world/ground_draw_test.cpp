// Ground drawing on the recording GPU: which lists a surface reaches by the
// two-texture capability and the lightmap option, colours by the scene,
// tiles shared by two leaves, water flooding, animation and facing, and
// cell decals cut to the cell's quarter of its tile.
#include <cstring>

#include "fake_ground_scene.h"
#include "ground_fixture.h"
#include "platform/gl/recording_gpu.h"
#include "render/device.h"
#include "shell/math/intersect.h"
#include "render/renderer.h"

namespace {

constexpr const char* kWaterFolder = "\xbf\xf6\xc5\xcd\\";  // the water folder's name, CP949

// Gives each test a two-stage device, a renderer whose lists the tests count, and a scene they can
// change. BuildDrawn ties a ground to that scene; NextFrame comes between draws that are counted
// on their own.
class GroundDrawTest : public GroundTest {
protected:
    void SetUp() override {
        GroundTest::SetUp();
        OpenDevice(2);
    }

    // A fresh device whose GPU draws with `stages` texture stages.
    void OpenDevice(int stages) {
        // SetUp has already run the base's set-up, and a test may open further devices, so the old
        // ground and renderer go before it runs again.
        m_ground.reset();
        m_render.reset();
        GroundTest::SetUp();
        auto gpu = std::make_unique<platform::RecordingGpu>(256, 256);
        // Set before the device takes the GPU over, as the test's pointer is empty after the move.
        gpu->m_caps.textureStages = stages;
        ASSERT_EQ(g_3dDevice->CreateWithGpu(std::move(gpu), kDeviceBackBuffer), kDevOk);
        r = m_render->CreateRenderer();
        ASSERT_NE(r, nullptr);
        r->SetSize(256, 256);
        // The renderer holds a pointer to the option, so a test switches lightmaps by assigning
        // m_lightmapOption.
        r->m_lightmapOption = &m_lightmapOption;
        r->m_frameCount = 1;
    }

    // The ground holds a pointer to the scene, so colours or blindness changed after building
    // count at the next draw.
    C3dGround15& BuildDrawn(const maps::GndData& g) {
        C3dGround15& ground = Build(g);
        ground.m_scene = &m_scene;
        return ground;
    }

    // A camera 60 units above (y down) and 40 behind the origin.
    static C3dMatrix View(float above = 60) {
        // y grows downwards, so the eye sits at -above: 60 puts it at (0, -60, -40), while -60
        // puts it under the ground.
        C3dMatrix view;
        view.MakeLookAt({0, -above, -40}, {0, 0, 0}, {0, -1, 0});
        return view;
    }

    // A tile is drawn once per frame, so a second counted draw needs a new frame number as well as
    // empty lists.
    void NextFrame() {
        r->ClearRenderList();
        ++r->m_frameCount;
    }

    static uint32_t QuadColor(const std::vector<CRenderer::Keyed>& list, size_t k) {
        return static_cast<CRenderQuad*>(list[k].second)->m_quadVertices[0].diffuse;
    }

    CRenderer* r = nullptr;
    int m_lightmapOption = 1;
    FakeGroundScene m_scene;
};

TEST_F(GroundDrawTest, ListsByCapabilityAndLightmapOptionLitOrNot) {
    struct Case {
        int stages, option;
        uint16_t lightmap;  // 5: outside the file's one lightmap
        bool lit;
        size_t lightmapQuads, lightmapPass, ground;
    } cases[] = {
        {2, 1, 0, true, 1, 0, 0},   // texture and lightmap in one pass
        {1, 1, 0, true, 0, 1, 1},   // lightmap pass first, then the texture
        {2, 0, 0, true, 0, 0, 1},   // lightmaps off: texture only
        {1, 0, 0, true, 0, 0, 1},
        {2, 1, 5, true, 0, 0, 1},   // no lightmap: no lightmap pass
        {1, 1, 5, true, 0, 0, 1},
        {2, 1, 0, false, 0, 0, 1},  // Render draws textures only
    };
    for (const Case& c : cases) {
        // The number of texture stages is set before the device is made, so each case opens its
        // own.
        OpenDevice(c.stages);
        m_lightmapOption = c.option;
        maps::GndData g = Flat(1, 1);
        // With index 5 the surface has no lightmap to use and goes to the texture-only list,
        // whether the device has one stage or two.
        g.surfaces[0].lightmapIndex = c.lightmap;
        C3dGround15& ground = BuildDrawn(g);
        if (c.lit)
            ground.RenderWithWater(View(), 0, 0, 0, 0, false);
        else
            ground.Render(View(), 0, 0, 0, 0, false);
        const std::string what = std::to_string(c.stages) + " stages, option " + std::to_string(c.option) +
                                 ", lightmap " + std::to_string(c.lightmap);
        EXPECT_EQ(r->m_lightmapQuadList.size(), c.lightmapQuads) << what;
        EXPECT_EQ(r->m_groundLightmapList.size(), c.lightmapPass) << what;
        EXPECT_EQ(r->m_groundList.size(), c.ground) << what;
        const C3dGroundSurface& top = *TileAt(0, 0).top;
        if (c.lightmapQuads) {
            const CLightmapQuad& q = *r->m_lightmapQuadList[0];
            EXPECT_EQ(q.m_texture, top.texture);
            EXPECT_EQ(q.m_lightmap, top.lightmapPage);
            EXPECT_FLOAT_EQ(q.m_quadVertices[3].tu1, top.v[3].lightmapU);
            EXPECT_FLOAT_EQ(q.m_quadVertices[3].tu0, top.v[3].u);
        }
        if (c.lightmapPass) {
            const auto& q = *static_cast<CRenderQuad*>(r->m_groundLightmapList[0]);
            // In a pass of its own the lightmap page takes the place of the texture, with its
            // coordinates in the set the texture would use.
            EXPECT_EQ(q.m_texture, top.lightmapPage);
            EXPECT_FLOAT_EQ(q.m_quadVertices[1].tu, top.v[1].lightmapU);
        }
    }
}

TEST_F(GroundDrawTest, ColoursByTheSceneSeeThroughAndBlindness) {
    m_lightmapOption = 0;
    C3dGround15& ground = BuildDrawn(Flat(1, 1));
    C3dGroundSurface& top = ground.m_surfaces[0];
    for (auto& v : top.v) v.color = 0xF0C86432;  // red 200, green 100, blue 50
    // Lit colours are products: 200 * 0.5 = 100 (0x64), 100 * 0.333 = 33 (0x21) and 50 * 1 = 50
    // (0x32), with the alpha of 0xF0 kept.
    m_scene.blended[0] = 0.5f;
    m_scene.blended[1] = 0.333f;
    m_scene.blended[2] = 1.0f;
    struct Case {
        bool lit;
        int seeThrough;
        bool blind;
        uint32_t color;
    } cases[] = {
        {false, 0, false, 0x80C86432},  // Render: baked colour, alpha 0x80
        {true, 0, false, 0xF0642132},   // lit: times the blended colour, truncated
        {true, 1, false, 0x80C86432},   // see-through: alpha 0x80
        {true, 1, true, 0xF0642132},    // blind: see-through ignored
    };
    for (const Case& c : cases) {
        NextFrame();
        top.seeThrough = c.seeThrough;
        m_scene.blind = c.blind;
        if (c.lit)
            ground.RenderWithWater(View(), 0, 0, 0, 0, false);
        else
            ground.Render(View(), 0, 0, 0, 0, false);
        ASSERT_EQ(r->m_groundList.size(), 1u);
        const auto& q = *static_cast<CRenderQuad*>(r->m_groundList[0]);
        for (const D3DTLVERTEX& v : q.m_quadVertices) EXPECT_EQ(v.diffuse, c.color) << c.lit << c.seeThrough;
        EXPECT_EQ(q.m_texture, top.texture);
    }
}

TEST_F(GroundDrawTest, ATileInTwoLeavesIsDrawnOncePerFrame) {
    m_lightmapOption = 0;
    C3dGround15& ground = BuildDrawn(Flat(3, 2));
    // The ranges include their ends: columns 0 to 1 over two rows give 4 tiles, and columns 1 to 2
    // add only the 2 of column 2, 6 in all. In the next frame the second call alone draws its 4.
    ground.RenderWithWater(View(), 0, 0, 1, 1, false);
    ground.RenderWithWater(View(), 1, 0, 2, 1, false);  // column 1 again
    EXPECT_EQ(r->m_groundList.size(), 6u);
    NextFrame();
    ground.RenderWithWater(View(), 1, 0, 2, 1, false);
    EXPECT_EQ(r->m_groundList.size(), 4u);
}

TEST_F(GroundDrawTest, OffScreenSurfacesAreCulledOnlyWhenAsked) {
    m_lightmapOption = 0;
    C3dGround15& ground = BuildDrawn(Flat(1, 1));
    C3dMatrix aside;
    aside.MakeLookAt({0, -60, -40}, {0, 0, 0}, {0, -1, 0});
    // Shifts the finished view sideways, so the surface leaves the screen without turning away
    // from the camera.
    aside.m[9] += 5000;  // everything far off to one side
    ground.Render(aside, 0, 0, 0, 0, true);
    EXPECT_TRUE(r->m_groundList.empty());
    NextFrame();
    ground.Render(aside, 0, 0, 0, 0, false);
    EXPECT_EQ(r->m_groundList.size(), 1u);
}

TEST_F(GroundDrawTest, WaterFloodsTilesWithACornerBelowItsLevel) {
    m_lightmapOption = 0;
    maps::GndData g = Flat(2, 1, 0);
    SetHeights(g.cells[1], 0, 3, 0, 0);  // one corner of tile 1 lies lower (y down): flooded up to 3
    C3dGround15& ground = BuildDrawn(g);
    struct Case {
        float level;
        size_t waterQuads;
    } cases[] = {{-1, 2}, {0, 1}, {2.9f, 1}, {3, 0}, {4, 0}};
    // Tile 0 lies at 0 throughout and tile 1 reaches down to 3. A tile floods while some corner is
    // greater than the level, so -1 floods both, 0 and 2.9 only tile 1, and 3 neither.
    for (const Case& c : cases) {
        NextFrame();
        // The last value, the wave height, is 0, so the water corners lie exactly at the level.
        ground.SetWaterParams(c.level, 0, 3, 50, 2, 0);
        ground.RenderWithWater(View(), 0, 0, 1, 0, false);
        EXPECT_EQ(r->m_blendList.size(), c.waterQuads) << c.level;
        for (size_t k = 0; k < r->m_blendList.size(); ++k) {
            const auto& q = *static_cast<CRenderQuad*>(r->m_blendList[k].second);
            EXPECT_EQ(q.m_quadVertices[0].diffuse, 0x90FFFFFFu);
            // With one quad the flooded tile is 0 + 2 - 1 = 1; with two, quads 0 and 1 belong to
            // tiles 0 and 1.
            EXPECT_FLOAT_EQ(ground.Tile(int32_t(k) + 2 - int32_t(c.waterQuads), 0)->waterCorners[3][1], c.level);
        }
    }
}

TEST_F(GroundDrawTest, WavesFollowTheDiagonalsAndTheTextureSpansFourTiles) {
    m_lightmapOption = 0;
    C3dGround15& ground = BuildDrawn(Flat(6, 1, 10));
    // The ground at 10 lies under a level of 0. Waves are 2 high, shift by 30 degrees from one
    // diagonal to the next and have no speed.
    ground.SetWaterParams(0, 0, 3, 30, 0, 2);
    ground.m_wavePhase = 60;
    ground.RenderWithWater(View(), 5, 0, 5, 0, false);
    ASSERT_EQ(r->m_blendList.size(), 1u);
    const C3dGroundTile& tile = *ground.Tile(5, 0);
    // Tile (5, 0): diagonals 4, 5, 5, 6 at 30 degrees each plus 60.
    const float expected[4] = {2 * SinDeg(180), 2 * SinDeg(210), 2 * SinDeg(210), 2 * SinDeg(240)};
    for (size_t i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(tile.waterCorners[i][1], expected[i]) << i;
    const auto& q = *static_cast<CRenderQuad*>(r->m_blendList[0].second);
    // x 5 is 1 of the 4 tiles the texture spans.
    EXPECT_FLOAT_EQ(q.m_quadVertices[0].tu, 0.25f);
    // The far corner is one tile on: 2 / 4 across and, from row 0, 1 / 4 down.
    EXPECT_FLOAT_EQ(q.m_quadVertices[3].tu, 0.5f);
    EXPECT_FLOAT_EQ(q.m_quadVertices[3].tv, 0.25f);
}

TEST_F(GroundDrawTest, WaterTypeFourIsOpaqueInTheAmbientColourUnlessBlind) {
    m_lightmapOption = 0;
    C3dGround15& ground = BuildDrawn(Flat(1, 1, 0));
    m_scene.ambient[0] = 0.5f;
    m_scene.ambient[1] = 0.25f;
    m_scene.ambient[2] = 1.0f;
    // Ambient 0.5, 0.25 and 1 times 255, truncated, are 127, 63 and 255, hence 0xFF7F3FFF; types 3
    // and 5 on either side keep white at alpha 0x90.
    struct Case {
        int type;
        bool blind;
        uint32_t color;
    } cases[] = {{4, false, 0xFF7F3FFF}, {4, true, 0x90FFFFFF}, {3, false, 0x90FFFFFF}, {5, false, 0x90FFFFFF}};
    for (const Case& c : cases) {
        NextFrame();
        m_scene.blind = c.blind;
        ground.SetWaterParams(-1, c.type, 3, 50, 2, 0);
        ground.RenderWithWater(View(), 0, 0, 0, 0, false);
        ASSERT_EQ(r->m_blendList.size(), 1u);
        EXPECT_EQ(QuadColor(r->m_blendList, 0), c.color) << c.type << c.blind;
    }
}

TEST_F(GroundDrawTest, WaterSeenFromBelowIsNotDrawn) {
    m_lightmapOption = 0;
    C3dGround15& ground = BuildDrawn(Flat(1, 1, 0));
    ground.SetWaterParams(-1, 0, 3, 50, 2, 0);
    ground.RenderWithWater(View(60), 0, 0, 0, 0, false);
    EXPECT_EQ(r->m_blendList.size(), 1u);
    NextFrame();
    ground.RenderWithWater(View(-60), 0, 0, 0, 0, false);  // the camera under the water
    EXPECT_TRUE(r->m_blendList.empty());
    EXPECT_EQ(r->m_groundList.size(), 1u);  // the top itself is drawn either way
}

TEST_F(GroundDrawTest, WaterAnimatesThroughThirtyTwoFramesAndWaves) {
    for (int f = 0; f < 32; ++f) {
        char name[64];
        std::snprintf(name, sizeof name, "%swater1%02d.jpg", kWaterFolder, f);
        AddImage(name, 4, 4);
    }
    C3dGround15& ground = BuildDrawn(Flat(1, 1));
    auto frameName = [&] { return std::string(ground.m_waterTexture->m_name); };

    ground.SetWaterParams(0, 1, 3, 50, 370, 1);
    // 370 degrees a tick is a full turn and 10, and is kept as 10.
    EXPECT_EQ(ground.m_waveSpeed, 10);
    // This call counts as tick 1, which is why the loop below starts at 2.
    ASSERT_NE(ground.GetWaterTexture(), nullptr);  // the first step
    EXPECT_EQ(ground.m_waterFrame, 1);
    for (int tick = 2; tick <= 95; ++tick) ground.UpdateWater();
    EXPECT_EQ(ground.m_waterFrame, 95);
    // Each picture lasts 3 ticks: 95 / 3 is 31, the last one, and the counter wraps at 32 * 3 =
    // 96.
    EXPECT_EQ(frameName(), std::string(kWaterFolder) + "water131.jpg");
    ground.UpdateWater();  // tick 96: the cycle restarts
    EXPECT_EQ(ground.m_waterFrame, 0);
    EXPECT_EQ(frameName(), std::string(kWaterFolder) + "water100.jpg");
    // 96 steps of 10 degrees, kept within -180..180.
    EXPECT_EQ(ground.m_wavePhase, 960 - 3 * 360);
}

TEST_F(GroundDrawTest, AnimationSpeedZeroStepsEveryTick) {
    C3dGround15& ground = BuildDrawn(Flat(1, 1));
    ground.SetWaterParams(0, 0, 0, 50, -370, 1);
    // An animation speed of 0 is kept as 1; a negative wave speed also loses its full turns and
    // keeps its sign, -370 becoming -10.
    EXPECT_EQ(ground.m_waterAnimSpeed, 1);
    EXPECT_EQ(ground.m_waveSpeed, -10);
    // At speed 1 the cycle is 32 ticks: the 32nd brings the counter back to 0 and the 33rd to 1.
    for (int tick = 0; tick < 33; ++tick) ground.UpdateWater();
    EXPECT_EQ(ground.m_waterFrame, 1);
}

TEST_F(GroundDrawTest, CellDecalCoversItsQuarterOfTheTile) {
    // Tiles of 10 on a 2 x 2 grid: tile (1, 1) spans x and z 0..10.
    C3dGround15& ground = BuildDrawn(Flat(2, 2, -2));
    const float uv[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    ground.DrawCellDecal(View(), 3, 2, 0x80FF0000, nullptr, uv);
    ground.DrawCellOverlay(View(), 3, 2, 0x80FF0000, nullptr, uv);
    ASSERT_EQ(r->m_blendList.size(), 2u);
    // Cells are half a tile wide: cell (3, 2) is in tile (3 / 2, 2 / 2) = (1, 1), in its second
    // column and first row, so it covers x 5..10 and z 0..5.
    const C3dVector quarter[4] = {{5, -2, 0}, {10, -2, 0}, {5, -2, 5}, {10, -2, 5}};
    const auto& decal = *static_cast<CRenderQuad*>(r->m_blendList[0].second);
    const auto& overlay = *static_cast<CRenderQuad*>(r->m_blendList[1].second);
    for (int i = 0; i < 4; ++i) {
        D3DTLVERTEX expected;
        r->ProjectVertex(quarter[i], View(), &expected);
        EXPECT_FLOAT_EQ(decal.m_quadVertices[i].x, expected.x) << i;
        EXPECT_FLOAT_EQ(decal.m_quadVertices[i].y, expected.y) << i;
        // Both quads are pulled a little towards the viewer, so that they do not share the
        // ground's depth; the overlay comes 0.1 nearer still.
        EXPECT_NEAR(decal.m_quadVertices[i].z, expected.z - 1.0f / 32768, 1e-6) << i;
        EXPECT_NEAR(overlay.m_quadVertices[i].z, expected.z - 0.1f - 1.0f / 32768, 1e-6) << i;
        EXPECT_EQ(decal.m_quadVertices[i].diffuse, 0x80FF0000u);
        EXPECT_FLOAT_EQ(decal.m_quadVertices[i].tu, uv[i][0]);
    }
    EXPECT_EQ(decal.m_srcBlend, RenderBlend::SrcAlpha);
    EXPECT_EQ(decal.m_destBlend, RenderBlend::InvSrcAlpha);
}

TEST_F(GroundDrawTest, GridOnlyOverTilesWithATopAndNothingOffTheGrid) {
    maps::GndData g = Flat(2, 1);
    g.cells[1].surfaces[0] = -1;  // tile 1 without top
    C3dGround15& ground = BuildDrawn(g);
    AddImage("grid.tga", 8, 8);
    ground.DrawCellGrid(View(), 1, 1, 0xFEFF0000);  // tile 0
    ground.DrawCellGrid(View(), 2, 0, 0xFEFF0000);  // tile 1: no top
    ground.DrawCellGrid(View(), 4, 0, 0xFEFF0000);  // off the grid
    const float uv[4][2] = {};
    // Plain integer division would turn cell -1 into tile 0, so a negative cell is a case of its
    // own.
    ground.DrawCellDecal(View(), -1, 0, 0, nullptr, uv);
    ASSERT_EQ(r->m_blendList.size(), 1u);
    EXPECT_STREQ(r->m_blendList[0].second->m_texture->m_name, "grid.tga");
}

TEST_F(GroundDrawTest, ARayMarksTheSurfacesItCrossesSeeThrough) {
    C3dGround15& ground = BuildDrawn(Flat(2, 1));
    // The last value of the calls below is how far the ray reaches: 10 stops short of the top and
    // leaves it unmarked, 30 gets there.
    C3dRay ray{{-5, -20, 5}, {0, 1, 0}};  // straight down onto tile 0
    ground.IntersectRay(ray, 0, 0, 10);   // the top lies 20 away
    EXPECT_EQ(ground.Tile(0, 0)->top->seeThrough, 0);
    ground.IntersectRay(ray, 0, 0, 30);
    EXPECT_EQ(ground.Tile(0, 0)->top->seeThrough, 1);
    // Only the named tile is tested: tile 1 spans x 0..10 and the ray is at -5.
    ground.IntersectRay(ray, 1, 0, 30);  // misses tile 1
    ground.IntersectRay(ray, 7, 0, 30);  // off the grid
    EXPECT_EQ(ground.Tile(1, 0)->top->seeThrough, 0);
}

} // namespace
