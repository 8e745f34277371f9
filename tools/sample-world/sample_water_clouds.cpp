/*
 * Computes cloud, waterfall and bubble pictures pixel by pixel and returns them as TGA files with
 * their paths. Each painter works out a strength for a pixel, and Pixel turns it into alpha over a
 * constant colour, so shapes show only through their transparency. WaterfallPixels is also called
 * from outside, with other colours and many more frames than the three used here.
 */
#include "sample_water_clouds.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "bitmaps/tga_writer.h"
#include "sample_fight_effects.h"

namespace sampleworld {
namespace {

constexpr int kSize = kEffectTextureSize;

std::string Tga(std::vector<uint32_t> pixels)
{
    const std::vector<uint8_t> bytes = bitmaps::WriteTga32({kSize, kSize, std::move(pixels)});
    return {bytes.begin(), bytes.end()};
}

uint32_t Pixel(uint32_t colour, double strength)
{
    // Painters may pass a strength outside 0..1: CloudPixels goes negative beyond its rim, and the
    // clamp makes those pixels fully clear.
    const auto alpha = uint32_t(std::lround(std::clamp(strength, 0.0, 1.0) * 255));
    return alpha << 24 | (colour & 0xFFFFFF);
}

// A round puff, strongest in the middle, with a few lumps on its rim.
std::vector<uint32_t> CloudPixels()
{
    std::vector<uint32_t> pixels;
    const double c = (kSize - 1) / 2.0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const double dx = x - c, dy = y - c;
            // Five times the angle gives five lumps, moving the rim between 0.85 and 1.15 of the
            // half width.
            const double lumps = 1.0 + 0.15 * std::sin(5 * std::atan2(dy, dx));
            const double r = std::sqrt(dx * dx + dy * dy) / (c * lumps);
            pixels.push_back(Pixel(kCloudColour, 0.8 * (1 - r * r)));
        }
    return pixels;
}

// A small ring of a bubble at (cx, cy).
double BubbleAt(double x, double y, double cx, double cy, double radius)
{
    const double d = std::hypot(x - cx, y - cy);
    // Full strength lies exactly on the radius and fades to nothing 1.2 pixels to either side.
    return std::max(0.0, 1 - std::abs(d - radius) / 1.2);
}

// Frame f: five bubbles rising by a pixel a frame, wrapping at the top.
std::vector<uint32_t> BubblePixels(int frame)
{
    // Each row holds the column, the starting row and the radius of one bubble.
    constexpr double kBubbles[5][3] = {{6, 4, 2.5}, {14, 20, 3.5}, {22, 11, 2}, {27, 26, 3}, {10, 29, 1.8}};
    std::vector<uint32_t> pixels;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            double s = 0;
            for (const auto& b : kBubbles) {
                // std::fmod keeps the sign of its first argument, so two heights are added to hold
                // it positive. A bubble starting at row 4 has reached row -1 by frame 5, which
                // wraps to the bottom row, kSize - 1.
                const double cy = std::fmod(b[1] - frame + 2.0 * kSize, double(kSize));
                // The strongest ring wins, so overlapping bubbles do not add up.
                s = std::max(s, BubbleAt(x, y, b[0], cy, b[2]));
            }
            pixels.push_back(Pixel(kBubbleColour, 0.9 * s));
        }
    return pixels;
}

std::string Numbered(const char* stem, int n)
{
    char name[64];
    std::snprintf(name, sizeof name, "%s%02d.tga", stem, n);
    return name;
}

}  // namespace

std::vector<uint32_t> WaterfallPixels(uint32_t colour, int frame)
{
    std::vector<uint32_t> pixels;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Streaks across, brightening and dimming down the sheet.
            const double across = 0.55 + 0.45 * std::sin(x * 0.9 + std::sin(x * 0.37) * 2);
            // The frame only shifts the phase of a sine, so any frame number works without
            // wrapping; the x term slants the bands.
            const double down = 0.6 + 0.4 * std::sin((y + frame * kSize / 3.0) * 0.6 + x * 0.2);
            // The factors stay within 0.1..1 and 0.2..1, so the strength runs from about 0.02 to
            // 0.85 and the clamp never cuts it.
            pixels.push_back(Pixel(colour, 0.85 * across * down));
        }
    return pixels;
}

std::vector<SampleFile> SampleWaterClouds()
{
    const std::string folder = "data/texture/effect/";
    std::vector<SampleFile> files = {{folder + "cloud11.tga", Tga(CloudPixels())}};
    for (int f = 0; f < kWaterfallFrames; ++f) {
        // Names count from 1 while frames count from 0: frame 0 of the first sheet becomes
        // "waterfall11.tga".
        const std::string frame = std::to_string(f + 1) + ".tga";
        files.push_back({folder + "waterfall1" + frame, Tga(WaterfallPixels(kWaterfallColour, f))});
        files.push_back({folder + "waterfall3" + frame, Tga(WaterfallPixels(kSprayColour, f))});
    }
    for (int n = 1; n <= kBubbleFrames; ++n) files.push_back({folder + Numbered("W_bubble", n), Tga(BubblePixels(n))});
    return files;
}

}  // namespace sampleworld
