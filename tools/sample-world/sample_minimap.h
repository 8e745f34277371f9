#pragma once
// The minimap's pictures: the overview of the sample map, the player's
// arrow, the boss mark and the four edge arrows of quest marks.
#include <vector>

#include "sample_world.h"

namespace sampleworld {

// The overview picture's colour (0xRRGGBB) where no feature is drawn.
constexpr uint32_t kOverviewColour = 0x4E8F5A;

std::vector<SampleFile> SampleMinimapPictures();

}  // namespace sampleworld
