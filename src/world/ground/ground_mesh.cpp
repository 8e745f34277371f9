/*
 * Turns a ground file into a grid of tiles with lit surfaces, then answers queries about heights,
 * colours and cell corners. Build sizes the grid, makes the lightmaps, lays the surfaces and
 * lights them last, because the lighting reads the tiles and normals that the laying fills. Each
 * tile covers two by two attribute cells, so cell lookups halve their coordinates before going
 * through the bounds-checked tile lookup.
 */
#include "world/ground/ground_mesh.h"

#include <algorithm>
#include <limits>

#include "files/formats/gnd_res.h"
#include "world/ground/ground_normals.h"

namespace {

constexpr float kNoLowest = 999999.0f;
constexpr float kNoHighest = -999999.0f;
constexpr std::array<uint8_t, 3> kWhite{255, 255, 255};

// A grid side as the file gives it; one so long that twice its cells would
// not fit a signed count is taken as no grid at all.
int32_t GridSide(uint32_t side) {
    // A side of 536870911 passes; 536870912 becomes 0, which makes SetSize drop the whole grid.
    return side > uint32_t(std::numeric_limits<int32_t>::max() / 4) ? 0 : int32_t(side);
}

// The vertical axis points down, so `lowest` is the smallest y and thus the highest point in the
// world. A tile without a top leaves both values alone.
void WidenByTop(const C3dGroundTile& tile, float& lowest, float& highest) {
    if (!tile.top) return;
    for (const C3dGroundVertex& v : tile.top->v) {
        lowest = std::min(lowest, v.y);
        highest = std::max(highest, v.y);
    }
}

} // namespace

void C3dGround15::SetSize(int32_t width, int32_t height) {
    Clear();
    // A grid without cells along one side has none at all: its other side,
    // however long a file makes it, is then never walked row by row.
    const bool empty = width <= 0 || height <= 0;
    m_width = empty ? 0 : width;
    m_height = empty ? 0 : height;
    // For 3 x 2 tiles this gives 6 tiles and 24 cell colours, white until they are computed.
    const size_t tiles = size_t(m_width) * size_t(m_height);
    m_tiles.resize(tiles);
    m_cellColors.assign(4 * tiles, {1.0f, 1.0f, 1.0f});
    m_waterFrame = 0;
    m_wavePhase = 0;
}

void C3dGround15::Clear() {
    m_surfaces.clear();
    m_cellColors.clear();
    m_tiles.clear();
}

void C3dGround15::Build(const CGndRes& ground, const C3dVector& lightDir, const C3dVector& diffuse,
                        const C3dVector& ambient) {
    m_loaded = ground.m_isLoaded ? 1 : 0;
    SetSize(GridSide(ground.m_width), GridSide(ground.m_height));
    m_tileSize = ground.m_zoom;
    m_lightmaps.Build(ground);
    m_surfaces.assign(ground.m_surfaceCount, C3dGroundSurface{});
    const std::vector<C3dTileNormals> normals = BuildSurfaces(ground);
    LightSurfaces(normals, {lightDir, diffuse, ambient});
}

const C3dGroundTile* C3dGround15::Tile(int32_t tx, int32_t tz) const {
    if (tx < 0 || tz < 0 || tx >= m_width || tz >= m_height) return nullptr;
    return &m_tiles[size_t(tx) + size_t(tz) * size_t(m_width)];
}

const C3dGroundTile* C3dGround15::CellTile(int32_t cx, int32_t cz) const {
    // Tested before halving: -1 / 2 truncates to 0 and would pass as the first tile.
    if (cx < 0 || cz < 0) return nullptr;
    return Tile(cx / 2, cz / 2);
}

void C3dGround15::GetTileHeightRange(int32_t tx, int32_t tz, float& lowest, float& highest) const {
    const C3dGroundTile* tile = Tile(tx, tz);
    if (!tile) {
        lowest = highest = 0;
        return;
    }
    lowest = kNoLowest;
    highest = kNoHighest;
    WidenByTop(*tile, lowest, highest);
}

void C3dGround15::GetRectHeightRange(int32_t x0, int32_t z0, int32_t x1, int32_t z1, float& lowest,
                                     float& highest) const {
    // With both corners on the grid every tile between them is too, so the loop dereferences
    // without a check. A rectangle one tile wide or deep also yields 0.
    if (!Tile(x0, z0) || !Tile(x1, z1) || x0 >= x1 || z0 >= z1) {
        lowest = highest = 0;
        return;
    }
    lowest = kNoLowest;
    highest = kNoHighest;
    for (int32_t z = z0; z <= z1; ++z)
        for (int32_t x = x0; x <= x1; ++x) WidenByTop(*Tile(x, z), lowest, highest);
}

std::array<uint8_t, 3> C3dGround15::GetTileColorAt(float x, float z) const {
    int32_t tx = 0, tz = 0;
    WorldToTile(x, z, tx, tz);
    const C3dGroundTile* tile = Tile(tx, tz);
    return tile ? tile->color : kWhite;
}

bool C3dGround15::GetCellCorners(C3dVector corners[4], int32_t cx, int32_t cz) const {
    const C3dGroundTile* tile = CellTile(cx, cz);
    if (!tile || !tile->top) return false;
    for (int k = 0; k < 4; ++k) {
        const C3dGroundVertex& v = tile->top->v[size_t(k)];
        corners[k] = {v.x, v.y, v.z};
    }
    GetCellCornerHeights(corners, cx, cz);
    return true;
}
