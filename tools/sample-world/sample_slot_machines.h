#pragma once
// The sprites of the small skill windows, below "data/sprite/": the taming
// item's slot machine ("SlotMachine"), the collection skill's
// ("collection_slotmachine"), each standing in action 0 and spinning
// through ten motions in action 1, and the nine cart looks the cart
// choice offers ("이팩트\손수레" and "손수레1" to "손수레8").
#include <vector>

#include "sample_world.h"

namespace sampleworld {

std::vector<SampleFile> SampleSlotMachineSprites();

}  // namespace sampleworld
