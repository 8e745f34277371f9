#include "sample_square_effects.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "bitmaps/bitmap_writer.h"
#include "bitmaps/tga_writer.h"

namespace sampleworld {
namespace {

constexpr uint32_t kCircleBlue = 0x80C0FF, kCirclePale = 0xC0E0FF;
constexpr double kPi = 3.14159265358979;

std::string AsString(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// How strongly a line of half-width w covers a point at distance e from it.
double Line(double e, double w) { return std::clamp(1.0 - std::abs(e) / w, 0.0, 1.0); }

// The distance of (x, y) from the edge of a square of half-side h, turned
// by `turn` radians about the middle.
double SquareEdge(double x, double y, double h, double turn)
{
    const double c = std::cos(turn), s = std::sin(turn);
    const double u = x * c + y * s, v = -x * s + y * c;
    return std::max(std::abs(u), std::abs(v)) - h;
}

// A white star of four points: thin bright rays along the axes over a
// soft middle, on black (the file has no alpha; it is added).
std::vector<uint32_t> SparklePixels()
{
    std::vector<uint32_t> pixels;
    const int n = kSquareTextureSize;
    for (int row = 0; row < n; ++row)
        for (int col = 0; col < n; ++col) {
            const double x = (col + 0.5) / n * 2 - 1, y = (row + 0.5) / n * 2 - 1;
            const double ray = std::max(Line(y, 0.06) * (1 - std::abs(x)), Line(x, 0.06) * (1 - std::abs(y)));
            const double middle = std::max(0.0, 1 - std::hypot(x, y) / 0.35);
            const auto k = uint32_t(std::min(1.0, ray + middle * middle) * 255);
            pixels.push_back(0xFF000000u | k << 16 | k << 8 | k);
        }
    return pixels;
}

}  // namespace

std::vector<uint32_t> MagicCirclePixels(uint32_t colour, bool star)
{
    std::vector<uint32_t> pixels;
    const int n = kSquareTextureSize;
    const double w = 1.5 / n;  // lines of about three pixels
    for (int row = 0; row < n; ++row)
        for (int col = 0; col < n; ++col) {
            const double x = (col + 0.5) / n * 2 - 1, y = (row + 0.5) / n * 2 - 1;
            const double d = std::hypot(x, y);
            double k = std::max({Line(d - 0.92, w * 2), Line(d - 0.84, w), Line(d - 0.5, w)});
            if (star) {
                k = std::max({k, Line(SquareEdge(x, y, 0.58, 0), w), Line(SquareEdge(x, y, 0.58, kPi / 4), w)});
            } else if (d > 0.5 && d < 0.84) {
                // Eight spokes from the inner ring to the outer.
                const double a = std::atan2(y, x), spoke = std::round(a / (kPi / 4)) * (kPi / 4);
                k = std::max(k, Line(d * std::sin(a - spoke), w));
            }
            const auto alpha = uint32_t(k * 255);
            pixels.push_back(alpha ? alpha << 24 | colour : 0);
        }
    return pixels;
}

std::vector<SampleFile> SampleSquareEffects()
{
    const std::string folder = "data/texture/effect/";
    const auto tga = [](std::vector<uint32_t> p) {
        return AsString(bitmaps::WriteTga32({kSquareTextureSize, kSquareTextureSize, std::move(p)}));
    };
    return {
        {folder + "mjin.tga", tga(MagicCirclePixels(kCirclePale, false))},
        {folder + "mjin2.tga", tga(MagicCirclePixels(kCircleBlue, true))},
        {folder + "pikapika2.bmp",
         AsString(bitmaps::WriteBmp24({kSquareTextureSize, kSquareTextureSize, SparklePixels()}))},
    };
}

}  // namespace sampleworld
