#pragma once
// The items' ground sprites: each item of the sample item table lies on the
// ground as a small square of its own colour, below "data/sprite/아이템/"
// under its identified and unidentified resource names, with the sprite the
// client falls back on for an item the table does not name.
#include <cstdint>
#include <string>
#include <vector>

#include "sample_world.h"

namespace sampleworld {

// A ground sprite's square is this many pixels wide and high; it stands on
// the item's point, so its centre is half of it above the point.
inline constexpr int kItemSpriteSize = 16;

// 0xRRGGBB of an item's ground sprite; the fallback sprite's for an id that
// has no colour of its own.
uint32_t SampleItemSpriteColour(int itemId);
inline constexpr uint32_t kFallbackItemSpriteColour = 0xF0F0F0;

// The ground sprites' sprite and action files.
std::vector<SampleFile> SampleItemSprites();

}  // namespace sampleworld
