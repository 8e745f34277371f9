// qv-inspect on map files: the world and ground summaries as JSON, the
// grid's JSON and its height and type pictures, and a refused file.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>
#include <string>

#include "files/temp_dir.h"
#include "inspect/inspect.h"
#include "inspect/png_file.h"
#include "maps/gat_writer.h"
#include "maps/gnd_writer.h"
#include "maps/rsw_writer.h"
#include "platform/core/fs.h"

namespace {

class InspectMapTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(m_dir.Path().empty()); }
    std::string Save(const std::string& name, const std::vector<uint8_t>& bytes) {
        EXPECT_TRUE(m_dir.Write(name, std::string(bytes.begin(), bytes.end())));
        return m_dir / name;
    }
    // Runs the inspection; the JSON it prints.
    nlohmann::json Run(const std::string& input, const std::string& outDir = "") {
        std::ostringstream out, err;
        EXPECT_EQ(inspect::Inspect({input, outDir}, out, err), 0) << err.str();
        if (!outDir.empty()) return nlohmann::json::parse(platform::ReadTextFile(outDir + "/" +
                                                          inspect::OutputStem(input) + ".json").value_or("null"));
        return nlohmann::json::parse(out.str());
    }
    TempDir m_dir;
};

TEST_F(InspectMapTest, WorldSummaryHasVersionWaterLightAndObjects) {
    maps::RswData w;
    w.groundFile = "cinder.gnd";
    w.waterLevel = 3.5f;
    w.waterType = 2;
    w.lightLatitude = 90;
    w.lightLongitude = 0;
    maps::RswObject model;
    model.model.name = "stall";
    model.model.modelFile = "market\\stall.rsm";
    maps::RswObject sound;
    sound.type = 3;
    sound.sound.waveFile = "bell.wav";
    w.objects = {model, sound, model};
    const nlohmann::json json = Run(Save("cinder.rsw", maps::WriteRsw(w)));
    EXPECT_EQ(json["version"], "2.1");
    EXPECT_EQ(json["ground"], "cinder.gnd");
    EXPECT_EQ(json["water"]["level"], 3.5);
    EXPECT_EQ(json["water"]["type"], 2);
    EXPECT_NEAR(json["light"]["direction"][2].get<double>(), 1.0, 1e-5);
    EXPECT_EQ(json["light"]["ambient"][0].get<float>(), 0.3f);
    EXPECT_EQ(json["counts"]["models"], 2);
    EXPECT_EQ(json["counts"]["sounds"], 1);
    EXPECT_EQ(json["counts"]["effects"], 0);
    EXPECT_EQ(json["models"][1]["file"], "market\\stall.rsm");
    EXPECT_EQ(json["sounds"][0]["wave"], "bell.wav");
    EXPECT_EQ(json["groundLimits"][1], 500);
    EXPECT_EQ(json["quadTree"], true);
}

TEST_F(InspectMapTest, GroundSummaryNamesTexturesAndCounts) {
    maps::GndData g;
    g.width = 3;
    g.height = 2;
    g.cells.resize(6);
    g.textures = {"moss.bmp", "slate.bmp"};
    maps::AddPackedLightmap(g, {});
    g.surfaces.resize(4);
    const nlohmann::json json = Run(Save("cinder.gnd", maps::WriteGnd(g)), m_dir / "out");
    EXPECT_EQ(json["version"], "1.8");
    EXPECT_EQ(json["width"], 3);
    EXPECT_EQ(json["textures"][1], "slate.bmp");
    EXPECT_EQ(json["lightmaps"], 1);
    EXPECT_EQ(json["lightmapBlocks"], 4);
    EXPECT_EQ(json["surfaces"], 4);
}

TEST_F(InspectMapTest, GridGivesTypeCountsAndPictures) {
    maps::GatData grid;
    grid.width = 3;
    grid.height = 2;
    for (int i = 0; i < 6; ++i) grid.cells.push_back({{float(i), float(i), float(i), float(i)}, i == 4 ? 1 : 0});
    const std::string out = m_dir / "out";
    const nlohmann::json json = Run(Save("cinder.gat", maps::WriteGat(grid)), out);
    EXPECT_EQ(json["width"], 3);
    EXPECT_EQ(json["cellTypes"]["0"], 5);
    EXPECT_EQ(json["cellTypes"]["1"], 1);

    inspect::RgbaImage heights, types;
    ASSERT_TRUE(inspect::ReadPng(out + "/cinder_heights.png", heights));
    ASSERT_TRUE(inspect::ReadPng(out + "/cinder_types.png", types));
    ASSERT_EQ(heights.width, 3);
    ASSERT_EQ(heights.height, 2);
    EXPECT_EQ(heights.pixels[0], 0);                // cell 0, the lowest
    EXPECT_EQ(heights.pixels[5 * 4], 255);          // cell 5, the highest
    EXPECT_EQ(heights.pixels[1 * 4], 51);           // one fifth
    EXPECT_NE(types.pixels[4 * 4], types.pixels[0]);  // the closed cell stands out
    EXPECT_EQ(types.pixels[3 * 4], types.pixels[0]);
}

TEST_F(InspectMapTest, RefusedFilesFail) {
    std::ostringstream out, err;
    EXPECT_EQ(inspect::Inspect({Save("bad.gnd", {'L', 'M', 'G', 'N', 2, 0}), ""}, out, err), 1);
    EXPECT_NE(err.str().find("bad.gnd"), std::string::npos);
    EXPECT_EQ(inspect::Inspect({Save("bad.gat", {'L', 'M', 'A', 'T', 1, 2, 9, 0, 0, 0, 9, 0, 0, 0}), ""}, out, err), 1);
}

} // namespace
