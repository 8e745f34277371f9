#pragma once
// The small map east of the sample map, where the local world's warp on the
// sample map's east edge leads: a world, its ground and its attribute grid.
#include <vector>

#include "sample_map.h"

namespace sampleworld {

// The map's name, without extension, as the zone server names it.
inline constexpr const char* kSecondMapName = "tarnwick02";

// 16 x 12 cells of a gently sloping dry meadow, all walkable but a stone
// wall, with one model (the mill's tower) and no water.
std::vector<MapFile> SecondMapFiles();

}  // namespace sampleworld
