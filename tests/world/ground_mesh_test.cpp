// Ground mesh build, hand-computed: baked vertex light on flat ground,
// smoothing over level corners but not across steps, tile and side geometry,
// texture coordinates, shared surfaces, height ranges, tile colours by
// position and cell corners.
#include <cmath>
#include <limits>
#include <utility>

#include "files/formats/gat_res.h"
#include "ground_fixture.h"

namespace {

constexpr uint32_t kBlack = 0xFF000000;

uint32_t Argb(uint32_t r, uint32_t g, uint32_t b) { return 0xFF000000 | r << 16 | g << 8 | b; }

TEST_F(GroundTest, FlatGroundIsLitStraightUpAndCornersWithoutNeighbourTopsAreBlack) {
    // Red 201, green 120, blue 43. The intensity is 0.5 only for the normal
    // (0, 1, 0); red 0.5 x 0.5 + 0.25, green 1 x 0.5 + 0.75 capped at 1,
    // blue 0.25 x 0.5 + 0.125; products truncated.
    Build(Flat(3, 3, -4, 0xFFC9782B), {0.75f, 0.5f, 0}, {0.5f, 1, 0.25f}, {0.25f, 0.75f, 0.125f});
    const uint32_t lit = Argb(100, 120, 10);
    const struct {
        int x, z;
        uint32_t corners[4];
    } cases[] = {
        {0, 0, {lit, lit, lit, lit}},
        {1, 1, {lit, lit, lit, lit}},
        {2, 0, {lit, kBlack, lit, kBlack}},  // no tile to the right
        {0, 2, {lit, lit, kBlack, kBlack}},  // last row: no tile below
        {2, 2, {lit, kBlack, kBlack, kBlack}},
    };
    for (const auto& c : cases) {
        const C3dGroundTile& tile = TileAt(c.x, c.z);
        ASSERT_NE(tile.top, nullptr);
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(tile.top->v[size_t(k)].color, c.corners[k]) << c.x << "," << c.z << " corner " << k;
    }
}

TEST_F(GroundTest, SlopeIsSmoothedIntoALevelNeighbourButNotAcrossAStep) {
    // Tile 0 rises along x (heights 0, -5 on its +x edge): both its
    // triangles have the normal (50, 100, 0) / |.| = (0.4472, 0.8944, 0).
    // Lit along x, that is 200 x 0.4472 = 89. Where tile 1 meets the edge
    // at the same height its flat normals join corner 1: 2 x (0.4472,
    // 0.8944, 0) + (0, 1, 0) normalised has x = 0.3054, 200 x 0.3054 = 61.
    const struct {
        float neighbour;
        uint32_t corner1;
    } cases[] = {{-5, 61}, {-5.25f, 89}, {-4.99f, 89}, {0, 89}};
    for (const auto& c : cases) {
        maps::GndData g = Flat(2, 1, c.neighbour);
        SetHeights(g.cells[0], 0, -5, 0, -5);
        Build(g, {1, 0, 0});
        const C3dGroundSurface& top = *TileAt(0, 0).top;
        EXPECT_EQ(top.v[0].color, Argb(89, 89, 89)) << c.neighbour;
        EXPECT_EQ(top.v[1].color, Argb(c.corner1, c.corner1, c.corner1)) << c.neighbour;
    }
}

// Heights per cube: cube (x, z) stands at 10 x (x + 2z) + corner.
maps::GndData Terraced() {
    maps::GndData g = GroundTest::Flat(2, 2);
    for (uint32_t z = 0; z < 2; ++z)
        for (uint32_t x = 0; x < 2; ++x)
            for (int k = 0; k < 4; ++k) GroundTest::Cell(g, x, z).heights[k] = float(10 * (x + 2 * z) + k);
    // Tops 0..3 in red 10, 20, 30, 40; every cube asks for both sides, each
    // with a surface of its own (4 + 2i for z, 5 + 2i for x).
    for (uint32_t i = 0; i < 4; ++i) {
        g.surfaces[i] = GroundTest::Surface(Argb(10 * (i + 1), 0, 0));
        g.cells[i].surfaces[1] = int32_t(4 + 2 * i);
        g.cells[i].surfaces[2] = int32_t(5 + 2 * i);
        g.surfaces.push_back(GroundTest::Surface(0xFFFFFFFF));
        g.surfaces.push_back(GroundTest::Surface(0xFFFFFFFF));
    }
    return g;
}

TEST_F(GroundTest, SidesStandOnTheEdgesTowardTheNextTileAndOnlyInsideTheGrid) {
    // Ambient light only: every vertex takes its base colour as it is.
    C3dGround15& ground = Build(Terraced(), {0, 0, 0}, {0, 0, 0}, {1, 1, 1});
    const C3dGroundTile &t00 = TileAt(0, 0), &t10 = TileAt(1, 0), &t01 = TileAt(0, 1), &t11 = TileAt(1, 1);
    EXPECT_EQ(t00.sideZ, &ground.m_surfaces[4]);
    EXPECT_EQ(t00.sideX, &ground.m_surfaces[5]);
    EXPECT_EQ(t10.sideZ, &ground.m_surfaces[6]);
    EXPECT_EQ(t10.sideX, nullptr);  // last column
    EXPECT_EQ(t01.sideZ, nullptr);  // last row
    EXPECT_EQ(t01.sideX, &ground.m_surfaces[9]);
    EXPECT_EQ(t11.sideZ, nullptr);
    EXPECT_EQ(t11.sideX, nullptr);
    EXPECT_EQ(t00.drawnFrame, -1);
    EXPECT_EQ(t10.drawnFrame, 0);
    EXPECT_EQ(t01.drawnFrame, -1);

    // Tile (0, 0) spans x -10..0, z -10..0; its heights are 0..3, those of
    // the tile below 20..23 and of the tile to the right 10..13.
    const float sideZ[4][3] = {{-10, 2, 0}, {0, 3, 0}, {-10, 20, 0}, {0, 21, 0}};
    const float sideX[4][3] = {{0, 3, 0}, {0, 1, -10}, {0, 12, 0}, {0, 10, -10}};
    for (size_t k = 0; k < 4; ++k) {
        const C3dGroundVertex &z = t00.sideZ->v[k], &x = t00.sideX->v[k];
        EXPECT_EQ((std::array<float, 3>{z.x, z.y, z.z}), (std::array<float, 3>{sideZ[k][0], sideZ[k][1], sideZ[k][2]}));
        EXPECT_EQ((std::array<float, 3>{x.x, x.y, x.z}), (std::array<float, 3>{sideX[k][0], sideX[k][1], sideX[k][2]}));
    }
    // Side colours from the tops below (red 30), below right (40), right (20).
    const uint32_t zColors[4] = {Argb(30, 0, 0), Argb(40, 0, 0), Argb(30, 0, 0), Argb(40, 0, 0)};
    const uint32_t xColors[4] = {Argb(40, 0, 0), Argb(20, 0, 0), Argb(40, 0, 0), Argb(20, 0, 0)};
    for (size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(t00.sideZ->v[k].color, zColors[k]) << k;
        EXPECT_EQ(t00.sideX->v[k].color, xColors[k]) << k;
    }
    // Top corners take the top whose corner 0 they are.
    const uint32_t topColors[4] = {Argb(10, 0, 0), Argb(20, 0, 0), Argb(30, 0, 0), Argb(40, 0, 0)};
    for (size_t k = 0; k < 4; ++k) EXPECT_EQ(t00.top->v[k].color, topColors[k]) << k;
    // The water corners lie on the tile's corners at height 0.
    EXPECT_EQ(t11.waterCorners[3], (std::array<float, 3>{10, 0, 10}));
    EXPECT_EQ(t11.heights, (std::array<float, 4>{30, 31, 32, 33}));
}

TEST_F(GroundTest, SideFacesTheLowerNeighbourAndIsLitByItsOwnNormal) {
    // The tile below stands lower down the axis (greater y) than the +z edge
    // of tile (0, 0): the z side faces -z; the tile to the right too: -x.
    // Lit along -z, only the z side is lit, fully.
    Build(Terraced(), {0, 0, -1});
    EXPECT_EQ(TileAt(0, 0).sideZ->v[0].color, Argb(30, 0, 0));
    EXPECT_EQ(TileAt(0, 0).sideX->v[0].color, kBlack);
    // Heights reversed: the sides face +z and +x.
    maps::GndData g = Terraced();
    for (maps::GndCell& cell : g.cells)
        for (float& h : cell.heights) h = -h;
    Build(g, {1, 0, 1});
    EXPECT_EQ(TileAt(0, 0).sideZ->v[0].color, Argb(30, 0, 0));
    EXPECT_EQ(TileAt(0, 0).sideX->v[1].color, Argb(20, 0, 0));
}

TEST_F(GroundTest, TextureCoordinatesCoverTheImagePartOfTheTexture) {
    AddImage("ground\\moss.bmp", 48, 24);  // on a 64 x 32 texture
    maps::GndData g = Flat(1, 1);
    for (int i = 0; i < 8; ++i) g.surfaces[0].uv[i] = 0.25f * float(i % 4) + (i < 4 ? 0 : 0.5f);
    C3dGround15& ground = Build(g);
    const C3dGroundSurface& top = *ground.m_tiles[0].top;
    EXPECT_EQ(top.texture, g_texMgr->Find("ground\\moss.bmp"));
    for (size_t k = 0; k < 4; ++k) {
        EXPECT_FLOAT_EQ(top.v[k].u, 0.25f * float(k) * 0.75f);
        EXPECT_FLOAT_EQ(top.v[k].v, (0.25f * float(k) + 0.5f) * 0.75f);
    }
    EXPECT_EQ(top.baseColor, 0xFFC8C8C8u);
}

TEST_F(GroundTest, ASurfaceUsedByTwoCubesKeepsTheLastCubesGeometry) {
    maps::GndData g = Flat(2, 1);
    g.cells[0].surfaces[0] = g.cells[1].surfaces[0] = 1;
    SetHeights(g.cells[1], 7, 8, 9, 6);
    C3dGround15& ground = Build(g);
    EXPECT_EQ(TileAt(0, 0).top, TileAt(1, 0).top);
    EXPECT_EQ(TileAt(0, 0).top->v[0].x, 0);
    float lowest = 0, highest = 0;
    ground.GetTileHeightRange(0, 0, lowest, highest);
    EXPECT_EQ(lowest, 6);
    EXPECT_EQ(highest, 9);
}

TEST_F(GroundTest, HeightRangesOfTilesAndRectangles) {
    // Columns 0 and 3 have tops; 1 and 2 none (top number -1).
    maps::GndData g = Flat(4, 2);
    SetHeights(Cell(g, 0, 0), -4, 2, 1, 3);
    SetHeights(Cell(g, 3, 1), 0, 0, 0, 9);
    for (uint32_t z = 0; z < 2; ++z) Cell(g, 1, z).surfaces[0] = Cell(g, 2, z).surfaces[0] = -1;
    C3dGround15& ground = Build(g);
    const struct {
        int x, z;
        float lowest, highest;
    } tiles[] = {{0, 0, -4, 3}, {1, 0, 999999, -999999}, {3, 1, 0, 9}, {4, 0, 0, 0}, {-1, 0, 0, 0}, {0, 2, 0, 0}};
    for (const auto& c : tiles) {
        float lowest = 1, highest = 1;
        ground.GetTileHeightRange(c.x, c.z, lowest, highest);
        EXPECT_EQ(lowest, c.lowest) << c.x << "," << c.z;
        EXPECT_EQ(highest, c.highest) << c.x << "," << c.z;
    }
    const struct {
        int x0, z0, x1, z1;
        float lowest, highest;
    } rects[] = {
        {0, 0, 3, 1, -4, 9},
        {1, 0, 2, 1, 999999, -999999},  // no tops
        {2, 0, 3, 1, 0, 9},
        {1, 0, 1, 1, 0, 0},  // x0 = x1
        {0, 1, 3, 1, 0, 0},  // z0 = z1
        {0, 0, 4, 1, 0, 0},  // outside
        {-1, 0, 2, 1, 0, 0},
    };
    for (const auto& c : rects) {
        float lowest = 1, highest = 1;
        ground.GetRectHeightRange(c.x0, c.z0, c.x1, c.z1, lowest, highest);
        EXPECT_EQ(lowest, c.lowest) << c.x0 << "," << c.z0 << ".." << c.x1 << "," << c.z1;
        EXPECT_EQ(highest, c.highest) << c.x0 << "," << c.z0 << ".." << c.x1 << "," << c.z1;
    }
}

TEST_F(GroundTest, TileColourIsTheDoubledLightmapCentreUnderAWorldPosition) {
    maps::GndData g = Flat(2, 2);
    g.lightmaps = {Uniform(255, 100, 200, 30), Uniform(255, 10, 20, 30)};
    Cell(g, 1, 1).surfaces[0] = 4;
    g.surfaces.push_back(Surface(0xFFFFFFFF, 0, 1));
    Cell(g, 1, 0).surfaces[0] = -1;
    C3dGround15& ground = Build(g);
    using Rgb = std::array<uint8_t, 3>;
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        float x, z;
        Rgb color;
    } cases[] = {
        {-10, -10, {200, 255, 60}},   // tile (0, 0): doubled, capped
        {-0.5f, -0.5f, {200, 255, 60}},
        {0, 0, {20, 40, 60}},         // tile (1, 1)
        {5, -5, {255, 255, 255}},     // tile (1, 0): no top
        {10, 0, {255, 255, 255}},     // off the grid
        {-10.01f, 0, {255, 255, 255}},
        {inf, 0, {255, 255, 255}},
        {-inf, nan, {255, 255, 255}},
    };
    for (const auto& c : cases) EXPECT_EQ(ground.GetTileColorAt(c.x, c.z), c.color) << c.x << "," << c.z;
}

TEST_F(GroundTest, CellCornersAreTheTilesWithTheCellsOwnHeights) {
    maps::GndData g = Flat(2, 1, -1);
    Cell(g, 1, 0).surfaces[0] = -1;
    C3dGround15& ground = Build(g);
    C3dAttr attr;  // 3 x 2 cells: the grid's first three columns
    attr.m_width = 3;
    attr.m_height = 2;
    attr.m_cells.assign(6, CAttrCell{});
    attr.m_cells[1] = {5, 6, 7, 8, 0};
    ground.m_attr = &attr;

    C3dVector corners[4];
    ASSERT_TRUE(ground.GetCellCorners(corners, 1, 0));
    const float expected[4][3] = {{-10, 5, 0}, {0, 6, 0}, {-10, 7, 10}, {0, 8, 10}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(corners[k].x, expected[k][0]);
        EXPECT_EQ(corners[k].y, expected[k][1]);
        EXPECT_EQ(corners[k].z, expected[k][2]);
    }
    // A cell of the tile outside the attribute grid keeps the tile's heights.
    ground.m_attr = nullptr;
    ASSERT_TRUE(ground.GetCellCorners(corners, 0, 1));
    EXPECT_EQ(corners[3].y, -1);
    EXPECT_FALSE(ground.GetCellCorners(corners, 2, 0));  // tile (1, 0) has no top
    EXPECT_FALSE(ground.GetCellCorners(corners, 4, 0));
    EXPECT_FALSE(ground.GetCellCorners(corners, -1, 0));
    EXPECT_FALSE(ground.GetCellCorners(corners, 0, 2));
}

TEST_F(GroundTest, AGridWithoutCellsAlongOneSideHasNoRowsToWalk) {
    // A file may give one side as zero and the other as long as it likes:
    // no cells are stored, and the build walks no rows for them.
    for (const auto& [width, height] : {std::pair<uint32_t, uint32_t>{0, 100000000}, {100000000, 0}}) {
        C3dGround15& ground = Build(Flat(width, height));
        EXPECT_EQ(ground.m_width, 0) << width << " x " << height;
        EXPECT_EQ(ground.m_height, 0) << width << " x " << height;
        EXPECT_EQ(ground.Tile(0, 0), nullptr);
    }
}

} // namespace
