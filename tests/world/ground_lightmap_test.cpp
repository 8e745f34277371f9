// Lightmaps: the atlas pages and where each lightmap lies in them, the kept
// texels, numbers outside the file's tables, and the light colours of the
// attribute cells.
#include <cstring>

#include "files/formats/gat_res.h"
#include "ground_fixture.h"

namespace {

constexpr uint32_t kNone = 0xFFFFFFFF;

// Texel (row, column) of a lightmap numbered t = 8 x row + column: intensity
// 255 - t, red t, green 2t, blue 3t.
maps::Lightmap Ramp() {
    maps::Lightmap lm{};
    for (size_t t = 0; t < 64; ++t) {
        lm[t] = uint8_t(255 - t);
        lm[64 + 3 * t] = uint8_t(t);
        lm[65 + 3 * t] = uint8_t(2 * t);
        lm[66 + 3 * t] = uint8_t(3 * t);
    }
    return lm;
}

uint32_t RampTexel(uint32_t row, uint32_t column) {
    const uint32_t t = 8 * row + column;
    return (255 - t) << 24 | t << 16 | (2 * t) << 8 | 3 * t;
}

// A texel of a page as stored (4 bits a channel).
uint16_t PageTexel(const CTexture* page, int x, int y) {
    uint16_t texel = 0;
    std::memcpy(&texel, page->Memory()->Row(y) + 2 * x, 2);
    return texel;
}

TEST_F(GroundTest, AGroundWithoutLightmapsMakesNoPage) {
    maps::GndData g = Flat(2, 1);
    g.lightmaps.clear();
    C3dGround15& ground = Build(g);
    EXPECT_EQ(ground.m_lightmaps.count, 0);
    EXPECT_EQ(ground.m_lightmaps.pageCount, 0);
    EXPECT_TRUE(ground.m_lightmaps.pages.empty());
    EXPECT_TRUE(ground.m_lightmaps.entries.empty());
    EXPECT_EQ(TileAt(0, 0).top->lightmap, nullptr);
    EXPECT_EQ(TileAt(0, 0).color, (std::array<uint8_t, 3>{255, 255, 255}));
}

TEST_F(GroundTest, LightmapsBeyondTheFirst1024StartASecondPage) {
    maps::GndData g = Flat(1, 1);
    g.lightmaps.assign(1025, Uniform(0x88, 0x11, 0x22, 0x44));
    g.lightmaps[1024] = Uniform(0xFF, 0x33, 0x66, 0x99);
    g.surfaces[0].lightmapIndex = 1024;
    C3dGround15& ground = Build(g);
    const C3dLightmapAtlas& atlas = ground.m_lightmaps;
    EXPECT_EQ(atlas.count, 1025);
    ASSERT_EQ(atlas.pageCount, 2);
    ASSERT_EQ(atlas.pages.size(), 2u);
    ASSERT_EQ(atlas.entries.size(), 1025u);
    EXPECT_EQ(atlas.entries[1023].page, atlas.pages[0].get());
    EXPECT_EQ(atlas.entries[1024].page, atlas.pages[1].get());

    // Lightmap 1024 is block (0, 0) of the second page; 1023 the last block
    // of the first; 33 block (1, 1). One texel in from each edge.
    const struct {
        size_t n;
        float uLow, vLow;
    } blocks[] = {{1024, 1, 1}, {0, 1, 1}, {33, 9, 9}, {1023, 249, 249}, {40, 65, 9}};
    for (const auto& b : blocks) {
        const auto& uv = atlas.entries[b.n].uv;
        EXPECT_EQ(uv[0], (std::array<float, 2>{b.uLow / 256, b.vLow / 256})) << b.n;
        EXPECT_EQ(uv[1], (std::array<float, 2>{(b.uLow + 6) / 256, b.vLow / 256})) << b.n;
        EXPECT_EQ(uv[2], (std::array<float, 2>{b.uLow / 256, (b.vLow + 6) / 256})) << b.n;
        EXPECT_EQ(uv[3], (std::array<float, 2>{(b.uLow + 6) / 256, (b.vLow + 6) / 256})) << b.n;
    }
    const CTexture* second = atlas.pages[1].get();
    ASSERT_EQ(second->m_width, 256);
    EXPECT_EQ(PageTexel(second, 0, 0), 0xF369);
    EXPECT_EQ(PageTexel(second, 7, 7), 0xF369);
    EXPECT_EQ(PageTexel(atlas.pages[0].get(), 255, 255), 0x8124);
    // Blocks past the last lightmap keep what the first page left there.
    EXPECT_EQ(PageTexel(second, 8, 0), 0x8124);
    EXPECT_EQ(PageTexel(second, 255, 255), 0x8124);
    EXPECT_EQ(second->m_imageHeight, 256);

    // The surface reaches the second page.
    const C3dGroundSurface& top = *TileAt(0, 0).top;
    EXPECT_EQ(top.lightmap, &atlas.entries[1024]);
    EXPECT_EQ(top.lightmapPage, second);
    EXPECT_EQ(top.v[3].lightmapU, 7.0f / 256);
    EXPECT_EQ(top.v[3].lightmapV, 7.0f / 256);
}

TEST_F(GroundTest, APageIsTransparentBlackPastItsLastLightmap) {
    maps::GndData g = Flat(1, 1);
    g.lightmaps.assign(33, Uniform(0x88, 0x11, 0x22, 0x44));
    const C3dLightmapAtlas& atlas = Build(g).m_lightmaps;
    ASSERT_EQ(atlas.pages.size(), 1u);
    const CTexture* page = atlas.pages[0].get();
    EXPECT_EQ(page->m_imageWidth, 256);
    EXPECT_EQ(page->m_imageHeight, 256);
    EXPECT_EQ(PageTexel(page, 255, 7), 0x8124);   // the first row of blocks is full
    EXPECT_EQ(PageTexel(page, 7, 15), 0x8124);    // lightmap 32 opens the second
    EXPECT_EQ(PageTexel(page, 8, 15), 0);
    EXPECT_EQ(PageTexel(page, 0, 16), 0);
    EXPECT_EQ(PageTexel(page, 255, 255), 0);
}

TEST_F(GroundTest, EntriesKeepTheCentreAndFourSampleTexels) {
    maps::GndData g = Flat(1, 1);
    g.lightmaps = {Ramp()};
    C3dGround15& ground = Build(g);
    const C3dLightmapEntry& entry = ground.m_lightmaps.entries[0];
    EXPECT_EQ(entry.centerColor, (std::array<uint8_t, 3>{36, 72, 108}));
    EXPECT_EQ(entry.samples,
              (std::array<uint32_t, 4>{RampTexel(1, 1), RampTexel(1, 5), RampTexel(5, 1), RampTexel(5, 5)}));
    // Each cell of the tile reads the sample of its quarter: columns are x.
    EXPECT_EQ(ground.GetCellLightmapColor(0, 0), RampTexel(1, 1));
    EXPECT_EQ(ground.GetCellLightmapColor(1, 0), RampTexel(1, 5));
    EXPECT_EQ(ground.GetCellLightmapColor(0, 1), RampTexel(5, 1));
    EXPECT_EQ(ground.GetCellLightmapColor(1, 1), RampTexel(5, 5));
    EXPECT_EQ(ground.GetCellLightmapColor(2, 0), kNone);
    EXPECT_EQ(ground.GetCellLightmapColor(-1, 0), kNone);
    EXPECT_EQ(ground.GetCellLightmapColor(0, -1), kNone);
}

TEST_F(GroundTest, TextureAndLightmapNumbersOutsideTheFileAreNone) {
    // 1025 lightmaps, one texture name: texture 1 and 65535 and lightmap
    // 1025 and 65535 name nothing.
    maps::GndData g = Flat(3, 1);
    g.lightmaps.assign(1025, Uniform(0x80, 0x10, 0x20, 0x30));
    g.surfaces[0] = Surface(0xFFFFFFFF, 1, 1025);
    g.surfaces[1] = Surface(0xFFFFFFFF, 65535, 65535);
    g.surfaces[2] = Surface(0xFFFFFFFF, 0, 1024);
    C3dGround15& ground = Build(g);
    for (int x = 0; x < 2; ++x) {
        const C3dGroundTile& tile = TileAt(x, 0);
        ASSERT_NE(tile.top, nullptr);
        EXPECT_EQ(tile.top->texture, &g_defaultTexture) << x;
        EXPECT_EQ(tile.top->lightmap, nullptr) << x;
        EXPECT_EQ(tile.top->lightmapPage, nullptr) << x;
        EXPECT_EQ(tile.top->v[3].lightmapU, 0) << x;
        EXPECT_EQ(tile.color, (std::array<uint8_t, 3>{255, 255, 255})) << x;
        for (int cell = 0; cell < 4; ++cell)
            EXPECT_EQ(ground.GetCellLightmapColor(2 * x + cell % 2, cell / 2), kNone) << x;
    }
    const C3dGroundTile& valid = TileAt(2, 0);
    EXPECT_NE(valid.top->texture, &g_defaultTexture);
    EXPECT_EQ(valid.top->lightmap, &ground.m_lightmaps.entries[1024]);
    EXPECT_EQ(valid.color, (std::array<uint8_t, 3>{0x20, 0x40, 0x60}));
}

struct Rgb {
    float r, g, b;
};

Rgb CellColor(const C3dGround15& ground, int cx, int cz) {
    Rgb c{};
    EXPECT_TRUE(ground.GetCellColor(cx, cz, c.r, c.g, c.b));
    return c;
}

void ExpectColor(const Rgb& c, float r, float g, float b, const char* what) {
    EXPECT_NEAR(c.r, r, 1e-5) << what;
    EXPECT_NEAR(c.g, g, 1e-5) << what;
    EXPECT_NEAR(c.b, b, 1e-5) << what;
}

TEST_F(GroundTest, CellColoursAverageFiveCellsAndScaleTheBrightestChannelToOne) {
    // Intensity 102 (0.4) and red 128, green 64, blue 0: red 0.4 + 1 = 1.4,
    // green 0.9, blue 0.4; all divided by 1.4.
    maps::GndData g = Flat(2, 2);
    g.lightmaps = {Uniform(102, 128, 64, 0)};
    C3dGround15& ground = Build(g);
    ExpectColor(CellColor(ground, 1, 1), 1.0f, 1.0f, 1.0f, "before");
    ground.ComputeCellColors();
    ExpectColor(CellColor(ground, 1, 1), 1.0f, 0.9f / 1.4f, 0.4f / 1.4f, "inner cell");
    // A corner cell misses two neighbours, which count 255 in every byte:
    // intensity (3 x 102 + 510) / 5 / 255 = 0.64; red 0.64 + (3 x 128 + 510)
    // / 640 = 2.036875, green 0.64 + 702 / 640 = 1.736875, blue 0.64 + 510 /
    // 640 = 1.436875; divided by red.
    ExpectColor(CellColor(ground, 0, 0), 1.0f, 1.736875f / 2.036875f, 1.436875f / 2.036875f, "corner cell");
    // Off the grid: white.
    ExpectColor(CellColor(ground, 4, 0), 1, 1, 1, "off the grid");
    ExpectColor(CellColor(ground, -1, 0), 1, 1, 1, "off the grid");
}

TEST_F(GroundTest, CellsHighAboveTheGroundStayWhiteAndTilesWithoutTopCountAsWhite) {
    // Intensity 0 and colour 32: each channel 0.25 where all five cells are
    // lit. The ground stands at 0; tile (2, 0) has no top.
    maps::GndData g = Flat(3, 2);
    g.lightmaps = {Uniform(0, 32, 32, 32)};
    Cell(g, 2, 0).surfaces[0] = -1;
    C3dGround15& ground = Build(g);
    C3dAttr attr;  // the four cells of tile (0, 0)
    attr.m_width = 2;
    attr.m_height = 2;
    attr.m_cells = {{-2, -3, -3, -2.4f, 0}, {-2, -2, -3, -2.6f, 0}, {}, {}};
    ground.m_attr = &attr;
    ground.ComputeCellColors();
    // Mean height -2.6 lies more than 2.5 above the ground: untinted.
    ExpectColor(CellColor(ground, 0, 0), 1, 1, 1, "more than 2.5 above");
    ExpectColor(CellColor(ground, 2, 1), 0.25f, 0.25f, 0.25f, "all five lit");
    // A missing neighbour, off the grid or over a tile without top, counts
    // 255 in every byte: 255 / 5 / 255 + (4 x 32 + 255) / 5 / 128.
    const float oneMissing = 0.2f + 383.0f / 640;
    ExpectColor(CellColor(ground, 1, 0), oneMissing, oneMissing, oneMissing, "mean -2.4: within 2.5");
    ExpectColor(CellColor(ground, 2, 0), oneMissing, oneMissing, oneMissing, "one off the grid");
    ExpectColor(CellColor(ground, 3, 1), oneMissing, oneMissing, oneMissing, "beside no top");
    // Over the tile without top the lowest point is 999999, far below any
    // cell: untinted, as the lighting rule says.
    ExpectColor(CellColor(ground, 4, 0), 1, 1, 1, "over no top");
}

} // namespace
