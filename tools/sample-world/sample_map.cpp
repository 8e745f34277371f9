#include "sample_map.h"

#include <cmath>

#include "maps/gat_writer.h"
#include "maps/gnd_writer.h"
#include "maps/rsw_writer.h"
#include "sample_map_sounds.h"
#include "sample_second_map.h"

namespace sampleworld {
namespace {

constexpr int kWidth = 24;   // cells of the grid; the ground has half as many
constexpr int kHeight = 16;  // in each direction (its cells are twice as big)
constexpr float kWaterLevel = 1.5f;
// The waves lift and lower the water by this much: enough to move the shore,
// too little to reach the middle of a walkable cell beside the pond (the
// ground's tiles are coarser than the grid's cells).
constexpr float kWaveHeight = 0.25f;
// The mill's cell: on the pond's dry south-west shore, across the water from
// the cells where a character enters and walks.
constexpr int kMillCellX = 2, kMillCellZ = 14;
// The map's lasting effect by id: the pond's waterfall. Its emitter waits
// this many frames between launches, so it launches once.
constexpr int32_t kPondWaterfallEffect = 349;
constexpr float kLaunchOnce = 1.0e6f;
// The fog field drifting over the pond, by id.
constexpr int32_t kPondFogEffect = 229;

// Terrain height at grid corner (x, z) as the world reads it: the vertical
// axis points down, so a larger height lies lower. Two gentle waves and a
// pond hollow sunk around corner (6, 10).
float CornerHeight(int x, int z) {
    const float wave = 3.0f * std::sin(float(x) * 0.45f) + 2.0f * std::cos(float(z) * 0.6f);
    const float dx = float(x - 6), dz = float(z - 10);
    const float hollow = std::max(0.0f, 6.0f - std::sqrt(dx * dx + dz * dz)) * 1.5f;
    return std::round((hollow - wave) * 4.0f) / 4.0f;
}

// The height at the centre of grid cell (x, z): the mean of its corners.
float CellCentreHeight(int x, int z) {
    return (CornerHeight(x, z) + CornerHeight(x + 1, z) + CornerHeight(x, z + 1) + CornerHeight(x + 1, z + 1)) / 4.0f;
}

// 0 walkable; 1 closed (the ridge along column 16, with a gap); 3 water: a
// cell whose deepest corner lies below the still water's surface.
int32_t CellType(int x, int z, float deepest) {
    if (x == 16 && (z < 6 || z > 8)) return 1;
    return deepest > kWaterLevel ? 3 : 0;
}

maps::GatData Grid() {
    maps::GatData grid;
    grid.width = kWidth;
    grid.height = kHeight;
    for (int z = 0; z < kHeight; ++z)
        for (int x = 0; x < kWidth; ++x) {
            maps::GatCell cell;
            SetCornerHeights(cell.heights, CornerHeight, x, z);
            const float deepest = std::max(std::max(cell.heights[0], cell.heights[1]),
                                           std::max(cell.heights[2], cell.heights[3]));
            cell.type = CellType(x, z, deepest);
            grid.cells.push_back(cell);
        }
    return grid;
}

}  // namespace

maps::RswData MapWorldFiles(const std::string& name, int width, int height) {
    maps::RswData w;
    w.groundFile = name + ".gnd";
    w.attrFile = name + ".gat";
    w.sourceFile = name + ".src";
    w.groundLimits[0] = -(width * 5 / 2);
    w.groundLimits[1] = width * 5 / 2;
    w.groundLimits[2] = -(height * 5 / 2);
    w.groundLimits[3] = height * 5 / 2;
    return w;
}

void SetCornerHeights(float (&heights)[4], const std::function<float(int, int)>& corner, int x, int z, int step) {
    heights[0] = corner(x, z);
    heights[1] = corner(x + step, z);
    heights[2] = corner(x, z + step);
    heights[3] = corner(x + step, z + step);
}

maps::Lightmap Shade(uint8_t dark, uint8_t red, uint8_t green, uint8_t blue) {
    maps::Lightmap lm{};
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const int p = y * 8 + x;
            lm[size_t(p)] = uint8_t(dark + (255 - dark) * (x + y) / 14);
            lm[size_t(64 + 3 * p)] = uint8_t(red * (x + 1) / 8);
            lm[size_t(65 + 3 * p)] = uint8_t(green * (y + 1) / 8);
            lm[size_t(66 + 3 * p)] = blue;
        }
    return lm;
}

namespace {

maps::GndData Ground() {
    maps::GndData g;
    g.width = kWidth / 2;
    g.height = kHeight / 2;
    g.zoom = 10.0f;
    g.textures = {"tarnwick\\grass_01.bmp", "tarnwick\\path_01.bmp", "tarnwick\\cliff_01.bmp"};
    const uint16_t lightmaps[] = {
        maps::AddPackedLightmap(g, Shade(96, 40, 24, 0)),
        maps::AddPackedLightmap(g, Shade(160, 0, 16, 32)),
        maps::AddPackedLightmap(g, Shade(64, 24, 24, 24)),
    };
    maps::GndSurface kinds[3];
    for (uint16_t texture = 0; texture < 3; ++texture) {
        maps::GndSurface& s = kinds[texture];
        const float uv[8] = {0, 0, 1, 0, 0, 1, 1, 1};
        std::copy(uv, uv + 8, s.uv);
        s.textureIndex = texture;
        s.lightmapIndex = lightmaps[texture];
    }
    // Every tile face has a surface of its own: the ground lays each
    // surface where the face using it lies.
    const auto addSurface = [&g](const maps::GndSurface& kind) {
        g.surfaces.push_back(kind);
        return int32_t(g.surfaces.size() - 1);
    };
    for (uint32_t z = 0; z < g.height; ++z)
        for (uint32_t x = 0; x < g.width; ++x) {
            maps::GndCell cell;
            SetCornerHeights(cell.heights, CornerHeight, int(x) * 2, int(z) * 2, 2);
            cell.surfaces[0] = addSurface(kinds[x == 8 ? 2 : (z == 4 ? 1 : 0)]);
            // A cliff face on the ridge's side.
            cell.surfaces[1] = x == 8 ? addSurface(kinds[2]) : -1;
            g.cells.push_back(cell);
        }
    return g;
}

// An effect by id standing on the centre of cell (x, z), launched once as
// the user comes near.
maps::RswObject LaunchedOnceAtCell(const char* name, int32_t kind, int x, int z) {
    maps::RswObject placed;
    placed.type = 4;
    placed.effect.name = name;
    placed.effect.position[0] = 5.0f * float(x) - 57.5f;
    placed.effect.position[1] = CellCentreHeight(x, z);
    placed.effect.position[2] = 5.0f * float(z) - 37.5f;
    placed.effect.kind = kind;
    placed.effect.value = kLaunchOnce;
    return placed;
}

maps::RswData World() {
    maps::RswData w = MapWorldFiles(kSampleMapName, kWidth, kHeight);
    w.waterLevel = kWaterLevel;
    w.waterType = kSampleWaterType;
    w.waveHeight = kWaveHeight;
    w.waveSpeed = 1.5f;
    w.wavePitch = 40.0f;
    w.waterAnimSpeed = 3;
    w.lightLongitude = 60;
    w.lightLatitude = 50;
    w.diffuse[0] = 1.0f;
    w.diffuse[1] = 0.95f;
    w.diffuse[2] = 0.85f;
    w.ambient[0] = w.ambient[1] = 0.35f;
    w.ambient[2] = 0.4f;

    maps::RswObject mill;
    mill.type = 1;
    mill.model.name = "tarnwick_mill";
    mill.model.animType = 2;
    mill.model.animSpeed = 1.0f;
    mill.model.modelFile = "tarnwick\\windmill.rsm";
    mill.model.nodeName = "tower";
    // Cell (x, z) has its centre at (5x - 57.5, 5z - 37.5).
    const float millX = 5.0f * kMillCellX - 57.5f, millZ = 5.0f * kMillCellZ - 37.5f;
    const float millY = CellCentreHeight(kMillCellX, kMillCellZ);
    mill.model.position[0] = millX;
    mill.model.position[1] = millY;
    mill.model.position[2] = millZ;
    mill.model.rotation[1] = 30.0f;
    w.objects.push_back(mill);

    maps::RswObject brook;
    brook.type = 3;
    brook.sound.name = "pond_frogs";
    brook.sound.waveFile = kPondFrogsWave;
    // On the water over the hollow's centre, corner (6, 10).
    brook.sound.position[0] = -30.0f;
    brook.sound.position[1] = kWaterLevel;
    brook.sound.position[2] = 10.0f;
    brook.sound.value0 = 0.8f;   // volume
    brook.sound.value1 = 80;     // width
    brook.sound.value2 = 60;     // height
    brook.sound.value3 = 120.0f; // range
    brook.sound.last = 4.0f;
    w.objects.push_back(brook);

    maps::RswObject creak;
    creak.type = 3;
    creak.sound.name = "mill_wheel";
    creak.sound.waveFile = kMillCreakWave;
    // Around the mill, heard from the pond's far shore; every 3 seconds.
    creak.sound.position[0] = millX;
    creak.sound.position[1] = millY;
    creak.sound.position[2] = millZ;
    creak.sound.value0 = 1.0f;    // volume
    creak.sound.value1 = 20;      // width
    creak.sound.value2 = 20;      // height
    creak.sound.value3 = 120.0f;  // range
    creak.sound.last = 3.0f;
    w.objects.push_back(creak);

    maps::RswObject lamp;
    lamp.type = 4;
    lamp.effect.name = "mill_lantern";
    // By the mill's door, outside its wall, hung 3 above the ground there.
    lamp.effect.position[0] = millX + 6.0f;
    lamp.effect.position[1] = CellCentreHeight(kMillCellX + 1, kMillCellZ) - 3.0f;
    lamp.effect.position[2] = millZ;
    lamp.effect.kind = 44;
    lamp.effect.value = 1.0f;
    w.objects.push_back(lamp);

    // A waterfall tumbling into the pond over its north-east rim (dry cell
    // (14, 2), the water west of it), away from the keeper, the start and
    // the mill; launched once as the user comes near (it lasts), squeezed to
    // a tenth of its height.
    maps::RswObject fall = LaunchedOnceAtCell("pond_waterfall", kPondWaterfallEffect, 14, 2);
    fall.effect.params[0] = 100.0f;
    w.objects.push_back(fall);

    // --- the map-placed floors: the effect-tool data tunes them in this order ---
    const auto place = [&w](const char* name, int kind, int cellX, int cellZ, float lift) {
        maps::RswObject placed;
        placed.type = 4;
        placed.effect.name = name;
        placed.effect.position[0] = 5.0f * float(cellX) - 57.5f;
        placed.effect.position[1] = CellCentreHeight(cellX, cellZ) - lift;
        placed.effect.position[2] = 5.0f * float(cellZ) - 37.5f;
        placed.effect.kind = kind;
        placed.effect.value = 1.0f;
        w.objects.push_back(placed);
    };
    place("mill_chimney", 974, kMillCellX, kMillCellZ, 18.0f);  // smoke over the mill's roof
    place("mill_floor", 1025, 1, 11, 0.0f);                    // a magic floor on the dry ground north of the mill
    place("meadow_rings", 1024, 3, 1, 0.0f);                   // chain rings on the open meadow north of the pond
    // --- end of the map-placed floors ---
    // --- the drifting fog over the pond ---
    // A fog field (effect 229, by id) placed over the pond's hollow and
    // launched once as the user comes near (after the floors, which the
    // effect-tool data tunes by their place); its puffs drift round the user.
    w.objects.push_back(LaunchedOnceAtCell("pond_fog", kPondFogEffect, 6, 10));
    // --- end of the drifting fog over the pond ---
    return w;
}

}  // namespace

std::vector<MapFile> SampleMapFiles() {
    const std::string base = std::string("data\\") + kSampleMapName;
    const std::vector<uint8_t> world = maps::WriteRsw(World());
    std::vector<MapFile> files = {
        {base + ".rsw", world},
        {base + ".gnd", maps::WriteGnd(Ground())},
        {base + ".gat", maps::WriteGat(Grid())},
    };
    for (MapFile& file : SecondMapFiles()) files.push_back(std::move(file));  // the map east of it
    return files;
}

}  // namespace sampleworld
