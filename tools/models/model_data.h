#pragma once
// What the model writers write: the fields of map models and of
// vertex-animated models, in the order of their files.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace models {

using Vec3 = std::array<float, 3>;

struct TexVertex {
    uint32_t color = 0xFFFFFFFF;
    float u = 0, v = 0;
};

struct Face {
    std::array<uint16_t, 3> vertex{};
    std::array<uint16_t, 3> texVertex{};
    uint16_t texture = 0;
    int32_t twoSided = 0;
    int32_t smoothGroup = 0;
};

struct RotKey {
    int32_t frame = 0;
    float x = 0, y = 0, z = 0, w = 1;
};

struct PosKey {
    int32_t frame = 0;
    float x = 0, y = 0, z = 0;
};

struct VolumeBox {
    Vec3 size{}, position{}, rotation{};
    int32_t flag = 0;
};

struct RsmNode {
    std::string name, parent;
    std::vector<int32_t> textures;
    std::array<float, 12> offset{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    Vec3 position{}, axis{0, 1, 0}, scale{1, 1, 1};
    float angle = 0;
    std::vector<Vec3> vertices;
    std::vector<TexVertex> texVertices;
    std::vector<Face> faces;
    std::vector<RotKey> rotKeys;
    std::vector<PosKey> posKeys;  // written from version 1.5 on
};

struct RsmModel {
    uint8_t major = 1, minor = 5;
    int32_t animLength = 0, shadeType = 1;
    uint8_t alpha = 255;  // written from version 1.4 on
    std::vector<std::string> textures;
    std::string mainNode;
    std::vector<RsmNode> nodes;
    std::vector<PosKey> mainPosKeys;  // written before version 1.5
    int32_t volumeBoxCount = -1;  // -1: the number of boxes
    std::vector<VolumeBox> volumeBoxes;  // written from version 1.2 on
};

struct RsxNode {
    uint32_t leadCheck = 0x12345678, tailCheck = 0x12345678;
    std::string name, parent;
    std::vector<int32_t> textures;
    std::vector<std::vector<Vec3>> frames;  // one vertex set per frame
    bool shared = false;
    std::vector<std::vector<TexVertex>> texFrames;  // one set, or one per frame
    std::vector<Face> faces;
};

struct RsxModel {
    char magic[4] = {'G', 'R', 'S', 'X'};
    uint8_t major = 1, minor = 4;
    float headerFloat = 1.0f;
    Vec3 headerVector{};
    uint32_t word0 = 255, word1 = 2, word3 = 0;
    int32_t frameCount = 1;
    std::vector<std::string> textures;
    std::string mainNode;
    std::vector<RsxNode> nodes;
};

} // namespace models
