// The sample world's map: written into the archive by the tool and loaded
// through the resource manager, the world first and then its ground and grid
// by the names inside it.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

#include "files/file_mgr.h"
#include "files/formats/gat_res.h"
#include "files/formats/gnd_res.h"
#include "files/formats/rsw_res.h"
#include "files/res_mgr.h"
#include "files/temp_dir.h"
#include "sample-world/sample_map.h"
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

TEST_F(SampleMapTest, LoadsFromTheWrittenArchive) {
    auto* world = dynamic_cast<C3dWorldRes*>(mgr.Get("tarnwick01.rsw"));
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(world->m_major, 2);
    EXPECT_EQ(world->m_minor, 1);
    EXPECT_NE(world->m_quadTree, nullptr);
    EXPECT_EQ(world->m_models.size(), 1u);
    EXPECT_EQ(world->m_sounds.size(), 1u);
    EXPECT_EQ(world->m_effects.size(), 1u);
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

}  // namespace
