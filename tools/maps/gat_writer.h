#pragma once
// Writes attribute-grid files: a header, then width x height cells of four
// corner heights and a cell type, row by row.
#include <cstdint>
#include <vector>

namespace maps {

struct GatCell {
    float heights[4] = {};  // (low x, low z), (high x, low z), (low x, high z), (high x, high z)
    int32_t type = 0;
};

struct GatData {
    uint8_t major = 1;
    uint8_t minor = 2;
    int32_t width = 0;
    int32_t height = 0;
    std::vector<GatCell> cells;  // written as given, whatever the size says
};

std::vector<uint8_t> WriteGat(const GatData& grid);

} // namespace maps
