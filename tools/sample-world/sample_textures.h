#pragma once
// The sample map's textures: the ground's grass, path and cliff (BMP, named
// by the ground file) and the pond's 32 water frames (JPEG), below
// "data/texture/" as the client asks for them; with the loading window's
// picture.
#include <cstdint>
#include <string>
#include <vector>

#include "sample_world.h"

namespace sampleworld {

// The water frames' count and the name of one frame below "data/texture/",
// in the client code page and with '/' between folder and file.
inline constexpr int kWaterFrames = 32;
std::string WaterFrameName(int type, int frame);

// The average colours (0xRRGGBB) the textures are drawn around.
inline constexpr uint32_t kGrassColour = 0x28A040;
inline constexpr uint32_t kPathColour = 0xC8A870;
inline constexpr uint32_t kCliffColour = 0x786860;
inline constexpr uint32_t kWaterColour = 0x2040C0;

// The ground textures, the water frames of the map's water type and the
// loading picture.
std::vector<SampleFile> SampleTextures();

}  // namespace sampleworld
