#pragma once
// Writes skinned model files and single-animation files: glTF 2.0 binary
// bytes (a JSON chunk and a binary chunk) written here directly, with
// textures as PNG images inside the file.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "models/model_data.h"

namespace models {

using Quat = std::array<float, 4>;  // x, y, z, w

struct GlbBone {
    std::string name;
    int parent = -1;
    Vec3 translation{};
    Quat rotation{0, 0, 0, 1};
};

struct GlbVertex {
    Vec3 position{};
    Vec3 normal{0, 1, 0};
    std::array<float, 2> uv{};
    std::array<uint8_t, 4> joints{};
    std::array<float, 4> weights{1, 0, 0, 0};
};

struct GlbPrimitive {
    std::vector<uint16_t> indices;
    int material = -1;
};

struct GlbMesh {
    std::string name;
    std::vector<GlbVertex> vertices;
    std::vector<GlbPrimitive> primitives;
    bool skinned = true;  // joints and weights written, the node uses the skin
};

struct GlbImage {
    std::string name;
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    bool png = true;  // false: bytes that are no image at all
};

struct GlbMaterial {
    std::string name;
    int texture = -1;  // index in the images (one texture per image)
};

struct GlbChannel {
    std::string bone;
    std::vector<float> times;
    std::vector<Quat> rotations;   // empty: no rotation channel
    std::vector<Vec3> translations;  // empty: no translation channel
};

struct GlbAnimation {
    std::string name;
    std::vector<GlbChannel> channels;
};

struct GlbModel {
    std::vector<GlbBone> bones;  // parents first; one skin when not empty
    std::vector<GlbMesh> meshes;
    std::vector<GlbImage> images;
    std::vector<GlbMaterial> materials;
    std::vector<GlbAnimation> animations;
    std::string externalBufferUri;  // not empty: a second buffer naming an outside file
};

std::vector<uint8_t> WriteGlb(const GlbModel& model);

// An 8-bit RGBA PNG file of the pixels.
std::vector<uint8_t> WritePng(int width, int height, const std::vector<uint8_t>& rgba);

// The guild flag: a pole bone and a cloth bone, a textured cloth of two
// triangles and a pole triangle that follows the pole alone; its one
// animation swings the cloth.
GlbModel GuildFlagModel();
// A file of the flag's bones holding one animation that swings the cloth.
GlbModel SwingAnimation(const std::string& name, float seconds);

// The scarecrow: a root and a body bone, a post with a crossbar and a head,
// drawn twice: its front in straw yellow, its back in dark brown (one mesh
// each, facing +z and -z), so a turn shows which side faces the eye.
GlbModel ScarecrowModel();
// A file of the scarecrow's bones holding one animation that tips the body
// over onto its side in `seconds`.
GlbModel ScarecrowFall(const std::string& name, float seconds);

} // namespace models
