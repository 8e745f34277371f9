#pragma once
// The red potion's flash ("빨간포션.str", the clip of effect 204), below
// "data/texture/effect/": a red glow that swells over the drinker's head
// and fades, drawn from one writer image.
#include <vector>

#include "sample_world.h"

namespace sampleworld {

inline constexpr uint32_t kPotionFlashColour = 0xFF3030;  // the glow's middle
inline constexpr int kPotionFlashFrames = 30;
inline constexpr const char* kPotionFlashImage = "sample_potion_flash.bmp";

// The clip's bytes: layer 0 times it, layer 1 is the glow, 48 pixels wide
// on the clip's anchor, swelling and fading out over its frames.
std::vector<uint8_t> PotionFlashClip();
// The clip's file name in the data's code page.
std::string PotionFlashClipName();

// The flash's image: a red glow on black, 0xAARRGGBB pixels, row 0 at the
// top, kClipGlowSize pixels square.
std::vector<uint32_t> PotionFlashPixels();

std::vector<SampleFile> SamplePotionClip();

}  // namespace sampleworld
