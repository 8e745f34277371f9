#include "sample_ground_marks.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "bitmaps/bitmap_writer.h"
#include "bitmaps/tga_writer.h"
#include "sample_fight_effects.h"

namespace sampleworld {
namespace {

constexpr int kSize = kEffectTextureSize;
// The dark print is blended over the ground; the light one is added twice.
constexpr uint32_t kDarkPrint = 0x302418, kLightPrint = 0x283038;
constexpr uint8_t kDarkPrintAlpha = 150, kLightPrintAlpha = 255;

struct Sparkle {
    const char* name;
    uint32_t colour;
    double reach;  // of the star's arms, over half the picture
};
constexpr Sparkle kSparkles[] = {
    {"super1.bmp", 0xC8C8D8, 0.9}, {"super2.bmp", 0xA0B0E0, 0.7}, {"super3.bmp", 0xD8C890, 0.8},
    {"super4.bmp", 0xD0A0C0, 0.6}, {"super5.bmp", 0xA0D0A8, 0.75},
};

std::string AsString(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

std::string Tga(std::vector<uint32_t> pixels) { return AsString(bitmaps::WriteTga32({kSize, kSize, std::move(pixels)})); }

std::string Bmp(std::vector<uint32_t> pixels) { return AsString(bitmaps::WriteBmp24({kSize, kSize, std::move(pixels)})); }

uint32_t Scaled(uint32_t colour, double k)
{
    k = std::clamp(k, 0.0, 1.0);
    auto channel = [&](int shift) { return uint32_t(double((colour >> shift) & 0xFF) * k) << shift; };
    return channel(16) | channel(8) | channel(0);
}

// Inside the ellipse about (cx, cy) with radii (rx, ry).
bool Inside(double x, double y, double cx, double cy, double rx, double ry)
{
    const double dx = (x - cx) / rx, dy = (y - cy) / ry;
    return dx * dx + dy * dy <= 1;
}

// Four brackets at the corners of a square, opening inward; their alpha is
// their strength, the colour white-grey (the marker tints it).
std::vector<uint32_t> LockOnPixels()
{
    std::vector<uint32_t> pixels;
    constexpr int kInset = 3, kArm = 8, kWidth = 2;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const int fx = std::min(x, kSize - 1 - x), fy = std::min(y, kSize - 1 - y);  // folded to a corner
            const bool across = fy >= kInset && fy < kInset + kWidth && fx >= kInset && fx < kInset + kArm;
            const bool down = fx >= kInset && fx < kInset + kWidth && fy >= kInset && fy < kInset + kArm;
            const uint32_t alpha = across || down ? 200 : 0;
            pixels.push_back(alpha << 24 | (alpha ? kLockOnColour : 0));
        }
    return pixels;
}

// A four-armed star on black, fading along its arms and from its middle.
std::vector<uint32_t> SparklePixels(uint32_t colour, double reach)
{
    std::vector<uint32_t> pixels;
    const double half = kSize / 2.0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const double dx = std::abs(x + 0.5 - half) / half, dy = std::abs(y + 0.5 - half) / half;
            const double arm = std::max((1 - dx / reach) * (1 - dy * 8), (1 - dy / reach) * (1 - dx * 8));
            const double core = 1 - std::hypot(dx, dy) * 4;
            pixels.push_back(0xFF000000u | Scaled(colour, std::max(arm, core)));
        }
    return pixels;
}

}  // namespace

std::vector<uint32_t> FootprintPixels(bool right, uint32_t colour, uint8_t alpha)
{
    std::vector<uint32_t> pixels;
    // The sole and the heel, and four toes across the top.
    constexpr double kToes[4][3] = {{13.0, 6.5, 2.2}, {17.0, 5.5, 1.8}, {20.3, 6.5, 1.6}, {22.8, 8.5, 1.4}};
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const double px = right ? kSize - 1 - x + 0.5 : x + 0.5, py = y + 0.5;
            bool in = Inside(px, py, 17, 15, 6, 6.5) || Inside(px, py, 16, 24, 4.5, 5);
            for (const auto& toe : kToes) in = in || Inside(px, py, toe[0], toe[1], toe[2], toe[2]);
            pixels.push_back(in ? uint32_t(alpha) << 24 | colour : 0u);
        }
    return pixels;
}

std::vector<SampleFile> SampleGroundMarks()
{
    const std::string folder = "data/texture/effect/";
    std::vector<SampleFile> files = {
        {folder + "LockOn128.tga", Tga(LockOnPixels())},
        {folder + "Magic_Violet.tga", Tga(RingBandPixels(kWarpColumnColour))},
        {folder + "ring_purple.tga", Tga(RingBandPixels(kWarpRingColour))},
        {folder + "foot_l_b.tga", Tga(FootprintPixels(false, kDarkPrint, kDarkPrintAlpha))},
        {folder + "foot_r_b.tga", Tga(FootprintPixels(true, kDarkPrint, kDarkPrintAlpha))},
        {folder + "foot_l2.tga", Tga(FootprintPixels(false, kLightPrint, kLightPrintAlpha))},
        {folder + "foot_r2.tga", Tga(FootprintPixels(true, kLightPrint, kLightPrintAlpha))},
    };
    for (const Sparkle& s : kSparkles) files.push_back({folder + s.name, Bmp(SparklePixels(s.colour, s.reach))});
    return files;
}

}  // namespace sampleworld
