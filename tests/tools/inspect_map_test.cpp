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

// Builds small worlds, grounds and grids in memory, writes them with the map writers and checks
// what the inspection reports about them. A test fills a data struct, Save puts its bytes in the
// temporary folder, and Run inspects that file and hands back the parsed JSON. With an output
// folder the JSON and pictures are read from there, otherwise the JSON comes from the output
// stream. The tests for queries and refused files call the inspection directly, because they need
// its exit code or error text.
class InspectMapTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(m_dir.Path().empty()); }
    std::string Save(const std::string& name, const std::vector<uint8_t>& bytes) {
        // The string is built from a range, so zero bytes inside the file are kept.
        EXPECT_TRUE(m_dir.Write(name, std::string(bytes.begin(), bytes.end())));
        return m_dir / name;
    }
    // Runs the inspection; the JSON it prints.
    nlohmann::json Run(const std::string& input, const std::string& outDir = "") {
        std::ostringstream out, err;
        EXPECT_EQ(inspect::Inspect({input, outDir}, out, err), 0) << err.str();
        // With a folder the JSON file takes its name from the input's stem. If it is missing, the
        // text "null" is parsed in its place.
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
    // The type is left at its default, which counts as a model; the sound below has to set type 3.
    maps::RswObject model;
    model.model.name = "stall";
    model.model.modelFile = "market\\stall.rsm";
    maps::RswObject sound;
    sound.type = 3;
    sound.sound.waveFile = "bell.wav";
    // The sound stands between the two models, so the numbering within each kind can be told apart
    // from the order in the file: the third object is models[1].
    w.objects = {model, sound, model};
    const nlohmann::json json = Run(Save("cinder.rsw", maps::WriteRsw(w)));
    EXPECT_EQ(json["version"], "2.1");
    EXPECT_EQ(json["ground"], "cinder.gnd");
    EXPECT_EQ(json["water"]["level"], 3.5);
    EXPECT_EQ(json["water"]["type"], 2);
    // Latitude 90 with longitude 0 points the light along z. The value comes out of trigonometry,
    // so a small error is allowed.
    EXPECT_NEAR(json["light"]["direction"][2].get<double>(), 1.0, 1e-5);
    // Read as a float because 0.3 has no exact binary form and the double 0.3 differs from it. 3.5
    // is exact and needs no such care. The ambient colour and the ground limits were not set
    // above, so these are the struct's defaults.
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
    // One packed lightmap is reported as one lightmap but four blocks.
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
    // Each cell is flat at its own index, so the heights run from 0 to 5. Only cell 4 has type 1,
    // which leaves five cells of type 0.
    for (int i = 0; i < 6; ++i) grid.cells.push_back({{float(i), float(i), float(i), float(i)}, i == 4 ? 1 : 0});
    const std::string out = m_dir / "out";
    const nlohmann::json json = Run(Save("cinder.gat", maps::WriteGat(grid)), out);
    EXPECT_EQ(json["width"], 3);
    EXPECT_EQ(json["cellTypes"]["0"], 5);
    EXPECT_EQ(json["cellTypes"]["1"], 1);

    inspect::RgbaImage heights, types;
    // The pictures are named after the input's stem with a suffix for their content.
    ASSERT_TRUE(inspect::ReadPng(out + "/cinder_heights.png", heights));
    ASSERT_TRUE(inspect::ReadPng(out + "/cinder_types.png", types));
    ASSERT_EQ(heights.width, 3);
    ASSERT_EQ(heights.height, 2);
    EXPECT_EQ(heights.pixels[0], 0);                // cell 0, the lowest
    EXPECT_EQ(heights.pixels[5 * 4], 255);          // cell 5, the highest
    // Heights are spread over 0 to 255 between the lowest and the highest cell: 1 of 5 gives 255 /
    // 5 = 51. The index is the cell number times four, the red byte of its pixel.
    EXPECT_EQ(heights.pixels[1 * 4], 51);           // one fifth
    EXPECT_NE(types.pixels[4 * 4], types.pixels[0]);  // the closed cell stands out
    EXPECT_EQ(types.pixels[3 * 4], types.pixels[0]);
}

// A query file answered against a grid of 4 x 2 cells, 5 units each: world
// x runs from -10 to 10 and z from -5 to 5.
TEST_F(InspectMapTest, GridQueriesAnswerHeightsTypesPassingAndRays) {
    maps::GatData grid;
    grid.width = 4;
    grid.height = 2;
    // Cells are stored row by row, so index 5 is column 1 of row 1.
    for (int i = 0; i < 8; ++i) grid.cells.push_back({{0, 0, 0, 0}, i == 5 ? 5 : 0});
    // Heights 1 and 3 are the two eastern corners. The western ones stay at 0.
    grid.cells[1].heights[1] = grid.cells[1].heights[3] = 10;  // column 1 rises to the east
    const std::string gat = Save("tarn.gat", maps::WriteGat(grid));
    const std::string queries = m_dir / "tarn.txt";
    ASSERT_TRUE(m_dir.Write("tarn.txt", "# heights and cell types at world positions\n"
                                        "height -2.5 -2.5\n"
                                        "  type -2.5 2.5   # column 1, row 1\n"
                                        "\n"
                                        "type 50 0\n"
                                        "pass 1 1\n"
                                        "pass 0 0\n"
                                        "pass 9 0\n"
                                        "ray 0 0 -7.5 100 -2.5 0 -1 0\n"
                                        "ray 0 0 50 100 50 0 -1 0\n"));
    std::ostringstream out, err;
    ASSERT_EQ(inspect::Inspect({gat, m_dir / "out"}, out, err, queries), 0) << err.str();
    const nlohmann::json json =
        nlohmann::json::parse(platform::ReadTextFile(m_dir / "out/tarn.json").value_or("null"));
    const nlohmann::json& answers = json["queries"];
    ASSERT_EQ(answers.size(), 8u);
    EXPECT_EQ(answers[0]["line"], 2);
    EXPECT_EQ(answers[0]["query"], "height -2.5 -2.5");
    // x = -2.5 is (-2.5 + 10) / 5 = 1.5 columns in, so halfway across column 1, where the slope
    // from 0 to 10 has reached 5.
    EXPECT_FLOAT_EQ(answers[0]["height"].get<float>(), 5.0f);
    EXPECT_EQ(answers[1]["query"], "type -2.5 2.5");
    EXPECT_EQ(answers[1]["type"], 5);
    EXPECT_EQ(answers[2]["type"], 1);  // outside the grid
    // The pass queries take whole cell numbers, not world positions. 1 1 is the cell of type 5,
    // and 9 0 lies outside the four columns and is not passable either.
    EXPECT_EQ(answers[3]["passable"], false);
    EXPECT_EQ(answers[4]["passable"], true);
    EXPECT_EQ(answers[5]["passable"], false);
    // The ray starts at height 100 and goes straight down onto flat ground at 0.
    EXPECT_FLOAT_EQ(answers[6]["distance"].get<float>(), 100.0f);
    EXPECT_FLOAT_EQ(answers[7]["distance"].get<float>(), 999999.0f);  // no hit

    // One fault each: a missing number, an unknown word, text for a number, a fraction for a cell,
    // and a value beyond the range of a float. The good first line of the second case shows that
    // the count goes on past it.
    const struct {
        const char* text;
        const char* error;
    } bad[] = {
        {"height 1\n", "line 1"},
        {"pass 0 0\nwalk 1 1\n", "line 2"},
        {"type x 0\n", "line 1"},
        {"pass 0.5 0\n", "line 1"},
        {"height 1e99 0\n", "line 1"},
    };
    for (const auto& c : bad) {
        // The cases overwrite the same file, so `queries` stays the right path for all of them.
        ASSERT_TRUE(m_dir.Write("tarn.txt", c.text));
        std::ostringstream o, e;
        EXPECT_EQ(inspect::Inspect({gat, ""}, o, e, queries), 1) << c.text;
        EXPECT_NE(e.str().find(c.error), std::string::npos) << e.str();
    }
    std::ostringstream o, e;
    EXPECT_EQ(inspect::Inspect({gat, ""}, o, e, m_dir / "missing.txt"), 1);
    const std::string world = Save("tarn.rsw", maps::WriteRsw(maps::RswData{}));
    // Queries need a grid, and with a world file the result is 2, not 1. The query file still
    // holds the last bad line, so the kind of map decides before that fault does.
    EXPECT_EQ(inspect::Inspect({world, ""}, o, e, queries), 2);
}

// Names the data makers wrote in CP949 show decoded in the JSON.
TEST_F(InspectMapTest, Cp949NamesAreDecoded) {
    maps::RswData w;
    maps::RswObject model;
    model.model.name = "\xB8\xF0\xB7\xA1 \xBF\xEC\xB9\xB0";  // "모래 우물"
    model.model.modelFile = "plain.rsm";
    w.objects = {model};
    const nlohmann::json json = Run(Save("sand.rsw", maps::WriteRsw(w)));
    // Each two-byte letter becomes three bytes in UTF-8 and the space stays one byte. A plain
    // ASCII name, as in the next check, comes through unchanged.
    EXPECT_EQ(json["models"][0]["name"], "\xEB\xAA\xA8\xEB\x9E\x98 \xEC\x9A\xB0\xEB\xAC\xBC");
    EXPECT_EQ(json["models"][0]["file"], "plain.rsm");
}

TEST_F(InspectMapTest, RefusedFilesFail) {
    std::ostringstream out, err;
    // The file ends right after its tag and two version bytes.
    EXPECT_EQ(inspect::Inspect({Save("bad.gnd", {'L', 'M', 'G', 'N', 2, 0}), ""}, out, err), 1);
    EXPECT_NE(err.str().find("bad.gnd"), std::string::npos);
    // The head promises a grid of 9 x 9, but no cell follows it.
    EXPECT_EQ(inspect::Inspect({Save("bad.gat", {'L', 'M', 'A', 'T', 1, 2, 9, 0, 0, 0, 9, 0, 0, 0}), ""}, out, err), 1);
}

} // namespace
