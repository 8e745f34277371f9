#pragma once
// The sample map of the sample world: a world, its ground and its attribute
// grid, generated from a few formulas.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "maps/gnd_writer.h"
#include "maps/rsw_writer.h"

namespace sampleworld {

// The map's name, without extension, as the zone server names it.
inline constexpr const char* kSampleMapName = "tarnwick01";
// The pond's water type: it picks the water frames' names.
inline constexpr int kSampleWaterType = 1;

struct MapFile {
    std::string archiveName;  // "data\tarnwick01.rsw" and the like
    std::vector<uint8_t> bytes;
};

// The world (version 2.1), ground (1.8, packed lightmaps) and attribute grid
// of the sample map: 24 x 16 cells of rolling heights with a pond, a ridge
// of closed cells, a model, a sound and an effect; then the files of the
// small map east of it (sample_second_map.h).
std::vector<MapFile> SampleMapFiles();

// A world of a map of width x height cells: its ground, grid and source
// files by the map's name, and the ground limits of the cells (5 units each).
maps::RswData MapWorldFiles(const std::string& name, int width, int height);

// The four corner heights of the cell at grid corner (x, z), `step` corners
// wide, in the order the grid and ground files keep them.
void SetCornerHeights(float (&heights)[4], const std::function<float(int, int)>& corner, int x, int z, int step = 1);

// A lightmap that shades from `dark` in one corner to full light.
maps::Lightmap Shade(uint8_t dark, uint8_t red, uint8_t green, uint8_t blue);

}  // namespace sampleworld
