#pragma once
// What the ground skill units of the local world show: the trap's model
// "외부소품\트랩03_3.rsm" below "data/model/" with its texture, and the
// graffiti's glyph sheet "effect\alpabet.bmp" below "data/texture/" (eight
// 32 x 32 letters a row, white on black, invented shapes).
#include <cstdint>
#include <string>
#include <vector>

#include "bitmaps/bitmap_writer.h"
#include "models/model_data.h"
#include "sample_world.h"

namespace sampleworld {

// The trap plate's colour, as its texture holds it (0xRRGGBB).
inline constexpr uint32_t kTrapColour = 0xC83C28;

models::RsmModel TrapModel();
bitmaps::Picture TrapTexture();
bitmaps::Picture GlyphSheet();
// The trap model's path below the world folder, in the data's code page.
std::string TrapModelPath();
std::vector<SampleFile> SampleGroundUnits();

}  // namespace sampleworld
