#pragma once
// Writes world files of every version up to 2.1: the header fields the
// version carries, the object list and, for 2.1, the model quad tree.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace maps {

struct RswModel {
    std::string name;  // from 1.3, with the three values after it
    int32_t animType = 0;
    float animSpeed = 1.0f;
    int32_t blockType = 0;
    std::string modelFile;
    std::string nodeName;
    float position[3] = {};
    float rotation[3] = {};  // degrees
    float scale[3] = {1, 1, 1};
};

struct RswSound {
    std::string name;
    std::string waveFile;
    float position[3] = {};
    float value0 = 0;
    int32_t value1 = 0;
    int32_t value2 = 0;
    float value3 = 0;
    float last = 4.0f;  // written from major 2 only
};

struct RswEffect {
    std::string name;
    float position[3] = {};
    int32_t kind = 0;
    float value = 0;
    float params[4] = {};
};

// One entry of the object list: the record of its type is written (types 1,
// 3 and 4); for any other type the raw bytes are.
struct RswObject {
    uint32_t type = 1;
    RswModel model;
    RswSound sound;
    RswEffect effect;
    std::vector<uint8_t> raw;  // type 2: 108 bytes
};

struct RswData {
    uint8_t major = 2;
    uint8_t minor = 1;
    std::string fileName;
    std::string groundFile;
    std::string attrFile;
    std::string sourceFile;
    float waterLevel = 0;
    int32_t waterType = 0;
    float waveHeight = 1.0f;
    float waveSpeed = 2.0f;
    float wavePitch = 50.0f;
    int32_t waterAnimSpeed = 3;
    int32_t lightLongitude = 45;
    int32_t lightLatitude = 45;
    float diffuse[3] = {1, 1, 1};
    float ambient[3] = {0.3f, 0.3f, 0.3f};
    int32_t groundLimits[4] = {-500, 500, -500, 500};
    std::vector<RswObject> objects;
    // Version 2.1: 1365 nodes of 12 floats (minimum corner, maximum corner,
    // third vector, centre) in stored order; empty writes the tree of
    // MakeQuadTree over the ground limits.
    std::vector<std::array<float, 12>> quadTree;
};

// The nodes of a depth-5 tree over x in [minX, maxX] and z in [minZ, maxZ]
// with heights minY..maxY, a node then its four children (low x low z, high
// x low z, low x high z, high x high z); the third vector is the half size.
std::vector<std::array<float, 12>> MakeQuadTree(float minX, float maxX, float minZ, float maxZ, float minY,
                                                float maxY);

std::vector<uint8_t> WriteRsw(const RswData& world);

} // namespace maps
