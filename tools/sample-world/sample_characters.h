#pragma once
// The sample world's character sprites: bodies of three jobs and the 29 hair
// styles' heads, for both sexes, so the character windows' figures show;
// and the pictures of those windows.
#include <vector>

#include "sample_world.h"

namespace sampleworld {

// "data/sprite/..." sprite and action files (names in the data's code page),
// for the archive.
std::vector<SampleFile> SampleCharacterSprites();

// The character windows' and the notice box's pictures, one colour each
// with their words (sample_interface_art.h),
// "data/texture/<interface folder>/..." for the archive.
std::vector<SampleFile> SampleCharWindowPictures();

}  // namespace sampleworld
