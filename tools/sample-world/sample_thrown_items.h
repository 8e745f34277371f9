#pragma once
// What the thrown items, the whirlwind kick and the blossoms draw with: the
// thrown pictures below "data/texture/유저인터페이스/item/" under their
// names in the data's code page (bottles, flasks, a stone, knives, stars,
// a kunai, a spore), small shapes of their own colour keyed out in magenta;
// below "data/texture/effect/" the coin, the blossom (a soft pink glow) and
// the whirlwind's swirl; and the kick's wave below "data/wav/effect/".
#include <vector>

#include "sample_world.h"

namespace sampleworld {

std::vector<SampleFile> SampleThrownItems();

}  // namespace sampleworld
