#pragma once
// A file of places in the client's "Navigationdata" folder for the
// navigation window's folder button to list.
#include <vector>

#include "sample_world.h"

namespace sampleworld {

std::vector<SampleFile> SampleNavigationDataFiles();

}  // namespace sampleworld
