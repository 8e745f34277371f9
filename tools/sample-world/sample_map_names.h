#pragma once
// The display names of the sample world's maps: the map-name table
// "data\mapNameTable.txt" that the character windows read a map's name from.
#include <string>
#include <utility>
#include <vector>

#include "sample_world.h"

namespace sampleworld {

// (world file name, display name) of every map the sample world has.
std::vector<std::pair<std::string, std::string>> SampleMapNames();

// The table file, below the world folder as "data/mapNameTable.txt".
std::vector<SampleFile> SampleMapNameTables();

}  // namespace sampleworld
