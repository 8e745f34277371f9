#pragma once
// The sample world's buying-store item list "data/BuyingStoreItemList.txt":
// the sample items a buying store may ask for.
#include <vector>

#include "sample_world.h"

namespace sampleworld {

std::vector<SampleFile> SampleBuyingStoreList();

}  // namespace sampleworld
