/*
 * Builds a windmill model from textured quads, together with the two pictures painted on it, and
 * returns all three as encoded files. Windmill assembles a tower node and a sails node attached to
 * it, using AddQuad for every surface; Wall and Sail compute the textures. The model refers to its
 * textures by name, so the names in Windmill must match the paths in SampleWindmill.
 */
#include "sample_windmill.h"

#include "bitmaps/bitmap_writer.h"
#include "models/rsm_writer.h"

namespace sampleworld {
namespace {

constexpr uint32_t kWhite = 0xFFFFFFFF;

std::string AsString(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// Adds a quad of four corners (two triangles, drawn from both sides) with
// the whole texture on it.
void AddQuad(models::RsmNode& node, const models::Vec3 (&corners)[4], uint16_t texture) {
    // Both starting indices are taken before anything is appended, so a node can hold many quads:
    // the second one starts at vertex 4. Indices are 16 bits wide, which limits a node to 65536
    // vertices.
    const auto first = uint16_t(node.vertices.size());
    const auto firstTex = uint16_t(node.texVertices.size());
    for (const models::Vec3& corner : corners) node.vertices.push_back(corner);
    // These coordinates fix the corner order callers must follow: top left, top right, bottom
    // left, bottom right. Another order would twist the quad or its texture.
    node.texVertices.insert(node.texVertices.end(), {{kWhite, 0, 0}, {kWhite, 1, 0}, {kWhite, 0, 1}, {kWhite, 1, 1}});
    const auto v = [first](int i) { return uint16_t(first + i); };
    const auto t = [firstTex](int i) { return uint16_t(firstTex + i); };
    node.faces.push_back({{v(0), v(1), v(2)}, {t(0), t(1), t(2)}, texture, 1, 0});
    node.faces.push_back({{v(1), v(3), v(2)}, {t(1), t(3), t(2)}, texture, 1, 0});
}

// The tower: four walls narrowing upwards (the vertical axis points down)
// and a flat roof; the sails: two crossed boards in front of it.
models::RsmModel Windmill() {
    constexpr float kBase = 5, kTop = 3.5f, kHeight = 22;
    models::RsmNode tower;
    tower.name = "tower";
    tower.textures = {0, 1};
    // Both corner lists go round the tower in the same direction, so equal indices lie above each
    // other and neighbouring indices share a wall.
    const models::Vec3 low[4] = {{-kBase, 0, -kBase}, {kBase, 0, -kBase}, {kBase, 0, kBase}, {-kBase, 0, kBase}};
    const models::Vec3 high[4] = {
        {-kTop, -kHeight, -kTop}, {kTop, -kHeight, -kTop}, {kTop, -kHeight, kTop}, {-kTop, -kHeight, kTop}};
    for (int side = 0; side < 4; ++side) {
        // The last wall joins corner 3 back to corner 0.
        const int next = (side + 1) % 4;
        AddQuad(tower, {high[side], high[next], low[side], low[next]}, 0);
    }
    // The corners run round the roof, but AddQuad wants them row by row, hence 3 before 2.
    AddQuad(tower, {high[0], high[1], high[3], high[2]}, 0);

    models::RsmNode sails;
    sails.name = "sails";
    sails.parent = tower.name;
    sails.textures = {0, 1};
    // The hub lies at -18, four units below the roof, and the boards' plane at -4.3, 0.8 beyond
    // the roof's edge. The upright board therefore spans -30 to -6.
    constexpr float kReach = 12, kHalfWidth = 1.5f, kHub = -kHeight + 4, kFront = -kTop - 0.8f;
    AddQuad(sails, {{-kReach, kHub - kHalfWidth, kFront}, {kReach, kHub - kHalfWidth, kFront},
                    {-kReach, kHub + kHalfWidth, kFront}, {kReach, kHub + kHalfWidth, kFront}}, 1);
    AddQuad(sails, {{-kHalfWidth, kHub - kReach, kFront}, {kHalfWidth, kHub - kReach, kFront},
                    {-kHalfWidth, kHub + kReach, kFront}, {kHalfWidth, kHub + kReach, kFront}}, 1);

    models::RsmModel model;
    model.shadeType = 0;
    // The order matters: walls and roof pass texture 0 to AddQuad and the sails pass 1, and both
    // nodes list the two in this same order.
    model.textures = {"tarnwick\\mill_wall.bmp", "tarnwick\\mill_sail.bmp"};
    model.mainNode = tower.name;
    model.nodes = {tower, sails};
    return model;
}

// Whitewashed stone in courses; sailcloth in cream with a timber frame.
bitmaps::Picture Wall() {
    bitmaps::Picture picture{32, 32, {}};
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // Courses are 8 pixels high with upright joints every 16, shifted by half a stone in
            // every other course: at y = 3 they fall on x = 0 and 16, at y = 11 on x = 8 and 24.
            const bool joint = y % 8 == 0 || (x + (y / 8 % 2) * 8) % 16 == 0;
            picture.pixels.push_back(joint ? 0x9A948A : 0xE4DED0);
        }
    return picture;
}

bitmaps::Picture Sail() {
    bitmaps::Picture picture{32, 32, {}};
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // A border two pixels wide, plus slats at x = 8, 16 and 24.
            const bool frame = x < 2 || y < 2 || x > 29 || y > 29 || x % 8 == 0;
            picture.pixels.push_back(frame ? 0x6B4A2A : 0xF0E6C8);
        }
    return picture;
}

}  // namespace

std::vector<SampleFile> SampleWindmill() {
    return {
        {"data/model/tarnwick/windmill.rsm", AsString(models::WriteRsm(Windmill()))},
        {"data/texture/tarnwick/mill_wall.bmp", AsString(bitmaps::WriteBmp24(Wall()))},
        {"data/texture/tarnwick/mill_sail.bmp", AsString(bitmaps::WriteBmp24(Sail()))},
    };
}

}  // namespace sampleworld
