#include "sample_second_map.h"

#include <cmath>
#include <string>

#include "maps/gat_writer.h"
#include "maps/rsw_writer.h"

namespace sampleworld {
namespace {

constexpr int kWidth = 16;   // cells of the grid; the ground has half as many
constexpr int kHeight = 12;  // in each direction
// Far below every corner (heights grow downwards): no cell is water.
constexpr float kWaterLevel = 20.0f;
// A low stone wall across the middle, open at both ends.
constexpr int kWallRow = 3, kWallFrom = 5, kWallTo = 10;
constexpr int kTowerCellX = 11, kTowerCellZ = 8;
// A pillar of light (effect 715) beside the warp back to the sample map
// (cell (0, 6)), on cell (1, 8); its emitter waits this many frames between
// launches, so it launches once, and the pillar lasts.
constexpr int32_t kWarpPillarEffect = 715;
constexpr int kPillarCellX = 1, kPillarCellZ = 8;
constexpr float kLaunchOnce = 1.0e6f;

// The world's height at grid corner (x, z): a slow rise to the east with a
// ripple (the vertical axis points down).
float CornerHeight(int x, int z) {
    return std::round((0.6f * std::sin(float(z) * 0.5f) - 0.15f * float(x)) * 4.0f) / 4.0f;
}

maps::GatData Grid() {
    maps::GatData grid;
    grid.width = kWidth;
    grid.height = kHeight;
    for (int z = 0; z < kHeight; ++z)
        for (int x = 0; x < kWidth; ++x) {
            maps::GatCell cell;
            SetCornerHeights(cell.heights, CornerHeight, x, z);
            cell.type = z == kWallRow && x >= kWallFrom && x <= kWallTo ? 1 : 0;
            grid.cells.push_back(cell);
        }
    return grid;
}

maps::GndData Ground() {
    maps::GndData g;
    g.width = kWidth / 2;
    g.height = kHeight / 2;
    g.zoom = 10.0f;
    g.textures = {"tarnwick\\grass_01.bmp", "tarnwick\\path_01.bmp"};
    const uint16_t lightmaps[] = {maps::AddPackedLightmap(g, Shade(120, 32, 32, 8)),
                                  maps::AddPackedLightmap(g, Shade(150, 24, 16, 0))};
    for (uint32_t z = 0; z < g.height; ++z)
        for (uint32_t x = 0; x < g.width; ++x) {
            // A path along the middle row, grass elsewhere; a surface per tile.
            const uint16_t kind = z == g.height / 2 ? 1 : 0;
            maps::GndSurface surface;
            const float uv[8] = {0, 0, 1, 0, 0, 1, 1, 1};
            std::copy(uv, uv + 8, surface.uv);
            surface.textureIndex = kind;
            surface.lightmapIndex = lightmaps[kind];
            g.surfaces.push_back(surface);
            maps::GndCell cell;
            SetCornerHeights(cell.heights, CornerHeight, int(x) * 2, int(z) * 2, 2);
            cell.surfaces[0] = int32_t(g.surfaces.size() - 1);
            g.cells.push_back(cell);
        }
    return g;
}

maps::RswData World() {
    maps::RswData w = MapWorldFiles(kSecondMapName, kWidth, kHeight);
    w.waterLevel = kWaterLevel;
    // No cell is water, but the map still loads its water type's frames:
    // the pond's, which the world has.
    w.waterType = kSampleWaterType;
    w.lightLongitude = 120;
    w.lightLatitude = 40;
    w.diffuse[1] = 0.9f;
    w.diffuse[2] = 0.75f;
    w.ambient[0] = w.ambient[1] = w.ambient[2] = 0.4f;

    maps::RswObject tower;
    tower.type = 1;
    tower.model.name = "hollow_tower";
    tower.model.animType = 2;
    tower.model.animSpeed = 0.5f;
    tower.model.modelFile = "tarnwick\\windmill.rsm";
    tower.model.nodeName = "tower";
    // Cell (x, z) has its centre at (5x - 37.5, 5z - 27.5).
    tower.model.position[0] = 5.0f * kTowerCellX - 37.5f;
    tower.model.position[1] = (CornerHeight(kTowerCellX, kTowerCellZ) + CornerHeight(kTowerCellX + 1, kTowerCellZ + 1)) / 2;
    tower.model.position[2] = 5.0f * kTowerCellZ - 27.5f;
    tower.model.rotation[1] = -20.0f;
    w.objects.push_back(tower);

    maps::RswObject pillar;
    pillar.type = 4;
    pillar.effect.name = "warp_pillar";
    pillar.effect.position[0] = 5.0f * kPillarCellX - 37.5f;
    pillar.effect.position[1] = (CornerHeight(kPillarCellX, kPillarCellZ) + CornerHeight(kPillarCellX + 1, kPillarCellZ + 1)) / 2;
    pillar.effect.position[2] = 5.0f * kPillarCellZ - 27.5f;
    pillar.effect.kind = kWarpPillarEffect;
    pillar.effect.value = kLaunchOnce;
    w.objects.push_back(pillar);
    return w;
}

}  // namespace

std::vector<MapFile> SecondMapFiles() {
    const std::string base = std::string("data\\") + kSecondMapName;
    return {
        {base + ".rsw", maps::WriteRsw(World())},
        {base + ".gnd", maps::WriteGnd(Ground())},
        {base + ".gat", maps::WriteGat(Grid())},
    };
}

}  // namespace sampleworld
