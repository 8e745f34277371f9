#include "sample_map_tables.h"

#include <string>

#include "sample_map.h"

namespace sampleworld {

namespace {

std::string WorldFile() { return std::string(kSampleMapName) + ".rsw"; }

}  // namespace

// Zoom 230 to 400 starting at 300, any turn starting at 0, pitch -25 to
// -65 starting at -45: the camera the game starts with anyway.
tables::MapValueRow SampleViewPoint() {
    return {WorldFile(), {"230", "170", "300", "-180", "180", "0", "-25", "-65", "-45"}};
}

// A light haze: near and far as fractions of the view depth, the colour
// (0xAARRGGBB) and the density.
tables::MapValueRow SampleFog() { return {WorldFile(), {"0.3", "1.0", "0xFFC8D8E8", "0.2"}}; }

std::vector<tables::MapPosRow> SampleMapPositions() { return {{0, kSampleMapName, 120, 80, 200, 150}}; }

std::vector<SampleFile> SampleMapTables() {
    return {{"data/ViewPointTable.txt", tables::WriteMapValueTable({SampleViewPoint()})},
            {"data/fogParameterTable.txt", tables::WriteMapValueTable({SampleFog()})},
            {"data/mapPosTable.txt", tables::WriteMapPosTable(1, SampleMapPositions())}};
}

}  // namespace sampleworld
