#pragma once
// Image-layer files: version (f32), checksum, the last layer index, then per
// layer its actions, per action its motions of priority, x and y offset.
#include <cstdint>
#include <vector>

namespace clips {

struct ImfMotion {
    int32_t priority = 0;
    int32_t x = 0;
    int32_t y = 0;
};

struct ImfFile {
    float version = 1.1f;
    uint32_t checksum = 0;
    // layers[l][a][m]
    std::vector<std::vector<std::vector<ImfMotion>>> layers;
};

// The last layer index is layers.size() - 1.
std::vector<uint8_t> WriteImf(const ImfFile& file);

} // namespace clips
