// qv-inspect on models: the node tree, key counts and bounding boxes of map
// models and vertex-animated models as JSON, and a refused file.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>

#include "files/temp_dir.h"
#include "inspect/inspect.h"
#include "models/rsm_writer.h"
#include "models/rsx_writer.h"

namespace {

// Builds models in memory, writes them to a temporary file and checks the JSON that the inspection
// prints. The temporary folder lives for one call only, so the JSON is all that remains of a file.
// After a refusal the result is JSON null, and the caller has to look at the exit code before it
// reads a field.
nlohmann::json InspectFile(const std::string& name, const std::vector<uint8_t>& bytes, int* code) {
    TempDir dir;
    EXPECT_TRUE(dir.Write(name, std::string(bytes.begin(), bytes.end())));
    std::ostringstream out, err;
    *code = inspect::Inspect({dir / name, ""}, out, err);
    return *code == 0 ? nlohmann::json::parse(out.str()) : nlohmann::json();
}

TEST(InspectModelTest, MapModelTreeKeysAndBounds) {
    models::RsmModel m;
    m.minor = 4;
    m.mainNode = "mast";
    models::RsmNode mast;
    mast.name = "mast";
    mast.vertices = {{-1, 0, 2}, {3, 5, -2}};
    mast.rotKeys = {{0, 0, 0, 0, 1}, {9, 0, 1, 0, 0}};
    // Starts as a copy of the mast and so has the same two rotation keys; name, parent, vertices
    // and offset are then replaced.
    models::RsmNode sail = mast;
    sail.name = "sail";
    sail.parent = "mast";
    sail.vertices = {{0, 1, 0}};
    sail.offset[10] = 2;  // moved up by two
    m.nodes = {mast, sail};
    // The model's only position key, and the one counted for the main node below.
    m.mainPosKeys = {{0, 1, 2, 3}};
    m.volumeBoxes = {{{1, 1, 1}, {0, 0, 0}, {0, 0, 0}, 0}};
    int code = 0;
    const nlohmann::json doc = InspectFile("ship.rsm", models::WriteRsm(m), &code);
    ASSERT_EQ(code, 0);
    EXPECT_EQ(doc["version"], "1.4");
    // Only roots are listed at the top; the sail is found under its parent's children.
    ASSERT_EQ(doc["nodes"].size(), 1u);
    const nlohmann::json& root = doc["nodes"][0];
    EXPECT_EQ(root["name"], "mast");
    EXPECT_EQ(root["rotationKeys"], 2);
    EXPECT_EQ(root["positionKeys"], 1);
    EXPECT_EQ(root["bounds"]["min"], nlohmann::json({-1.0, 0.0, -2.0}));
    EXPECT_EQ(root["bounds"]["max"], nlohmann::json({3.0, 5.0, 2.0}));
    ASSERT_EQ(root["children"].size(), 1u);
    // The sail's single vertex has y = 1 and the offset adds 2, which gives 3.
    EXPECT_EQ(root["children"][0]["bounds"]["min"], nlohmann::json({0.0, 3.0, 0.0}));
    // The box is stored as 1 1 1 and reported as 4 1 4.
    EXPECT_EQ(doc["volumeBoxes"][0]["size"], nlohmann::json({4.0, 1.0, 4.0}));
}

TEST(InspectModelTest, VertexAnimatedTreeOverAllFrames) {
    models::RsxModel m;
    m.frameCount = 2;
    models::RsxNode wing;
    wing.name = "wing";
    // The vertex is at y = 7 in the second frame only, so a maximum of 7 shows that the bounds
    // cover both frames.
    wing.frames = {{{0, 0, 0}}, {{0, 7, 0}}};
    wing.texFrames = {{{}}};
    wing.shared = true;
    // A copy without a parent, which makes it a second root.
    models::RsxNode tail = wing;
    tail.name = "tail";
    m.nodes = {wing, tail};
    int code = 0;
    const nlohmann::json doc = InspectFile("bat.rsx", models::WriteRsx(m), &code);
    ASSERT_EQ(code, 0);
    EXPECT_EQ(doc["frameCount"], 2);
    ASSERT_EQ(doc["nodes"].size(), 2u);  // two roots
    EXPECT_EQ(doc["nodes"][1]["bounds"]["max"], nlohmann::json({0.0, 7.0, 0.0}));
    EXPECT_EQ(doc["nodes"][0]["sharedTexVertices"], true);

    models::RsxModel corrupt = m;
    // With this check value at 0 the reader refuses the file.
    corrupt.nodes[0].leadCheck = 0;
    InspectFile("bat.rsx", models::WriteRsx(corrupt), &code);
    EXPECT_EQ(code, 1);
}

} // namespace
