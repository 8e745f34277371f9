#pragma once
// The files the effect tables name that the other writers of the sample
// world do not write, under those names: each picture a soft round glow of
// a light colour of its name (below "data/texture/", a 24-bit BMP or a
// 32-bit TGA by its extension), each clip the rising glow of the clip
// writer (below "data/texture/effect/", over the clips' glow image), each
// sprite a small block of the name's colour in every action of an actor
// (below "data/sprite/"). With them, no effect asks for a file the sample
// world lacks.
#include <vector>

#include "sample_world.h"

namespace sampleworld {

std::vector<SampleFile> SampleEffectNames();

}  // namespace sampleworld
