#include "sample_textures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "bitmaps/bitmap_writer.h"
#include "bitmaps/jpeg_writer.h"
#include "sample_map.h"

namespace sampleworld {
namespace {

constexpr int kGroundSize = 64;   // one ground texture covers one tile
constexpr int kWaterSize = 128;   // one water frame spans 4 x 4 tiles
constexpr double kTau = 6.283185307179586;

// A fixed pseudo-random value 0..255 of a texel, the same on every run.
int Noise(int x, int y, uint32_t seed) {
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return int((h ^ (h >> 16)) & 0xFF);
}

// `colour` brightened (positive) or darkened (negative) by `delta` on every
// channel, kept within 0..255.
uint32_t Shift(uint32_t colour, int delta) {
    uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const int channel = std::clamp(int(colour >> shift & 0xFF) + delta, 0, 255);
        out |= uint32_t(channel) << shift;
    }
    return out;
}

template <typename Texel>
bitmaps::Picture Paint(int size, Texel texel) {
    bitmaps::Picture picture{size, size, {}};
    picture.pixels.reserve(size_t(size) * size_t(size));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) picture.pixels.push_back(texel(x, y));
    return picture;
}

// Grass: a speckle of darker and lighter blades, short vertical strokes.
bitmaps::Picture Grass() {
    return Paint(kGroundSize, [](int x, int y) {
        const int blade = Noise(x, y / 3, 1);
        int delta = (Noise(x, y, 2) - 128) / 12;
        if (blade > 230) delta += 28;
        else if (blade < 25) delta -= 28;
        return Shift(kGrassColour, delta);
    });
}

// Path: packed sand with scattered pebbles.
bitmaps::Picture Path() {
    return Paint(kGroundSize, [](int x, int y) {
        int delta = (Noise(x, y, 3) - 128) / 16;
        const int cx = x / 8 * 8 + Noise(x / 8, y / 8, 4) % 8, cy = y / 8 * 8 + Noise(x / 8, y / 8, 5) % 8;
        if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= 2) delta -= 48;
        return Shift(kPathColour, delta);
    });
}

// Cliff: bands of rock, each a little lighter or darker, with dark seams.
bitmaps::Picture Cliff() {
    return Paint(kGroundSize, [](int x, int y) {
        const int band = (y + Noise(x / 16, 0, 6) % 4) / 8;
        int delta = (Noise(band, 0, 7) - 128) / 8 + (Noise(x, y, 8) - 128) / 20;
        if ((y + Noise(x / 16, 0, 6) % 4) % 8 == 0) delta -= 40;
        return Shift(kCliffColour, delta);
    });
}

// One water frame: ripples of two waves that each travel a whole period over
// the 32 frames, so the last frame leads back into the first; both waves
// repeat within the picture, which tiles without seams.
bitmaps::Picture Water(int frame) {
    const double t = double(frame) / kWaterFrames;
    return Paint(kWaterSize, [t](int x, int y) {
        const double u = double(x) / kWaterSize, v = double(y) / kWaterSize;
        const double wave = std::sin(kTau * (2 * u + v + t)) + std::sin(kTau * (3 * v - u - t));
        return Shift(kWaterColour, int(std::lround(wave * 18.0)));
    });
}

std::string AsString(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// The picture behind the loading window: dusk over the hills.
bitmaps::Picture Loading() {
    constexpr int kWidth = 640, kHeight = 480;
    bitmaps::Picture picture{kWidth, kHeight, {}};
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const double hill = 330 + 40 * std::sin(kTau * x / kWidth * 1.5) + 20 * std::cos(kTau * x / kWidth * 4);
            if (y > hill) {
                picture.pixels.push_back(Shift(0x1E4A2A, -int((y - hill) / 8)));
            } else {
                const int sky = y * 96 / kHeight;
                picture.pixels.push_back(Shift(0x30305A, sky) + (uint32_t(sky) << 16));
            }
        }
    return picture;
}

}  // namespace

std::string WaterFrameName(int type, int frame) {
    char name[64];
    // The water folder's name in the client code page.
    std::snprintf(name, sizeof name, "\xbf\xf6\xc5\xcd/water%d%02d.jpg", type, frame);
    return name;
}

std::vector<SampleFile> SampleTextures() {
    const std::string folder = std::string("data/texture/");
    std::vector<SampleFile> files = {
        {folder + "tarnwick/grass_01.bmp", AsString(bitmaps::WriteBmp24(Grass()))},
        {folder + "tarnwick/path_01.bmp", AsString(bitmaps::WriteBmp24(Path()))},
        {folder + "tarnwick/cliff_01.bmp", AsString(bitmaps::WriteBmp24(Cliff()))},
    };
    for (int frame = 0; frame < kWaterFrames; ++frame)
        files.push_back({folder + WaterFrameName(kSampleWaterType, frame), AsString(bitmaps::WriteJpeg(Water(frame)))});
    // The interface folder's name in the client code page.
    files.push_back({folder + "\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba/loading00.jpg",
                     AsString(bitmaps::WriteJpeg(Loading()))});
    return files;
}

}  // namespace sampleworld
