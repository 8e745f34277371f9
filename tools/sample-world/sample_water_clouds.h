#pragma once
// What the rising columns, waterfalls, link beams and bubble rings draw
// with, below "data/texture/effect/": the soft cloud puff ("cloud11.tga"),
// the two waterfall sheets in three frames each ("waterfall11..13.tga",
// light blue-white streaks; "waterfall31..33.tga", paler spray) and the 27
// frames of bubbles ("W_bubble01..27.tga", small pale rings drifting up).
// Pale blues and whites, kept off the pond path's greens, the pedlar's
// violet and the tonic's cyan.
#include <cstdint>
#include <vector>

#include "sample_world.h"

namespace sampleworld {

inline constexpr uint32_t kCloudColour = 0xE8ECF4, kWaterfallColour = 0xA8C8FF, kSprayColour = 0xD8E4FF,
                          kBubbleColour = 0xC0D8FF;
inline constexpr int kWaterfallFrames = 3, kBubbleFrames = 27;

// Frame f (0..2) of a waterfall sheet: vertical streaks of `colour` that
// move down by a third of the picture a frame, their alpha their strength.
// 0xAARRGGBB pixels, row 0 at the top.
std::vector<uint32_t> WaterfallPixels(uint32_t colour, int frame);

std::vector<SampleFile> SampleWaterClouds();

}  // namespace sampleworld
