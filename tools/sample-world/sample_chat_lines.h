#pragma once
// The two files of random chat lines the user's character can say (effects
// 295 and 296): "JX_dolfupada.txt", the jokes, and "KQ_narfef.txt", the
// screams, in the world folder. Lines end with carriage returns; the first
// is a title that is never picked, then 117 jokes or 114 screams.
#include <vector>

#include "sample_world.h"

namespace sampleworld {

std::vector<SampleFile> SampleChatLines();

}  // namespace sampleworld
