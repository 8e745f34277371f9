#pragma once
// The book the local world hands out ("Tarnwick Almanac"): its text file
// under "book\", and the sprites of the book reader's and the item
// description's read buttons under the sprite folder's "book\".
#include <vector>

#include "sample_world.h"

namespace sampleworld {

constexpr int kSampleBookId = 7701;

std::vector<SampleFile> SampleBookFiles();

}  // namespace sampleworld
