#pragma once
// Writes ground files: version 1.7 with plain lightmaps, 1.8 and later with
// lightmap index records and packed blocks.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace maps {

// 64 intensities, then 64 red, green, blue triples of an 8 x 8 lightmap.
using Lightmap = std::array<uint8_t, 256>;
// 64 values of 5 bits (0..31) in stored order.
using PackedBlock = std::array<uint8_t, 64>;

struct GndSurface {
    float uv[8] = {};
    uint16_t textureIndex = 0;
    uint16_t lightmapIndex = 0;
    uint8_t colour[4] = {255, 255, 255, 255};
};

struct GndCell {
    float heights[4] = {};
    int32_t surfaces[3] = {-1, -1, -1};  // top, then the two side faces
};

struct GndData {
    uint8_t major = 1;
    uint8_t minor = 8;
    uint32_t width = 0;
    uint32_t height = 0;
    float zoom = 10.0f;
    uint32_t nameLength = 80;
    std::vector<std::string> textures;
    std::vector<Lightmap> lightmaps;                 // 1.7
    std::vector<std::array<int32_t, 4>> lightmapIndex;  // 1.8 on: block numbers
    std::vector<PackedBlock> blocks;                 // 1.8 on
    std::vector<GndSurface> surfaces;
    std::vector<GndCell> cells;  // written as given, whatever the size says
};

// Adds `lightmap` as four packed blocks and one index record (each value
// loses its low three bits) and returns the record's index.
uint16_t AddPackedLightmap(GndData& ground, const Lightmap& lightmap);

std::vector<uint8_t> WriteGnd(const GndData& ground);

} // namespace maps
