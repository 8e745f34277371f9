#pragma once
// The pictures of the world folder's emblem folder ("emblem/"), which the
// guild master's emblem button lists: two 24 x 24 bitmaps a guild may take
// as its emblem and one of 32 x 32 the upload refuses.
#include <vector>

#include "sample_world.h"

namespace sampleworld {

std::vector<SampleFile> SampleGuildEmblems();

}  // namespace sampleworld
