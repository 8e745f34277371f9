#pragma once
// What the healing rings' sparkles, the auras, shells and rune circles draw
// with, below "data/texture/effect/": the sparkle's two twinkling stars
// ("pok1.tga", "pok3.tga"), the aura's full glow ("fullb.tga"), the poison
// shell's green glow ("poison_f.bmp"), the rune circle's violet ring band
// ("magic_violet.tga") and the cross flash's and speed lines' streaks.
#include <vector>

#include "sample_world.h"

namespace sampleworld {

std::vector<SampleFile> SampleHaloGlows();

}  // namespace sampleworld
