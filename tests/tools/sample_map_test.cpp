// The sample world's map: written into the archive by the tool and loaded
// through the resource manager, the world first and then its ground and grid
// by the names inside it.
#include <gtest/gtest.h>

#include <algorithm>  // the map's textures
#include <array>
#include <cmath>  // the map's heights
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

#include "files/file_mgr.h"
#include "files/formats/bitmap_res.h"  // the map's textures
#include "files/formats/bitmap_res_source.h"
#include "files/formats/gat_res.h"
#include "files/formats/gnd_res.h"
#include "files/formats/rsw_res.h"
#include "files/formats/spr_res.h"  // the map's textures: the shadow
#include "files/res_mgr.h"
#include "files/temp_dir.h"
#include "sample-world/sample_map.h"
#include "sample-world/sample_textures.h"  // the map's textures
#include "world/weather_mgr.h"

namespace {

// The sample world written by the tool into a private folder, its archive
// open and the map readers registered.
class SampleMapTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(dir.Path().empty());
        const char* tool = std::getenv("QV_SAMPLE_WORLD");
        ASSERT_TRUE(tool);
        const std::string command = std::string("'") + tool + "' '" + dir.Path() + "' >/dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0);
        files.Clear();
        files.SetBaseFolder(dir.Path());
        ASSERT_TRUE(files.AddPak("data.lmf"));
        mgr.RegisterType("rsw", "", &rsw);
        mgr.RegisterType("gnd", "", &gnd);
        mgr.RegisterType("gat", "", &gat);
    }
    void TearDown() override {
        mgr.ReleaseAll();
        files.Clear();
        files.SetBaseFolder("");
    }

    TempDir dir;
    CFileMgr& files = GetFileMgr();
    CWeatherMgr weather;
    C3dWorldRes rsw{weather};
    CGndRes gnd;
    C3dAttr gat;
    CResMgr mgr;
};

// --- the login backdrop and wallpapers ---
// The login screens' pictures in the same archive: every piece the login
// backdrop draws, and the notice's and the log-in's wallpapers.
// The interface folder's name in the client code page.
const std::string kUi = "\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba\\";

std::string Formatted(const char* format, int a, int b = 0) {
    char name[64];
    std::snprintf(name, sizeof name, format, a, b);
    return kUi + name;
}

uint32_t Alpha(uint32_t p) { return p >> 24; }

// The picture `name` of the interface folder, through the texture cache's reader.
TexBitmap LoadUiPicture(CResMgr& mgr, const std::string& name) {
    static CBitmapRes bmp, tga;
    mgr.RegisterType("bmp", "texture\\", &bmp);
    mgr.RegisterType("tga", "texture\\", &tga);
    TexBitmap picture;
    EXPECT_TRUE(LoadTextureBitmap(mgr, name.c_str(), picture)) << name;
    return picture;
}

// The twelve tiles of both sets join into one picture: across every seam
// the picture runs on as it does between any two columns.
TEST_F(SampleMapTest, BackgroundTilesOfBothSetsJoinUp) {
    for (const char* set : {"T_\xB9\xE8\xB0\xE6%d-%d.bmp", "T2_\xB9\xE8\xB0\xE6%d-%d.bmp"}) {
        TexBitmap tiles[3][4];
        for (int row = 1; row <= 3; ++row)
            for (int column = 1; column <= 4; ++column) {
                tiles[row - 1][column - 1] = LoadUiPicture(mgr, Formatted(set, row, column));
                ASSERT_EQ(tiles[row - 1][column - 1].width, 128) << set << row << column;
                ASSERT_EQ(tiles[row - 1][column - 1].height, 128) << set << row << column;
            }
        // The summed channel differences down two columns.
        auto columns = [](const TexBitmap& a, int ax, const TexBitmap& b, int bx) {
            int sum = 0;
            for (size_t y = 0; y < 128; ++y)
                for (int c = 0; c < 24; c += 8)
                    sum += std::abs(int(a.pixels[y * 128 + size_t(ax)] >> c & 0xFF) -
                                    int(b.pixels[y * 128 + size_t(bx)] >> c & 0xFF));
            return sum;
        };
        // A seam differs no more than the most different neighbouring
        // columns within the two tiles (a tile out of place differs by far more).
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 3; ++column) {
                const TexBitmap &left = tiles[row][column], &right = tiles[row][column + 1];
                int inside = 0;
                for (int x = 0; x < 127; ++x)
                    inside = std::max({inside, columns(left, x, left, x + 1), columns(right, x, right, x + 1)});
                EXPECT_LE(columns(left, 127, right, 0), inside) << set << " seam right of " << row << column;
            }
        // The sky is darker at the top than at the horizon.
        EXPECT_LT(tiles[0][0].pixels[0] & 0xFF0000, tiles[1][0].pixels[64 * 128] & 0xFF0000) << set;
    }
}

// The decorations have clear and solid parts; the tape strip's gold edge is
// its top row, as the reader puts a TGA's rows.
TEST_F(SampleMapTest, DecorationsAreTransparentWhereTheyShouldBe) {
    struct Case {
        std::string name;
        int width, height;
    } cases[] = {
        {kUi + "T_GameGrade.tga", 203, 115}, {kUi + "T_Rating.tga", 64, 32},
        {Formatted("T_R%d.tga", 1), 128, 128}, {Formatted("T_R%d.tga", 2), 128, 128},
        {Formatted("T_R%d.tga", 3), 128, 64},  {Formatted("T_R%d.tga", 4), 128, 64},
    };
    for (const Case& c : cases) {
        const TexBitmap picture = LoadUiPicture(mgr, c.name);
        EXPECT_EQ(picture.width, c.width) << c.name;
        EXPECT_EQ(picture.height, c.height) << c.name;
        ASSERT_FALSE(picture.pixels.empty()) << c.name;
        EXPECT_EQ(Alpha(picture.pixels[0]), 0u) << c.name << ": its corner is clear";
        size_t shown = 0;
        for (uint32_t p : picture.pixels) shown += Alpha(p) > 0;
        EXPECT_GT(shown, picture.pixels.size() / 20) << c.name;
    }
    for (int piece = 1; piece <= 4; ++piece) {
        const TexBitmap tape = LoadUiPicture(mgr, Formatted("T_\xC5\xD7\xC0\xD4%d.tga", piece));
        ASSERT_EQ(tape.width * tape.height, 64 * 32) << piece;
        EXPECT_EQ(tape.pixels.front(), 0xFFD8A326u) << piece << ": gold on top";
        EXPECT_LT(Alpha(tape.pixels.back()), 255u) << piece << ": the band below lets the meadow through";
        EXPECT_GT(Alpha(tape.pixels.back()), 128u) << piece;
    }
}

TEST_F(SampleMapTest, TheWallpapersFillAScreen) {
    for (const std::string& name : {kUi + "login_interface\\warning.bmp", kUi + "login_interface\\warning2.bmp",
                                   kUi + "bgi_temp.bmp"}) {
        const TexBitmap picture = LoadUiPicture(mgr, name);
        EXPECT_EQ(picture.width, 640) << name;
        EXPECT_EQ(picture.height, 480) << name;
    }
}
// --- end of the login backdrop and wallpapers ---

TEST_F(SampleMapTest, LoadsFromTheWrittenArchive) {
    auto* world = dynamic_cast<C3dWorldRes*>(mgr.Get("tarnwick01.rsw"));
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(world->m_major, 2);
    EXPECT_EQ(world->m_minor, 1);
    EXPECT_NE(world->m_quadTree, nullptr);
    EXPECT_EQ(world->m_models.size(), 1u);
    EXPECT_EQ(world->m_sounds.size(), 2u);
    // The lantern, the waterfall, the tool-placed ones, then the pond's fog.
    ASSERT_EQ(world->m_effects.size(), 6u);
    EXPECT_EQ(world->m_effects[5]->m_kind, 229);
    EXPECT_GT(world->m_waterLevel, 0.0f);
    EXPECT_EQ(weather.m_ambientColor[2], world->m_ambientColor[2]);

    auto* ground = dynamic_cast<CGndRes*>(mgr.Get(world->m_groundFile.c_str()));
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ(ground->m_minor, 8);
    EXPECT_GT(ground->m_lightmapCount, 0u);
    std::array<uint8_t, 256> lightmap{};
    ground->GetLightmap(0, lightmap.data());
    EXPECT_GT(lightmap[63], 200);

    auto* grid = dynamic_cast<C3dAttr*>(mgr.Get(world->m_attrFile.c_str()));
    ASSERT_NE(grid, nullptr);
    EXPECT_GE(grid->m_cells.size(), 200u);
    std::set<int32_t> types;
    std::set<float> heights;
    for (const CAttrCell& cell : grid->m_cells) {
        types.insert(cell.type);
        heights.insert(cell.h1);
    }
    EXPECT_GE(types.size(), 3u);
    EXPECT_TRUE(types.count(1));
    EXPECT_GE(heights.size(), 20u);
}

// A zone server names the map in 16 bytes with its extension and a closing
// zero: the sample map's name fits there.
TEST_F(SampleMapTest, TheNameFitsTheZoneMapField) {
    EXPECT_LT(std::string(sampleworld::kSampleMapName).size() + 4, 16u);
    auto* world = dynamic_cast<C3dWorldRes*>(mgr.Get((std::string(sampleworld::kSampleMapName) + ".rsw").c_str()));
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(world->m_groundFile, std::string(sampleworld::kSampleMapName) + ".gnd");
    EXPECT_EQ(world->m_attrFile, std::string(sampleworld::kSampleMapName) + ".gat");
}

// --- the map's textures ---
// The picture's average colour, 0xRRGGBB.
uint32_t Average(const TexBitmap& picture) {
    uint64_t sum[3] = {};
    for (uint32_t p : picture.pixels)
        for (int c = 0; c < 3; ++c) sum[c] += p >> (8 * c) & 0xFF;
    uint32_t out = 0;
    for (int c = 0; c < 3; ++c) out |= uint32_t(sum[c] / std::max<size_t>(picture.pixels.size(), 1)) << (8 * c);
    return out;
}

int LargestChannelGap(uint32_t a, uint32_t b) {
    int gap = 0;
    for (int c = 0; c < 3; ++c) gap = std::max(gap, std::abs(int(a >> (8 * c) & 0xFF) - int(b >> (8 * c) & 0xFF)));
    return gap;
}

// The mean difference of two same-sized pictures, per channel.
double MeanDifference(const TexBitmap& a, const TexBitmap& b) {
    double sum = 0;
    for (size_t i = 0; i < a.pixels.size() && i < b.pixels.size(); ++i)
        for (int c = 0; c < 3; ++c)
            sum += std::abs(int(a.pixels[i] >> (8 * c) & 0xFF) - int(b.pixels[i] >> (8 * c) & 0xFF));
    return sum / double(3 * std::max<size_t>(a.pixels.size(), 1));
}

// Every texture the ground names and every water frame of the world's water
// type is in the archive and decodes, through the texture cache's reader,
// to a patterned picture of its kind's colour.
TEST_F(SampleMapTest, TexturesTheMapAsksForDecode) {
    CBitmapRes bmp, jpg;
    mgr.RegisterType("bmp", "texture\\", &bmp);
    mgr.RegisterType("jpg", "texture\\", &jpg);
    auto* world = dynamic_cast<C3dWorldRes*>(mgr.Get("tarnwick01.rsw"));
    ASSERT_NE(world, nullptr);
    auto* ground = dynamic_cast<CGndRes*>(mgr.Get(world->m_groundFile.c_str()));
    ASSERT_NE(ground, nullptr);

    const std::pair<const char*, uint32_t> kinds[] = {
        {"grass", sampleworld::kGrassColour}, {"path", sampleworld::kPathColour}, {"cliff", sampleworld::kCliffColour}};
    ASSERT_EQ(ground->m_textureCount, 3u);
    for (size_t i = 0; i < ground->m_textureCount; ++i) {
        const std::string name(ground->GetTextureName(i));
        TexBitmap picture;
        ASSERT_TRUE(LoadTextureBitmap(mgr, name.c_str(), picture)) << name;
        EXPECT_EQ(picture.width, 64) << name;
        EXPECT_EQ(picture.height, 64) << name;
        const auto kind = std::find_if(std::begin(kinds), std::end(kinds),
                                       [&](const auto& k) { return name.find(k.first) != std::string::npos; });
        ASSERT_NE(kind, std::end(kinds)) << name;
        EXPECT_LE(LargestChannelGap(Average(picture), kind->second), 12) << name;
        // A pattern, not one flat colour.
        EXPECT_GT(std::set<uint32_t>(picture.pixels.begin(), picture.pixels.end()).size(), 8u) << name;
    }

    // The frames as the ground names them: "<water folder>\water<type><frame, two digits>.jpg".
    std::vector<TexBitmap> frames(32);
    for (int frame = 0; frame < 32; ++frame) {
        char name[64];
        std::snprintf(name, sizeof name, "\xbf\xf6\xc5\xcd\\water%d%02d.jpg", world->m_waterType, frame);
        ASSERT_TRUE(LoadTextureBitmap(mgr, name, frames[size_t(frame)])) << name;
        EXPECT_EQ(frames[size_t(frame)].width, 128) << name;
        EXPECT_EQ(frames[size_t(frame)].height, 128) << name;
        EXPECT_FALSE(frames[size_t(frame)].hasAlpha) << name;
        EXPECT_LE(LargestChannelGap(Average(frames[size_t(frame)]), sampleworld::kWaterColour), 12) << name;
    }
    // The water moves, and the last frame leads back into the first as
    // smoothly as any frame into the next.
    const double step = MeanDifference(frames[0], frames[1]);
    EXPECT_GT(step, 1.0);
    for (int frame = 1; frame < 32; ++frame)
        EXPECT_NEAR(MeanDifference(frames[size_t(frame)], frames[size_t((frame + 1) % 32)]), step, step / 2) << frame;
    EXPECT_GT(MeanDifference(frames[0], frames[16]), step * 2);
}
// The loading window's picture, the actors' shadow and the digit sheet: what
// the client asks for on the way into the map and while drawing actors and
// damage there.
TEST_F(SampleMapTest, TheLoadingPictureShadowAndDigitsAreThere) {
    CBitmapRes jpg;
    mgr.RegisterType("jpg", "texture\\", &jpg);
    TexBitmap loading;
    ASSERT_TRUE(LoadTextureBitmap(mgr, "\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba\\loading00.jpg", loading));
    EXPECT_EQ(loading.width, 640);
    EXPECT_EQ(loading.height, 480);

    uint32_t size = 0;
    auto block = files.GetData("data\\sprite\\shadow.spr", &size, false);
    ASSERT_TRUE(block);
    CSprRes shadow;
    ASSERT_TRUE(shadow.LoadFromMemory(reinterpret_cast<const uint8_t*>(block.get()), size, "shadow.spr"));
    const CSprImage* image = shadow.GetImage(0, 0);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->DrawWidth(), 32);
    EXPECT_TRUE(files.GetData("data\\sprite\\shadow.act", &size, false));

    // The digit sheet of damage numbers: one picture per digit.
    const std::string digits = "data\\sprite\\\xc0\xcc\xc6\xd1\xc6\xae\\\xbc\xfd\xc0\xda";
    block = files.GetData((digits + ".spr").c_str(), &size, false);
    ASSERT_TRUE(block);
    CSprRes sheet;
    ASSERT_TRUE(sheet.LoadFromMemory(reinterpret_cast<const uint8_t*>(block.get()), size, "digits.spr"));
    EXPECT_NE(sheet.GetImage(0, 9), nullptr);
    EXPECT_EQ(sheet.GetImage(0, 10), nullptr);
    EXPECT_TRUE(files.GetData((digits + ".act").c_str(), &size, false));
}
// The map's model is in the archive where its object names it, with the
// textures it names.
TEST_F(SampleMapTest, TheMapsModelAndItsTexturesAreThere) {
    CBitmapRes bmp;
    mgr.RegisterType("bmp", "texture\\", &bmp);
    auto* world = dynamic_cast<C3dWorldRes*>(mgr.Get("tarnwick01.rsw"));
    ASSERT_NE(world, nullptr);
    ASSERT_EQ(world->m_models.size(), 1u);
    uint32_t size = 0;
    const std::string model = std::string("data\\model\\") + world->m_models[0]->m_modelFile;
    auto block = files.GetData(model.c_str(), &size, false);
    ASSERT_TRUE(block) << model;
    const std::string bytes(reinterpret_cast<const char*>(block.get()), size);
    for (const char* texture : {"tarnwick\\mill_wall.bmp", "tarnwick\\mill_sail.bmp"}) {
        EXPECT_NE(bytes.find(texture), std::string::npos) << texture;
        TexBitmap picture;
        EXPECT_TRUE(LoadTextureBitmap(mgr, texture, picture)) << texture;
    }
}
// --- end of the map's textures ---

// --- the map's heights ---
// The heights are the world's own: its vertical axis points down, so a larger
// y lies lower and water covers the ground where the ground's y is larger
// than the water's. Cell (x, z) of the grid spans world x 5x - 60 .. 5x - 55
// and z 5z - 40 .. 5z - 35; a ground tile is 2 x 2 cells.

// The ground's height at a point given in cells, on the two triangles of its
// tile (corners 0-1-2 and 1-3-2) as the ground draws them.
float GroundHeight(const CGndRes& ground, float cellX, float cellZ) {
    const uint32_t tx = std::min(uint32_t(cellX / 2), ground.m_width - 1);
    const uint32_t tz = std::min(uint32_t(cellZ / 2), ground.m_height - 1);
    const float fx = cellX / 2 - float(tx), fz = cellZ / 2 - float(tz);
    const CGndCell tile = ground.GetCell(tx, tz);
    const float* h = tile.heights;
    if (fx + fz <= 1) return h[0] + fx * (h[1] - h[0]) + fz * (h[2] - h[0]);
    return h[3] + (1 - fx) * (h[2] - h[3]) + (1 - fz) * (h[1] - h[3]);
}

float Deepest(const CAttrCell& c) { return std::max({c.h1, c.h2, c.h3, c.h4}); }

// The map's world with its ground and grid, each null when it did not load.
struct MapHeights {
    C3dWorldRes* world = nullptr;
    CGndRes* ground = nullptr;
    C3dAttr* grid = nullptr;
};
MapHeights LoadHeights(CResMgr& mgr) {
    MapHeights map;
    map.world = dynamic_cast<C3dWorldRes*>(mgr.Get("tarnwick01.rsw"));
    if (!map.world) return map;
    map.ground = dynamic_cast<CGndRes*>(mgr.Get(map.world->m_groundFile.c_str()));
    map.grid = dynamic_cast<C3dAttr*>(mgr.Get(map.world->m_attrFile.c_str()));
    return map;
}

// The ground's tiles and the grid's cells give their shared corners the same
// height, with the same sign.
TEST_F(SampleMapTest, TheGroundAndTheGridShareTheirCornerHeights) {
    const auto [world, ground, grid] = LoadHeights(mgr);
    ASSERT_TRUE(world && ground && grid);
    ASSERT_EQ(grid->m_width, int32_t(2 * ground->m_width));
    ASSERT_EQ(grid->m_height, int32_t(2 * ground->m_height));
    for (uint32_t tz = 0; tz < ground->m_height; ++tz)
        for (uint32_t tx = 0; tx < ground->m_width; ++tx) {
            const CGndCell tile = ground->GetCell(tx, tz);
            const int32_t cx = int32_t(2 * tx), cz = int32_t(2 * tz);
            const float corners[4] = {grid->GetCell(cx, cz)->h1, grid->GetCell(cx + 1, cz)->h2,
                                      grid->GetCell(cx, cz + 1)->h3, grid->GetCell(cx + 1, cz + 1)->h4};
            for (int k = 0; k < 4; ++k) EXPECT_EQ(tile.heights[k], corners[k]) << tx << ", " << tz << " corner " << k;
        }
}

// The pond is a dip with the water in it: a water cell's deepest corner lies
// below the still water, every other cell's corners above it; the waves never
// reach the middle of a walkable cell, and every water cell keeps some water
// under the highest wave. The cells the local world's scripts stand and walk
// on keep their kinds.
TEST_F(SampleMapTest, ThePondIsADipUnderTheWater) {
    const auto [world, ground, grid] = LoadHeights(mgr);
    ASSERT_TRUE(world && ground && grid);
    const float level = world->m_waterLevel, wave = std::abs(world->m_waveHeight);
    int waterCells = 0;
    float deepest = -1e9f;
    int deepestX = -1, deepestZ = -1;
    for (int32_t z = 0; z < grid->m_height; ++z)
        for (int32_t x = 0; x < grid->m_width; ++x) {
            const CAttrCell& cell = *grid->GetCell(x, z);
            if (Deepest(cell) > deepest) {
                deepest = Deepest(cell);
                deepestX = x;
                deepestZ = z;
            }
            if (cell.type == 1) continue;
            if (cell.type == 3) {
                ++waterCells;
                EXPECT_GT(Deepest(cell), level) << x << ", " << z;
                float groundDeepest = -1e9f;
                for (int i = 0; i <= 4; ++i)
                    for (int j = 0; j <= 4; ++j)
                        groundDeepest = std::max(
                            groundDeepest, GroundHeight(*ground, float(x) + float(i) / 4, float(z) + float(j) / 4));
                EXPECT_GT(groundDeepest, level - wave) << "a water cell the water never reaches: " << x << ", " << z;
            } else {
                EXPECT_LE(Deepest(cell), level) << x << ", " << z;
                EXPECT_LT(GroundHeight(*ground, float(x) + 0.5f, float(z) + 0.5f), level - wave)
                    << "a walkable cell under water: " << x << ", " << z;
            }
        }
    EXPECT_GE(waterCells, 40);
    // The hollow sunk around corner (6, 10) holds the map's deepest ground,
    // several units under the water.
    EXPECT_LE(std::abs(deepestX - 6) + std::abs(deepestZ - 10), 5) << deepestX << ", " << deepestZ;
    EXPECT_GT(deepest, level + 3);

    const struct {
        int32_t x, z, type;
    } cells[] = {
        {16, 2, 1},  {16, 12, 1}, {16, 7, 0},  // the ridge and its gap
        {6, 10, 3},  {12, 7, 3},  {22, 12, 3}, // the pond and the shallows east of the ridge
        {18, 10, 0}, {17, 12, 0}, {20, 12, 0}, {20, 8, 0}, {15, 8, 0}, {20, 13, 0},
    };
    for (const auto& c : cells) EXPECT_EQ(grid->GetCell(c.x, c.z)->type, c.type) << c.x << ", " << c.z;
}

// The mill stands on dry ground at its cell's height, its lantern hangs a
// little above the ground beside it, its wheel creaks where it stands, and
// the frogs sit on the pond's water.
TEST_F(SampleMapTest, TheMillLanternAndFrogsStandWhereTheyBelong) {
    const auto [world, ground, grid] = LoadHeights(mgr);
    ASSERT_TRUE(world && grid);
    ASSERT_EQ(world->m_models.size(), 1u);
    ASSERT_EQ(world->m_effects.size(), 6u);
    ASSERT_EQ(world->m_sounds.size(), 2u);
    const auto cellOf = [](float x, float z) { return std::pair{int32_t((x + 60) / 5), int32_t((z + 40) / 5)}; };

    const C3dVector mill = world->m_models[0]->m_position;
    EXPECT_NEAR(mill.y, grid->GetHeight(mill.x, mill.z), 0.01f);
    // The tower's base, 10 across and turned, reaches about 7 from its middle.
    for (float dx = -7; dx <= 7; dx += 1)
        for (float dz = -7; dz <= 7; dz += 1) {
            const auto [x, z] = cellOf(mill.x + dx, mill.z + dz);
            const CAttrCell* cell = grid->GetCell(x, z);
            ASSERT_NE(cell, nullptr) << x << ", " << z;
            EXPECT_EQ(cell->type, 0) << x << ", " << z;
        }

    const C3dVector lamp = world->m_effects[0]->m_position;
    const float below = grid->GetHeight(lamp.x, lamp.z);
    EXPECT_LT(lamp.y, below - 1);
    EXPECT_GT(lamp.y, below - 5);
    EXPECT_LT(std::hypot(lamp.x - mill.x, lamp.z - mill.z), 10.0f);

    // The waterfall (349) stands on the pond's dry rim, the water beside it.
    struct Placed {
        int32_t kind;
        int nearX, nearZ, within;
    };
    for (const Placed& p : {Placed{349, 13, 2, 1}}) {
        const C3dWorldEffect* found = nullptr;
        for (const auto& e : world->m_effects)
            if (e->m_kind == p.kind) found = e.get();
        ASSERT_NE(found, nullptr) << p.kind;
        const auto [x, z] = cellOf(found->m_position.x, found->m_position.z);
        EXPECT_EQ(grid->GetCell(x, z)->type, 0) << p.kind << " at " << x << ", " << z;
        EXPECT_LE(std::max(std::abs(x - p.nearX), std::abs(z - p.nearZ)), p.within) << p.kind;
        EXPECT_FALSE(x == 23 && z == 10) << p.kind;
        EXPECT_EQ(grid->GetCell(p.nearX, p.nearZ)->type, p.kind == 349 ? 3 : 0) << p.kind;
        EXPECT_NEAR(found->m_position.y, grid->GetHeight(found->m_position.x, found->m_position.z), 1.0f) << p.kind;
    }

    const C3dVector frogs = world->m_sounds[0]->m_position;
    EXPECT_EQ(frogs.y, world->m_waterLevel);
    const auto [x, z] = cellOf(frogs.x, frogs.z);
    EXPECT_EQ(grid->GetCell(x, z)->type, 3) << x << ", " << z;

    const C3dWorldSound& creak = *world->m_sounds[1];
    EXPECT_STREQ(creak.m_waveName, "tarnwick\\mill_creak.wav");
    EXPECT_EQ(creak.m_position.x, mill.x);
    EXPECT_EQ(creak.m_position.z, mill.z);
    EXPECT_EQ(creak.m_last, 3.0f);
}

// The effects the map's effect-tool data tunes, in the order it addresses
// them: the smoke over the mill's roof, the magic floor on dry ground near
// the mill, the chain rings on dry ground north of the pond; none on the
// path by the pond or the user's entry cell.
TEST_F(SampleMapTest, TheToolPlacedEffectsStandOnDryGround) {
    const auto [world, ground, grid] = LoadHeights(mgr);
    ASSERT_TRUE(world && grid);
    // After the lantern and the waterfall, before the pond's fog.
    ASSERT_EQ(world->m_effects.size(), 6u);
    const auto cellOf = [](float x, float z) { return std::pair{int32_t((x + 60) / 5), int32_t((z + 40) / 5)}; };
    const C3dVector mill = world->m_models[0]->m_position;
    EXPECT_EQ(world->m_effects[0]->m_kind, 44);
    const C3dWorldEffect& smoke = *world->m_effects[2];
    EXPECT_EQ(smoke.m_kind, 974);
    EXPECT_EQ(std::pair(smoke.m_position.x, smoke.m_position.z), std::pair(mill.x, mill.z));
    EXPECT_LT(smoke.m_position.y, mill.y - 10);  // above the roof
    for (size_t i : {size_t(3), size_t(4)}) {
        const C3dWorldEffect& placed = *world->m_effects[i];
        EXPECT_EQ(placed.m_kind, i == 3 ? 1025 : 1024);
        const auto [x, z] = cellOf(placed.m_position.x, placed.m_position.z);
        EXPECT_EQ(grid->GetCell(x, z)->type, 0) << i;
        EXPECT_NEAR(placed.m_position.y, grid->GetHeight(placed.m_position.x, placed.m_position.z), 1.5f) << i;
        EXPECT_GT(std::hypot(float(x - 18), float(z - 10)), 12.0f) << i;  // far from the entry cell
    }
    const C3dVector floor = world->m_effects[3]->m_position;
    EXPECT_LT(std::hypot(floor.x - mill.x, floor.z - mill.z), 20.0f);
}
// --- end of the map's heights ---

}  // namespace
