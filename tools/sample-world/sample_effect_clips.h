#pragma once
// The animation clips of the effects the local world launches, below
// "data/texture/effect/": the level-up's angel ("angel.str"), a warm glow
// that rises over the character and fades, drawn from one writer image.
#include <vector>

#include "sample_world.h"

namespace sampleworld {

inline constexpr int kClipGlowSize = 32;              // the glow's image, in pixels
inline constexpr uint32_t kClipGlowColour = 0xFFE8A0;  // its middle
inline constexpr int kLevelUpClipFrames = 40;

// A glow of that image (without the folder), `width` pixels wide over the
// character's middle, rising and fading out over `frames` frames, added to
// the scene.
std::vector<uint8_t> RisingGlowClip(const char* image, int frames, int width);

// The level-up clip's bytes, its image's name (without the folder) and
// the image: 0xAARRGGBB pixels, row 0 at the top.
std::vector<uint8_t> LevelUpClip();
inline constexpr const char* kClipGlowImage = "sample_glow.bmp";
std::vector<uint32_t> ClipGlowPixels();

// A round glow of `size` pixels: `colour` scaled by falloff(d), d the
// distance from the middle over the radius (0 at the middle, 1 at the rim;
// black beyond), on black. 0xAARRGGBB pixels, row 0 at the top.
std::vector<uint32_t> RoundGlowPixels(int size, uint32_t colour, double (*falloff)(double d));

std::vector<SampleFile> SampleEffectClips();

}  // namespace sampleworld
