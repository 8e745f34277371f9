#pragma once
// The sample world's second interface skin, "Dusk": the frame bars and the
// controls' pictures in darker colours, as loose files in the program's
// "skin" folder, where the detail-level window's skin list finds it.
#include <vector>

#include "sample_world.h"

namespace sampleworld {

std::vector<SampleFile> SampleSkin();

}  // namespace sampleworld
