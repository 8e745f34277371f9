#pragma once
// The navigation window's buttons, and a file of places in the client's
// "Navigationdata" folder for its folder button to list.
#include <vector>

#include "sample_world.h"

namespace sampleworld {

std::vector<SampleFile> SampleNavigationWindowPictures();
std::vector<SampleFile> SampleNavigationDataFiles();

}  // namespace sampleworld
