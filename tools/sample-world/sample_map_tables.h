#pragma once
// The sample world's camera, fog and world-map tables for its map:
// "data/ViewPointTable.txt", "data/fogParameterTable.txt" and
// "data/mapPosTable.txt".
#include <vector>

#include "map_table_writer.h"
#include "sample_world.h"

namespace sampleworld {

// The rows the files hold (the tests read them back against these).
tables::MapValueRow SampleViewPoint();
tables::MapValueRow SampleFog();
std::vector<tables::MapPosRow> SampleMapPositions();

std::vector<SampleFile> SampleMapTables();

}  // namespace sampleworld
