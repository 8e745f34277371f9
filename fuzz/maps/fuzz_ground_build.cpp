// Ground mesh build over arbitrary ground files: every surface, lightmap and
// texture number the file gives is laid, lit and asked about (tile heights,
// rectangles, colours by position, cell corners and cell colours) around and
// beyond the grid's edges without touching memory outside it.
#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <vector>

#include "files/formats/gat_res.h"
#include "files/formats/gnd_res.h"
#include "render/render_system.h"
#include "render/tex_mgr.h"
#include "world/ground/ground_mesh.h"

namespace {

// Tile numbers along one side: the first few, those around the far edge and
// far outside.
std::vector<int32_t> Probes(int32_t side) {
    std::vector<int32_t> out = {-1, -100000, side + 100000};
    for (int32_t i = 0; i < 4; ++i) out.push_back(i);
    for (int32_t i = -2; i <= 2; ++i) out.push_back(side + i);
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static RenderSystem* render = new RenderSystem;  // the texture cache, for the whole run
    (void)render;
    CGndRes file;
    if (!file.ReadFrom(std::vector<uint8_t>(data, data + size))) return 0;

    C3dGround15 ground;
    ground.Build(file, {0.3f, 0.8f, -0.5f}, {1, 0.9f, 0.8f}, {0.3f, 0.3f, 0.3f});
    // An attribute grid of the ground's cells, all at the same height.
    C3dAttr attr;
    attr.m_width = std::min(2 * ground.m_width, 64);
    attr.m_height = std::min(2 * ground.m_height, 64);
    attr.m_cells.assign(size_t(attr.m_width) * size_t(attr.m_height), CAttrCell{-1, -1, -1, -1, 0});
    ground.m_attr = &attr;
    ground.ComputeCellColors();

    float sum = 0, lowest = 0, highest = 0, r = 0, g = 0, b = 0;
    const std::vector<int32_t> xs = Probes(ground.m_width), zs = Probes(ground.m_height);
    for (int32_t z : zs) {
        for (int32_t x : xs) {
            ground.GetTileHeightRange(x, z, lowest, highest);
            ground.GetRectHeightRange(0, 0, x, z, lowest, highest);
            sum += lowest + highest;
            C3dVector corners[4];
            if (ground.GetCellCorners(corners, 2 * x + 1, 2 * z)) sum += corners[3].y;
            ground.GetCellColor(2 * x + 1, 2 * z + 1, r, g, b);
            sum += r + g + b + float(ground.GetCellLightmapColor(2 * x, 2 * z + 1) & 0xFF);
            const float wx = float(x) * ground.m_tileSize, wz = float(z) * ground.m_tileSize;
            sum += float(ground.GetTileColorAt(wx, wz)[0]);
        }
    }
    for (const C3dGroundSurface& s : ground.m_surfaces) sum += float(s.v[3].color & 0xFF) + s.v[0].lightmapU;
    g_texMgr->ReleaseAll();
    return sum == 1.5f ? 1 : 0;
}
