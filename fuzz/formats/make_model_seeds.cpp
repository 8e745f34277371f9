// Writes the seed inputs of the model fuzzers with the project's own
// writers: map models of every version, vertex-animated models of every
// version (shared and per-frame texture vertices), and skinned model and
// animation files.
// Usage: make_model_seeds <folder>; the seeds go into <folder>/rsm,
// <folder>/rsx and <folder>/skinned.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "models/glb_writer.h"
#include "models/rsm_writer.h"
#include "models/rsx_writer.h"
#include "platform/core/fs.h"

namespace {

// Reports a failed write and returns false instead of exiting, so main can go on to the other
// seeds.
bool Save(const std::string& path, const std::vector<uint8_t>& bytes) {
    if (!platform::WriteFile(path, bytes.data(), bytes.size())) {
        std::fprintf(stderr, "make_model_seeds: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

// Builds a root "hall" with two children, "tower1" and "tower2". Parents are given by name, so the
// children's parent string and mainNode must both match the root's name exactly.
models::RsmModel MapModel(uint8_t minor) {
    models::RsmModel m;
    m.minor = minor;
    m.textures = {"roof.bmp", "wall.bmp"};
    m.mainNode = "hall";
    for (int n = 0; n < 3; ++n) {
        models::RsmNode node;
        node.name = n == 0 ? "hall" : "tower" + std::to_string(n);
        node.parent = n == 0 ? "" : "hall";
        node.textures = {0, 1};
        // The last corner's third coordinate is n, so the three nodes have different triangles.
        node.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, float(n)}};
        node.texVertices = {{0xFFFFFFFF, 0, 0}, {0xFF00FF00, 1, 0}, {0xFF0000FF, 0, 1}};
        models::Face face;
        face.vertex = {0, 1, 2};
        // Runs against the vertex order, so corner 0 pairs vertex 0 with texture vertex 2 and the
        // two index lists can't be swapped unnoticed.
        face.texVertex = {2, 1, 0};
        // Gives 0, 1, 0 over the nodes, which stays inside the two-entry texture list above.
        face.texture = uint16_t(n & 1);
        face.smoothGroup = n;
        node.faces = {face, face};
        node.rotKeys = {{0, 0, 0, 0, 1}, {30, 0, 1, 0, 0}};
        node.posKeys = {{0, 1, 2, 3}};
        m.nodes.push_back(node);
    }
    m.mainPosKeys = {{0, 0, 0, 0}, {15, 1, 1, 1}};
    m.volumeBoxes = {{{1, 2, 3}, {0, 0, 0}, {0, 45, 0}, 0}, {{2, 2, 2}, {1, 1, 1}, {0, 0, 0}, 1}};
    return m;
}

// Builds a "body" with a "wing" child, both with three vertex frames. The frame loops below repeat
// the 3 of frameCount, so change them together.
models::RsxModel AnimModel(uint8_t minor, bool shared) {
    models::RsxModel m;
    m.minor = minor;
    m.frameCount = 3;
    m.textures = {"wing.bmp"};
    m.mainNode = "body";
    for (int n = 0; n < 2; ++n) {
        models::RsxNode node;
        node.name = n == 0 ? "body" : "wing";
        node.parent = n == 0 ? "" : "body";
        node.textures = {0};
        // Only the middle vertex moves: its second coordinate is 0, 1, 2 over the frames.
        for (int f = 0; f < 3; ++f) node.frames.push_back({{0, 0, 0}, {1, float(f), 0}, {0, 1, 0}});
        node.shared = shared;
        // A shared node gets one texture vertex set for all its frames, any other node one set for
        // each of the three.
        for (int f = 0; f < (shared ? 1 : 3); ++f) node.texFrames.push_back({{}, {0xFFFFFFFF, 1, 0}, {0, 0, 1}});
        models::Face face;
        face.vertex = {0, 1, 2};
        face.texVertex = {0, 1, 2};
        node.faces = {face};
        m.nodes.push_back(node);
    }
    return m;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_model_seeds <folder>\n");
        return 2;
    }
    const std::string root = argv[1];
    for (const char* sub : {"rsm", "rsx", "skinned"})
        if (!platform::CreateDirectories(root + "/" + sub)) return 1;
    // Collected with &=, which doesn't short-circuit: after a failed write the remaining seeds are
    // still written, and the exit code becomes 1.
    bool ok = true;
    for (uint8_t minor = 0; minor <= 5; ++minor)
        ok &= Save(root + "/rsm/v1" + std::to_string(minor) + ".rsm", models::WriteRsm(MapModel(minor)));
    // Five minors with both sharing modes make ten files, from v10.rsx and v10_shared.rsx to
    // v14_shared.rsx.
    for (uint8_t minor = 0; minor <= 4; ++minor)
        for (bool shared : {false, true})
            ok &= Save(root + "/rsx/v1" + std::to_string(minor) + (shared ? "_shared" : "") + ".rsx",
                       models::WriteRsx(AnimModel(minor, shared)));
    // The contents come from the GLB writer in spite of the extension; the fuzzer hands the reader
    // only bytes, so the name plays no part there.
    ok &= Save(root + "/skinned/flag.gr2", models::WriteGlb(models::GuildFlagModel()));
    ok &= Save(root + "/skinned/swing.gr2", models::WriteGlb(models::SwingAnimation("swing", 1)));
    ok &= Save(root + "/skinned/scarecrow.gr2", models::WriteGlb(models::ScarecrowModel()));
    ok &= Save(root + "/skinned/fall.gr2", models::WriteGlb(models::ScarecrowFall("dead", 1)));
    return ok ? 0 : 1;
}
