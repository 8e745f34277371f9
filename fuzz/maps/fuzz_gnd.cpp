// Ground reader on arbitrary bytes: a loaded ground answers every lightmap
// index (and those just outside), every surface and every cell without
// reading outside the file.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "files/formats/gnd_res.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CGndRes ground;
    // The file image is a copy of exactly the input, so the sanitizer sees
    // any read past its end.
    if (!ground.ReadFrom(std::vector<uint8_t>(data, data + size))) return 0;
    uint8_t lightmap[CGndRes::kLightmapBytes];
    for (int64_t i = -1; i <= int64_t(ground.m_lightmapCount); ++i) ground.GetLightmap(int32_t(i), lightmap);
    ground.GetLightmap(INT32_MIN, lightmap);
    uint32_t sum = 0;
    for (uint32_t i = 0; i <= ground.m_surfaceCount; ++i) sum += ground.GetSurface(int32_t(i)).textureIndex;
    // Counts of empty records can be huge: the first rows, columns and names
    // and those at the far ends.
    const auto edges = [](uint32_t count, uint32_t i) { return i < 64 ? i : count - 1 + (i - 64); };
    for (uint32_t r = 0; r < 66; ++r)
        for (uint32_t c = 0; c < 66; ++c)
            sum += uint32_t(ground.GetCell(edges(ground.m_width, c), edges(ground.m_height, r)).surfaces[0]);
    for (uint32_t i = 0; i < 66; ++i) sum += uint32_t(ground.GetTextureName(edges(ground.m_textureCount, i)).size());
    return sum == 0xFFFFFFFF ? 1 : 0;
}
